#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion commands link the engine, never the terminal: no curses or terminfo library among the
# shared libraries of any program named.
set -uo pipefail
failures=0
for program in "$@"; do
  if ! libraries=$(ldd "$program" 2>&1); then
    echo "ldd cannot read $program: $libraries"
    failures=$((failures + 1))
    continue
  fi
  if grep -Ei 'curses|tinfo' <<<"$libraries"; then
    echo "$program links a terminal library"
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo "no terminal library in $*"
((failures == 0))
