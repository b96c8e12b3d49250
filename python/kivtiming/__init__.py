"""kivtiming: named, nested wall-clock timers for Python hosts, over the
KivTiming shared library (through ctypes)::

    import kivtiming
    kivtiming.start_timing()
    with kivtiming.timer("Solve"):
        solve()
    kivtiming.report_elapsed_time("timing.txt", "Run 1")

Timers nest into one tree with those that C, C++ or Fortran code of the same
process opens through the library. Time is counted in whole milliseconds;
the report lists timers of more than 1 ms.

Importing the package loads the library: from the path in the environment
variable KIVTIMING_LIBRARY, else from the install tree the package was
installed into, else through the system's search; it raises
LibraryNotFoundError (an ImportError) saying what to set when none is found.

The library takes no lock. Calls from Python threads are serialised (they
hold the GIL), but a host that also calls the library from threads of its
own must serialise those calls itself.
"""

from ._library import ENVIRONMENT_VARIABLE, LibraryNotFoundError
from ._api import (
    clear_timing,
    elapsed_time,
    get_elapsed_time,
    library_path,
    report_elapsed_time,
    start_timer,
    start_timing,
    stop_timer,
    stop_timing,
)
from ._scoped import timed, timer

__version__ = "1.0.0"

__all__ = [
    "ENVIRONMENT_VARIABLE",
    "LibraryNotFoundError",
    "clear_timing",
    "elapsed_time",
    "get_elapsed_time",
    "library_path",
    "report_elapsed_time",
    "start_timer",
    "start_timing",
    "stop_timer",
    "stop_timing",
    "timed",
    "timer",
]
