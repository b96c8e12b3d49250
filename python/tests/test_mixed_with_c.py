"""A Python host whose timers enclose timers that C code of the same process
opens: one tree across both languages, in one report."""

import ctypes
import os

import kivtiming
from conftest import read_blocks, work


def test_c_timers_nest_inside_python_timers(report_path):
    c_code = ctypes.CDLL(os.environ["KIVTIMING_TEST_C_TIMERS"])
    c_code.KivTestSolveInC.restype = ctypes.c_double
    c_code.KivTestSolveInC.argtypes = (ctypes.c_int, ctypes.c_int)

    kivtiming.start_timing()
    with kivtiming.timer("Python run"):
        with kivtiming.timer("Python setup"):
            work(3)
        c_code.KivTestSolveInC(3, 3)
        with kivtiming.timer("Python wrap-up"):
            work(3)
    assert kivtiming.elapsed_time("C solve") > 0.0
    kivtiming.report_elapsed_time(report_path, "Mixed run", clear_after=True)

    [block] = read_blocks(report_path)
    assert block.title == b"Mixed run"
    assert block.names() == [
        "  Python run",
        "    Python setup",
        "    C solve",
        "      C step", "      C step", "      C step",
        "    Python wrap-up",
    ]
