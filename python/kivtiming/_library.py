"""Finds and loads the KivTiming shared library and declares its entry points.

The library is looked for, in this order:

1. the file named by the environment variable KIVTIMING_LIBRARY;
2. the library of the install tree this package was installed into by CMake
   (its relative path is written into ``_install_layout.py`` at install time);
3. the system's search: the library's SONAME as the dynamic loader finds it
   (LD_LIBRARY_PATH, the loader cache, the system folders), then
   ``ctypes.util.find_library``.

A KIVTIMING_LIBRARY that names no loadable KivTiming library is an error, not
a cue to look elsewhere: the user asked for that file.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import importlib
import os
import sys
from typing import Any, Iterator, List, Optional, Tuple

ENVIRONMENT_VARIABLE = "KIVTIMING_LIBRARY"

# The names under which the dynamic loader knows the library (its SONAME
# first), per platform.
if sys.platform == "win32":
    _SYSTEM_NAMES = ("KivTiming.dll", "libKivTiming.dll")
elif sys.platform == "darwin":
    _SYSTEM_NAMES = ("libKivTiming.1.dylib", "libKivTiming.dylib")
else:
    _SYSTEM_NAMES = ("libKivTiming.so.1",)

# (name, result type, argument types) of the seven entry points.
_ENTRY_POINTS: Tuple[Tuple[str, Any, Tuple[Any, ...]], ...] = (
    ("KivStartTiming", None, ()),
    ("KivStopTiming", None, ()),
    ("KivStartTimer", None, (ctypes.c_char_p,)),
    ("KivStopTimer", None, (ctypes.c_char_p,)),
    ("KivGetElapsedTime", ctypes.c_double, (ctypes.c_char_p,)),
    ("KivReportElapsedTime", None,
     (ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int)),
    ("KivClearTiming", None, ()),
)


class LibraryNotFoundError(ImportError):
    """The KivTiming shared library could not be found or loaded."""


def _open(path: str) -> ctypes.CDLL:
    # PyDLL keeps the GIL held during each call. The library takes no lock
    # and wants its calls one at a time; holding the GIL serialises the
    # calls of all Python threads, at no cost to a single-threaded host.
    library = ctypes.PyDLL(path)
    for name, restype, argtypes in _ENTRY_POINTS:
        function = getattr(library, name)  # AttributeError: not ours
        function.restype = restype
        function.argtypes = argtypes
    return library


def _install_layout_candidate() -> Optional[str]:
    try:
        # Imported by name: only a tree installed by CMake holds the module.
        layout = importlib.import_module(f"{__package__}._install_layout")
    except ImportError:
        return None  # not installed by CMake (source tree, pip install)
    relative = str(layout.LIBRARY_RELATIVE_PATH)
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, relative))


def _system_candidates() -> Iterator[str]:
    yield from _SYSTEM_NAMES
    found = ctypes.util.find_library("KivTiming")
    if found:
        yield found


def load() -> Tuple[ctypes.CDLL, str]:
    """Returns (library, path) of the KivTiming library, or raises
    LibraryNotFoundError saying what was tried and what to set."""
    requested = os.environ.get(ENVIRONMENT_VARIABLE)
    if requested:
        try:
            return _open(requested), requested
        except (OSError, AttributeError) as error:
            raise LibraryNotFoundError(
                f"kivtiming: {ENVIRONMENT_VARIABLE}={requested!r} does not "
                f"name a loadable KivTiming library ({error}). Set "
                f"{ENVIRONMENT_VARIABLE} to the path of libKivTiming "
                f"(for example <prefix>/lib/{_SYSTEM_NAMES[0]}), or unset it "
                f"to search the install tree and the system.") from error

    tried: List[str] = []
    candidates: List[Optional[str]] = [_install_layout_candidate()]
    candidates += list(_system_candidates())
    for candidate in candidates:
        if candidate is None or candidate in tried:
            continue
        tried.append(candidate)
        try:
            return _open(candidate), candidate
        except (OSError, AttributeError):
            continue
    raise LibraryNotFoundError(
        "kivtiming: cannot find the KivTiming shared library (tried: "
        f"{', '.join(tried)}). Set {ENVIRONMENT_VARIABLE} to its path, for "
        f"example {ENVIRONMENT_VARIABLE}=<prefix>/lib/{_SYSTEM_NAMES[0]}, or "
        "add its folder to the loader's search path (LD_LIBRARY_PATH).")
