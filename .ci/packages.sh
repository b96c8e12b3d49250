#!/usr/bin/env bash
# Builds the Debian packages (`cmake --workflow --preset package`), installs
# them with apt-get as a user would, builds and runs the C, C++ and Fortran
# example hosts against /usr through find_package and through pkg-config,
# and a Python host with Debian's python3, and removes the packages again,
# also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) and file are what CPack needs for the
# dependencies of the packages.
bash .ci/install-packages dpkg-dev file

packages=(libkivtiming1 libkivtiming-dev kivreport python3-kivtiming)
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "$p is installed already; remove it before running this check" >&2
    exit 1
  fi
done

cmake --workflow --preset package
arch=$(dpkg --print-architecture)
debs=()
for p in "${packages[@]}"; do
  debs+=("./build/package/${p}_1.0.0_${arch}.deb")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
remove() {
  "${sudo[@]}" apt-get remove -y -qq --purge "${packages[@]}" >/dev/null
}
trap remove EXIT
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${debs[@]}"

cmake -DSOURCE_DIR="$PWD" -DWORK_DIR="$PWD/build/package/hosts" \
      -DPYTHON=/usr/bin/python3 \
      -P tests/package/check_installed_package.cmake

trap - EXIT
remove
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "$p is still installed after its removal" >&2
    exit 1
  fi
done
[ ! -e /usr/include/KivTiming ] || { echo "/usr/include/KivTiming is left" >&2; exit 1; }
echo "Debian packages: built, installed, used by C, C++, Fortran and Python hosts, removed"
