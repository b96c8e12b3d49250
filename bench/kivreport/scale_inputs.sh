#!/bin/sh
# Peak memory and time of kivreport on large inputs, run by hand:
#   bench/kivreport/scale_inputs.sh build/release/tools/kivreport/kivreport
# - a 256 MB file of one repeated block: the last block and --block all
#   (goal: at most 64 MB each);
# - 100,000 rank files in one directory, merged, against cat over the same
#   files (goal: at most 3 times cat, at most 256 MB);
# - 10,000 small files with the default --jobs and with --jobs 1 (goal:
#   the default at most 20 % slower).
# The files go to a scratch folder under TMPDIR (about 700 MB), removed at
# the end. Pin the runs (taskset -c 8,9 sh ...) and repeat them on a
# shared machine.
set -eu
kivreport=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kivreport-scale.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

python3 - <<'PY'
import os
def block(title, steps):
    lines = ["  Setup: 0.05", "    Mesh: 0.04", "    Unaccounted: 0.01"]
    for _ in range(steps):
        lines += ["  Time step: 0.074", "    Solve: 0.074",
                  "      Assemble: 0.034", "        Elements: 0.02",
                  "        Boundary: 0.01", "        Unaccounted: 0.004",
                  "      Factor: 0.03", "      Back substitution: 0.01"]
    lines += ["  Write output: 0.015"]
    rule = len(title) + 29
    return (title + "    Wed Dec 23 18:44:59 2026\n" + "-" * rule + "\n" +
            "\n".join(lines) + "\n" + "=" * rule + "\n\n\n")
one = block("KivTiming demo", 20)
with open("big.txt", "w") as f:
    f.write(one * ((256 << 20) // len(one)))
rank = block("Rank", 3)
for folder, count in (("many", 100000), ("small", 10000)):
    os.mkdir(folder)
    for i in range(count):
        with open("%s/rank-%06d.txt" % (folder, i), "w") as f:
            f.write(rank)
PY

measure() {
  label=$1
  shift
  /usr/bin/time -f "$label: %e s, %M KB peak" "$@" > /dev/null
}
measure "256 MB, last block" "$kivreport" show big.txt
measure "256 MB, --block all" "$kivreport" summary big.txt --block all
measure "100,000 files, cat" sh -c 'find many -type f -print0 | xargs -0 cat'
measure "100,000 files, summary DIR" "$kivreport" summary many
for run in 1 2 3; do
  measure "10,000 files, default --jobs" "$kivreport" summary small
  measure "10,000 files, --jobs 1" "$kivreport" summary small --jobs 1
done
