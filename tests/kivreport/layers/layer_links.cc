// An empty program linked with the whole of one layer of kivreport and, as
// usual, the layers below it: a reference from the layer to a layer above
// leaves a symbol undefined and fails the link.
int main() { return 0; }
