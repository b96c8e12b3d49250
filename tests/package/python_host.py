"""A Python host of the installed package: one timer around a little work,
then a report block in the file named on the command line."""
import sys

import kivtiming

kivtiming.start_timing()
with kivtiming.timer("Solve"):
    total = sum(i * 1e-9 for i in range(2_000_000))
kivtiming.report_elapsed_time(sys.argv[1], "Python host", clear_after=True)
