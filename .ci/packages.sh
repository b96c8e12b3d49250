#!/usr/bin/env bash
# Builds the Debian packages (`cmake --workflow --preset package`), checks
# them with lintian (an error or a warning fails), installs them with apt-get
# as a user would, builds and runs the C, C++ and Fortran example hosts
# against /usr through find_package and through pkg-config, a Meson host, and
# a Python host with Debian's python3 writing byte-code, reads the manual
# page, and removes the packages again, also when a step fails. Then nothing
# of theirs may be left under /usr.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) and file are what CPack needs for the
# dependencies of the packages; lintian checks them and man-db reads the
# manual page.
bash .ci/install-packages dpkg-dev file lintian man-db

packages=(libkivtiming1 libkivtiming-dev kivreport python3-kivtiming)
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "$p is installed already; remove it before running this check" >&2
    exit 1
  fi
done

cmake --workflow --preset package
arch=$(dpkg --print-architecture)
version=1.0.0
debs=()
for p in "${packages[@]}"; do
  a=$arch
  [ "$p" != python3-kivtiming ] || a=all
  debs+=("./build/package/${p}_${version}_${a}.deb")
done

# Every package, the debugging symbols' too; the informational tags are
# printed, an error or a warning fails.
status=0
lintian --fail-on error,warning --display-info build/package/*.deb build/package/*.ddeb \
  > build/package/lintian.txt 2>&1 || status=$?
echo "lintian (exit status $status):"
grep -v "running with root privileges" build/package/lintian.txt || true
((status == 0)) || { echo "lintian found errors or warnings in the packages" >&2; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
remove() {
  "${sudo[@]}" apt-get remove -y -qq --purge "${packages[@]}" >/dev/null
}
trap remove EXIT
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${debs[@]}"

# The Python host writes byte-code, as an interpreter does by default.
env -u PYTHONDONTWRITEBYTECODE \
  cmake -DSOURCE_DIR="$PWD" -DWORK_DIR="$PWD/build/package/hosts" \
        -DPYTHON=/usr/bin/python3 -DVERSION="$version" \
        -P tests/package/check_installed_package.cmake

# What the packages installed, to look for after their removal.
owned=$(dpkg-query -L "${packages[@]}" | sort -u)
trap - EXIT
remove
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "$p is still installed after its removal" >&2
    exit 1
  fi
done
# Left: a path of theirs that no other package holds, or anything named after
# the project (such as byte-code in a folder of the Python package).
left=()
while IFS= read -r path; do
  [ "$path" != /. ] && [ -e "$path" ] || continue
  dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
done <<< "$owned"
while IFS= read -r path; do
  left+=("$path")
done < <(find /usr \( -iname '*kivtiming*' -o -iname 'kivreport*' \) -print)
if ((${#left[@]})); then
  printf 'left under /usr after the removal: %s\n' "${left[@]}" >&2
  exit 1
fi
echo "Debian packages: lintian-clean, installed, used by C, C++, Fortran, Meson" \
     "and Python hosts, removed with nothing left under /usr"
