"""What a `with kivtiming.timer(name)` block costs, against the same block
under `contextlib.nullcontext()`, measured in one process.

    KIVTIMING_LIBRARY=<build>/KivTiming/libKivTiming.so.1 \\
        python3 bench/python/timer_overhead.py [package folder]

The package is imported from the folder given (by default the source tree's
python/). The forms are measured in turns, round after round, so that a
change of load on the machine falls on all of them; each figure is the
median over the rounds of nanoseconds per block, and of its ratio to the
nullcontext block of the same round.
"""

import contextlib
import os
import statistics
import sys
import timeit

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, sys.argv[1] if len(sys.argv) > 1
                else os.path.join(HERE, "..", "..", "python"))
import kivtiming  # noqa: E402  (needs the path above)

ROUNDS = 15
BLOCKS = 20000  # per form and round; the tree is cleared after each round
TARGET = 3.0

FORMS = {
    "nullcontext": "with nullcontext():\n    pass",
    "timer, recording off": "with timer('Block'):\n    pass",
    "timer, recording on": "with timer('Block'):\n    pass",
    "one timer object, recording on": "with block:\n    pass",
}


def main():
    scope = {"nullcontext": contextlib.nullcontext, "timer": kivtiming.timer,
             "block": kivtiming.timer("Block")}
    times = {form: [] for form in FORMS}
    for _ in range(ROUNDS):
        for form, statement in FORMS.items():
            kivtiming.clear_timing()
            if "recording on" in form:
                kivtiming.start_timing()
            seconds = timeit.timeit(statement, number=BLOCKS, globals=scope)
            times[form].append(seconds / BLOCKS * 1e9)
        kivtiming.clear_timing()
    floor = times["nullcontext"]
    print(f"{'Form (median of ' + str(ROUNDS) + ' rounds)':40} {'ns':>8} "
          f"{'ratio':>7} {'target':>7}")
    for form, values in times.items():
        ratio = statistics.median(v / f for v, f in zip(values, floor))
        verdict = "" if form == "nullcontext" else (
            f"{TARGET:7.1f} {'met' if ratio <= TARGET else 'MISSED'}")
        print(f"{form:40} {statistics.median(values):8.0f} {ratio:7.2f} "
              f"{verdict}")


if __name__ == "__main__":
    main()
