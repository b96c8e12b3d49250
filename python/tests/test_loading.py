"""Finding the library: the environment variable, the system's search, and
the message when neither gives one."""

import ctypes.util
import os
import subprocess
import sys

import pytest

from conftest import PACKAGE_ROOT

BUILT_LIBRARY = os.environ["KIVTIMING_LIBRARY"]

_IMPORT = """
import sys
try:
    import kivtiming
except ImportError as error:
    print(type(error).__name__, error)
    sys.exit(3)
print(kivtiming.library_path)
"""


def import_with(environment):
    """Imports kivtiming in a fresh interpreter whose loader variables are
    those given; returns (exit status, what it printed)."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("KIVTIMING_LIBRARY", "LD_LIBRARY_PATH")}
    env.update(environment, PYTHONPATH=PACKAGE_ROOT)
    done = subprocess.run([sys.executable, "-c", _IMPORT], env=env,
                          capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout.strip() + done.stderr


def _system_has_a_kivtiming():
    try:
        ctypes.CDLL("libKivTiming.so.1")
        return True
    except OSError:
        return ctypes.util.find_library("KivTiming") is not None


def test_the_variable_names_the_library():
    assert import_with({"KIVTIMING_LIBRARY": BUILT_LIBRARY}) == (
        0, BUILT_LIBRARY)


@pytest.mark.parametrize("requested", [
    "no-such-folder/libKivTiming.so.1",
    ctypes.util.find_library("c"),  # loads, but holds no entry point of ours
])
def test_a_variable_that_names_no_kivtiming_library_fails_clearly(requested):
    status, output = import_with({"KIVTIMING_LIBRARY": requested,
                                  "LD_LIBRARY_PATH": os.path.dirname(BUILT_LIBRARY)})
    # No fallback to another library than the one asked for.
    assert status == 3, output
    assert output.startswith("LibraryNotFoundError")
    assert f"KIVTIMING_LIBRARY={requested!r}" in output


@pytest.mark.skipif(not sys.platform.startswith("linux"),
                    reason="LD_LIBRARY_PATH is the Linux loader's")
def test_without_the_variable_the_loader_search_finds_it():
    status, output = import_with(
        {"LD_LIBRARY_PATH": os.path.dirname(BUILT_LIBRARY)})
    assert (status, output) == (0, "libKivTiming.so.1")


@pytest.mark.skipif(_system_has_a_kivtiming(),
                    reason="a KivTiming library is installed on this system")
def test_no_library_anywhere_tells_what_to_set():
    status, output = import_with({})
    assert status == 3, output
    assert output.startswith("LibraryNotFoundError")
    assert "Set KIVTIMING_LIBRARY to its path" in output
