#!/usr/bin/env bash
# Installs what building needs, from Debian's packages, when something is missing; then
# configures and builds the whole tree in build/. Sourced by run.sh and test.sh, which may
# name more packages in VL_EXTRA_PACKAGES first.
set -euo pipefail

VL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VL_BUILD="${VL_BUILD:-$VL_ROOT/build}"
VL_JOBS="$(nproc)"

vl_install() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}. Run this as root, or install them with sudo apt-get install." >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# A display server (xvfb) comes along, for machines without a desktop; the benchmark watches
# it through xcb's DAMAGE extension (libxcb-damage0-dev) and clicks through XTest (libxcb-xtest0-dev).
# dpkg-buildflags (dpkg-dev) gives the build the hardening flags of Debian's own packages.
# fontconfig's header (libfontconfig-dev) lets the start have its configuration read ahead.
vl_install cmake ninja-build g++ pkgconf qt6-base-dev libfontconfig-dev libxcb-damage0-dev libxcb-xtest0-dev fonts-dejavu-core xvfb xauth help2man dpkg-dev \
    ${VL_EXTRA_PACKAGES:-}

cmake -S "$VL_ROOT" -B "$VL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VL_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$VL_BUILD" --parallel "$VL_JOBS"
