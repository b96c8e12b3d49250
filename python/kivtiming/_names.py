"""Turns the names, titles and file names that Python callers pass into the
NUL-terminated byte strings that the library reads."""

from __future__ import annotations

import os
from typing import Any, Union

# What callers may pass as a name or a title, and as a file name. The
# functions below still check at run time, for callers without a type checker.
Text = Union[str, bytes, bytearray, memoryview]
Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def encode_text(value: Any, what: str) -> bytes:
    """Returns ``value`` as bytes for the library: a str encoded as UTF-8, or
    bytes as they are.

    Raises TypeError for any other type (None included) and ValueError for a
    NUL character: the library would read the text only up to it, and so
    time, query or title something other than what the caller named. A str
    that cannot be encoded as UTF-8 (a lone surrogate) raises
    UnicodeEncodeError, a ValueError.
    """
    if isinstance(value, str):
        data = value.encode("utf-8")
    elif isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    else:
        raise TypeError(
            f"kivtiming: {what} must be str or bytes, not "
            f"{type(value).__name__}")
    return _without_nul(data, value, what)


def encode_path(value: Any) -> bytes:
    """Returns the file name ``value`` (str, bytes or os.PathLike) as bytes,
    encoded as the operating system encodes file names."""
    try:
        data = os.fsencode(value)
    except TypeError:
        raise TypeError(
            "kivtiming: file_name must be str, bytes or os.PathLike, not "
            f"{type(value).__name__}") from None
    return _without_nul(data, value, "file_name")


def _without_nul(data: bytes, value: object, what: str) -> bytes:
    if b"\0" in data:
        raise ValueError(
            f"kivtiming: {what} {value!r} holds a NUL character; the library "
            "would read it only up to there")
    return data
