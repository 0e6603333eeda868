#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and packaging Pickwell need, when any is missing.
# Usage: tools/install-packages.sh [build|ci|hunt]   (build: what the README's commands need; ci: all of .ci/run's;
# hunt: the solver bench_wheel_orbit_hunt's --lp files are solved with, and bench_wheel_repair_hunt runs)
set -euo pipefail

build_packages=(cmake g++ make libncurses-dev libgtest-dev libbenchmark-dev tmux libcsv-dev libcli11-dev
                libboost-math-dev nlohmann-json3-dev)
# chromium renders the HTML report in its test (the test skips without it).
ci_packages=(clang libclang-rt-14-dev file dpkg-dev man-db devscripts binutils lintian chromium)

packages=("${build_packages[@]}")
[[ ${1:-build} == ci ]] && packages+=("${ci_packages[@]}")
[[ ${1:-build} == hunt ]] && packages+=(coinor-cbc)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "installing ${missing[*]}"
sudo=()
((EUID == 0)) || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
