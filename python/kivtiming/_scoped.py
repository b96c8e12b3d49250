"""A context manager and a decorator that bracket a region with a timer."""

from __future__ import annotations

import functools
import inspect
from types import TracebackType
from typing import (TYPE_CHECKING, Any, Callable, Dict, Optional, Type,
                    TypeVar, Union, cast, overload)

from . import _api
from ._names import encode_text

if TYPE_CHECKING:
    from ._names import Text

_F = TypeVar("_F", bound=Callable[..., Any])

# Bound once: a timer's entry and exit are its whole cost.
_start_timer = _api._lib.KivStartTimer
_stop_timer = _api._lib.KivStopTimer

# The timer objects of names met before, so that `with timer("Block")` in a
# loop encodes and checks its name once: one cache per exact type, str and
# bytes (a subclass could compare equal to a different name, and a str never
# meets a bytes key, which would warn under python -b). A cache is emptied
# when full, so names made up on the fly cannot make it grow without bound.
_CACHE_LIMIT = 1024
_caches: Dict[type, Dict[Any, "timer"]] = {str: {}, bytes: {}}


class timer:
    """Times the body of a ``with`` statement::

        with kivtiming.timer("Solve"):
            solve()

    The timer is stopped however the body ends, by an exception too (which
    goes on unchanged). The name is checked when the object is made, so a
    bad name raises before anything is timed. One object may be entered
    again, and nested in itself: each entry opens a new timer. A name met
    before gives back the same object, which holds nothing but the name.
    """

    __slots__ = ("_name",)
    _name: bytes

    def __new__(cls, name: Text) -> timer:
        cache = _caches.get(type(name)) if cls is timer else None
        if cache is not None:
            found = cache.get(name)
            if found is not None:
                return found
        self = super().__new__(cls)
        self._name = encode_text(name, "name")
        if cache is not None:
            if len(cache) >= _CACHE_LIMIT:
                cache.clear()
            cache[name] = self
        return self

    @property
    def name(self) -> bytes:
        """The name as the library receives it (bytes)."""
        return self._name

    def __enter__(self) -> timer:
        _start_timer(self._name)
        return self

    def __exit__(self, exc_type: Optional[Type[BaseException]],
                 exc_value: Optional[BaseException],
                 traceback: Optional[TracebackType]) -> None:
        _stop_timer(self._name)

    def __repr__(self) -> str:
        return f"kivtiming.timer({self._name!r})"


def _callable_name(function: Callable[..., Any]) -> str:
    """The qualified name of `function`; for a functools.partial, that of
    the function it wraps; else the name of its class."""
    while isinstance(function, functools.partial):
        function = function.func
    name = getattr(function, "__qualname__", None)
    if not isinstance(name, str):
        name = getattr(function, "__name__", None)
    if not isinstance(name, str):
        name = type(function).__qualname__
    return name


def _returns_before_its_body_runs(function: Callable[..., Any]) -> bool:
    # An object whose __call__ is a coroutine function is one too.
    for candidate in (function, getattr(function, "__call__", None)):
        if candidate is not None and (
                inspect.isgeneratorfunction(candidate)
                or inspect.iscoroutinefunction(candidate)
                or inspect.isasyncgenfunction(candidate)):
            return True
    return False


@overload
def timed(name: _F) -> _F: ...


@overload
def timed(name: Optional[Text] = None) -> Callable[[_F], _F]: ...


def timed(name: Union[Text, None, Callable[..., Any]] = None) -> Any:
    """Times every call of the decorated function::

        @kivtiming.timed("Assemble")
        def assemble(): ...

    Without a name (``@kivtiming.timed()`` or ``@kivtiming.timed``) the
    timer is named after the function's qualified name (for a
    functools.partial, that of the function it wraps; for another callable
    without one, its class's). Generator and coroutine functions are
    refused: a call of one only creates the generator or coroutine, so the
    timer would measure nothing of its work.
    """
    if callable(name):  # used bare, as @kivtiming.timed
        return timed(None)(name)
    given: Optional[Text] = name

    def decorate(function: _F) -> _F:
        if _returns_before_its_body_runs(function):
            raise TypeError(
                f"kivtiming.timed: {_callable_name(function)} is a generator "
                "or coroutine function, whose call returns before its body "
                "runs; use kivtiming.timer inside its body instead")
        scope = timer(_callable_name(function) if given is None else given)

        @functools.wraps(function)
        def wrapper(*args: Any, **kwargs: Any) -> Any:
            with scope:
                return function(*args, **kwargs)

        return cast(_F, wrapper)

    return decorate
