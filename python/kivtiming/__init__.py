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
own must serialise those calls itself. All callers share one stack of open
timers: timers of several threads, or of asyncio tasks that run by turns,
nest into one another and give a wrong tree. Time one thread, outside
concurrent tasks.

In a long run, report with clear_after=True at the top level, outside any
open timer, then call start_timing() again: clearing discards open timers
too, and the fresh data starts with recording off unless the environment
variable KIV_ENABLE_TIMING_ANALYSIS is present.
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
