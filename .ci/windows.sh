#!/usr/bin/env bash
# Windows part of CI: cross-builds KivTiming.dll with MinGW-w64 and runs the
# whole test suite, the C host and the demo under Wine, in a Wine prefix of
# its own that is thrown away afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

# The build's own packages and, for this job, the cross compiler, Wine and
# GoogleTest's sources.
bash .ci/install-packages g++-mingw-w64-x86-64 wine64 wine googletest

WINEPREFIX="$(mktemp -d -t kivtiming-wine.XXXXXX)"
export WINEPREFIX
export WINEDEBUG=-all,err+module
# No Mono or Gecko: the tests need neither, and their installers would wait.
export WINEDLLOVERRIDES="mscoree,mshtml="

stop_wine() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT

# Wine's server and background services keep the stdout and stderr they were
# started with; on a pipe they would keep CTest waiting for its end. Start them
# here, detached from ours, and keep the server up until the trap stops it.
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

# A test that fails is run once more (the preset's repeat): on a loaded
# machine a Wine process now and then exits before the test's main runs,
# with no output at all; a fault of ours fails both runs.
cmake --workflow --preset windows
echo "Windows job: $((SECONDS - started)) s"
