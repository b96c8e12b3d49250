"""Shared helpers of the kivtiming tests: a clean registry per test, a little
real work, and a reader of the report blocks that the library writes."""

import os
import re
import sys
import time
from dataclasses import dataclass, field

import pytest

PACKAGE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, PACKAGE_ROOT)

import kivtiming  # noqa: E402  (needs the path above)

_HEADER = re.compile(
    rb"^(?P<title>.*)    [A-Z][a-z]{2} [A-Z][a-z]{2} [ \d]\d "
    rb"\d\d:\d\d:\d\d \d{4}$")
_ENTRY = re.compile(rb"^(?P<indent>(?:  )+)(?P<name>[^ ].*): (?P<seconds>\S+)$")


def work(milliseconds):
    """Keeps the processor busy for about `milliseconds` of wall time."""
    end = time.perf_counter() + milliseconds / 1000.0
    while time.perf_counter() < end:
        pass


@dataclass
class Block:
    title: bytes
    # (depth, name, seconds) per listing line, "Unaccounted" lines included.
    entries: list = field(default_factory=list)

    def names(self):
        """The indented names, as the report shows them, without the
        Unaccounted lines."""
        return [("  " * depth) + name.decode("utf-8", "replace")
                for depth, name, _ in self.entries if name != b"Unaccounted"]


def read_blocks(path):
    """Reads every report block of the file at `path`, checking the framing
    of each (header, both rules, two closing empty lines, entry grammar)."""
    with open(path, "rb") as stream:
        lines = stream.read().replace(b"\r\n", b"\n").split(b"\n")
    assert lines[-1] == b"", "the file does not end in a newline"
    lines.pop()
    blocks = []
    i = 0
    while i < len(lines):
        header = _HEADER.match(lines[i])
        assert header, f"not a header line: {lines[i]!r}"
        title = header.group("title")
        rule = len(title) + 29
        assert lines[i + 1] == b"-" * rule, f"no hyphen rule after {title!r}"
        block = Block(title)
        i += 2
        while lines[i] != b"=" * rule:
            entry = _ENTRY.match(lines[i])
            assert entry, f"not an entry line: {lines[i]!r}"
            seconds = float(entry.group("seconds"))
            # A timer of 1 ms or less gets no line. The rest on an
            # Unaccounted line is a difference of doubles, so one that
            # passed the "more than 1 ms" test can still print as 0.001.
            if entry.group("name") == b"Unaccounted":
                assert seconds >= 0.001, f"rest below 1 ms: {lines[i]!r}"
            else:
                assert seconds > 0.001, f"entry of 1 ms or less: {lines[i]!r}"
            block.entries.append((len(entry.group("indent")) // 2,
                                  entry.group("name"), seconds))
            i += 1
        assert lines[i + 1:i + 3] == [b"", b""], "block not closed by two empty lines"
        blocks.append(block)
        i += 3
    return blocks


@pytest.fixture(autouse=True)
def clean_timing():
    """Each test starts and ends with no timing data and recording off."""
    kivtiming.clear_timing()
    yield
    kivtiming.clear_timing()


@pytest.fixture
def report_path(tmp_path):
    return tmp_path / "timing.txt"
