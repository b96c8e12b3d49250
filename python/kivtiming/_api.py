"""The library's seven entry points under Python names.

Each function converts its arguments (see ``_names``) and makes one call. The
library reports no failure and raises nothing; these functions raise only for
arguments that cannot be passed on as they are meant (wrong type, NUL).
"""

from __future__ import annotations

from typing import Union

from . import _library
from ._names import Path, Text, encode_path, encode_text

_lib, library_path = _library.load()


def start_timing() -> None:
    """Switches recording on (it is off until then, unless the environment
    variable KIV_ENABLE_TIMING_ANALYSIS is present)."""
    _lib.KivStartTiming()


def stop_timing() -> None:
    """Switches recording off. Open timers stay open and keep running."""
    _lib.KivStopTiming()


def start_timer(name: Text) -> None:
    """Opens a timer named ``name`` (str or bytes) under the innermost open
    timer. Does nothing while recording is off."""
    _lib.KivStartTimer(encode_text(name, "name"))


def stop_timer(name: Text) -> None:
    """Stops the innermost open timer if its name is exactly ``name``;
    otherwise nothing changes (it does not look further down)."""
    _lib.KivStopTimer(encode_text(name, "name"))


def elapsed_time(name: Text) -> float:
    """Returns the elapsed seconds of the first timer named ``name`` (depth
    first, in the order the timers were opened): 0.0 for an unknown name, a
    timer still running, or while recording is off."""
    return float(_lib.KivGetElapsedTime(encode_text(name, "name")))


get_elapsed_time = elapsed_time


def report_elapsed_time(file_name: Path, title: Text,
                        clear_after: Union[bool, int] = False) -> None:
    """Appends one report block titled ``title`` to the text file
    ``file_name`` (str, bytes or os.PathLike; created when missing, never
    truncated), then discards all timing data when ``clear_after`` is true.
    Does nothing while recording is off. A file that cannot be written is
    skipped silently, as by the library, and ``clear_after`` still holds.
    Clearing discards open timers too and leaves recording off: in a long
    run, report outside any open timer and call start_timing() again."""
    _lib.KivReportElapsedTime(encode_path(file_name),
                              encode_text(title, "title"),
                              1 if clear_after else 0)


def clear_timing() -> None:
    """Discards every timer, open or stopped; recording is off afterwards
    unless KIV_ENABLE_TIMING_ANALYSIS is present."""
    _lib.KivClearTiming()
