// A view.
