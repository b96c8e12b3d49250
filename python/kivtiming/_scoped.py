"""A context manager and a decorator that bracket a region with a timer."""

import functools
import inspect

from . import _api
from ._names import encode_text


class timer:
    """Times the body of a ``with`` statement::

        with kivtiming.timer("Solve"):
            solve()

    The timer is stopped however the body ends, by an exception too (which
    goes on unchanged). The name is checked when the object is made, so a
    bad name raises before anything is timed. One object may be entered
    again, and nested in itself: each entry opens a new timer.
    """

    __slots__ = ("_name",)

    def __init__(self, name):
        self._name = encode_text(name, "name")

    @property
    def name(self):
        """The name as the library receives it (bytes)."""
        return self._name

    def __enter__(self):
        _api._lib.KivStartTimer(self._name)
        return self

    def __exit__(self, exc_type, exc_value, traceback):
        _api._lib.KivStopTimer(self._name)
        return False

    def __repr__(self):
        return f"kivtiming.timer({self._name!r})"


def timed(name=None):
    """Times every call of the decorated function::

        @kivtiming.timed("Assemble")
        def assemble(): ...

    Without a name (``@kivtiming.timed()`` or ``@kivtiming.timed``) the
    timer is named after the function's qualified name. Generator and
    coroutine functions are refused: a call of one only creates the
    generator or coroutine, so the timer would measure nothing of its work.
    """
    if callable(name):  # used bare, as @kivtiming.timed
        return timed(None)(name)

    def decorate(function):
        if (inspect.isgeneratorfunction(function)
                or inspect.iscoroutinefunction(function)
                or inspect.isasyncgenfunction(function)):
            raise TypeError(
                f"kivtiming.timed: {function.__qualname__} is a generator or "
                "coroutine function, whose call returns before its body "
                "runs; use kivtiming.timer inside its body instead")
        scope = timer(function.__qualname__ if name is None else name)

        @functools.wraps(function)
        def wrapper(*args, **kwargs):
            with scope:
                return function(*args, **kwargs)

        return wrapper

    return decorate
