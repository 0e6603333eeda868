#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the installed programs twice, from copies of the source tree in two folders of different names
# and lengths, each with its own build tree, and compares them byte for byte: nothing of where a build ran
# may reach a program. Usage: tools/check-reproducible.sh [BUILD_TYPE] [JOBS]   (default Release, 4 jobs)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-Release}
jobs=${2:-4}
programs=(pickwell pickwell-data pickwell-wheels pickwell-sample)

work=$(mktemp -d "${TMPDIR:-/tmp}/pickwell-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
build_in() {
  local dir=$1
  mkdir -p "$dir"
  tar -C "$source_dir" --exclude='./build*' --exclude='./.git' --exclude='./demo' -cf - . | tar -C "$dir" -xf -
  cmake -S "$dir" -B "$dir/out-of-$(basename "$dir")" -DCMAKE_BUILD_TYPE="$type" -DPICKWELL_TESTS=OFF \
    -DPICKWELL_BENCH=OFF >/dev/null
  cmake --build "$dir/out-of-$(basename "$dir")" -j "$jobs" --target "${programs[@]}" >/dev/null
}
build_in "$work/first"
build_in "$work/the-second-source-tree"

status=0
for program in "${programs[@]}"; do
  one=$work/first/out-of-first/$program
  two=$work/the-second-source-tree/out-of-the-second-source-tree/$program
  if cmp -s "$one" "$two"; then
    echo "same: $program ($(stat -c %s "$one") bytes)"
  else
    echo "differs: $program" >&2
    cmp "$one" "$two" | head -1 >&2 || true
    status=1
  fi
  if grep -q -a -e "$work" "$one"; then
    echo "$program holds the path of its build: $(strings "$one" | grep -e "$work" | head -3)" >&2
    status=1
  fi
done
exit "$status"
