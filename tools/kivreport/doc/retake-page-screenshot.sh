#!/usr/bin/env bash
# Retakes html-page.png beside this script, the picture of `kivreport html`
# in the tool's README, after a change of the page:
#
#   tools/kivreport/doc/retake-page-screenshot.sh [BUILD_DIR]
#
# Builds kivreport and the page test's host in BUILD_DIR (build/test unless
# given; configured with the test preset when it holds no build), fetches
# the browser driver of tests/kivreport/browser when missing (`npm ci`),
# takes the picture with page_screenshot.mjs in headless Chromium and
# shrinks it with optipng.
# Needs Node.js 20 or later, npm, chromium and optipng (Debian's packages).
# Run by hand only: neither the build nor CI takes pictures.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build/test}
picture=$here/html-page.png
browser_dir=$root/tests/kivreport/browser

for tool in node npm chromium optipng; do
  command -v "$tool" >/dev/null ||
    { echo "retake-page-screenshot: needs $tool (apt-get install $tool)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset test -B "$build")
fi
cmake --build "$build" --target kivreport kivreport_page_host
[ -d "$browser_dir/node_modules/playwright-core" ] ||
  (cd "$browser_dir" && npm ci --prefer-offline --no-audit --no-fund)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$here/page_screenshot.mjs" \
  --host "$build/tests/kivreport/kivreport_page_host" \
  --kivreport "$build/tools/kivreport/kivreport" \
  --out "$work" --screenshot "$work/html-page.png"
optipng -quiet -o7 -strip all "$work/html-page.png"
mv "$work/html-page.png" "$picture"
echo "retake-page-screenshot: wrote $picture ($(wc -c <"$picture") bytes)"
