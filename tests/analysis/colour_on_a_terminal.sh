#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pickwell-data stats colours its bars on a terminal (a pseudo-terminal made by script(1)) and nowhere else:
# not into a pipe, not with NO_COLOR set.
# Usage: colour_on_a_terminal.sh PICKWELL-SAMPLE PICKWELL-DATA
set -uo pipefail
sample=${1:?pickwell-sample}
data=${2:?pickwell-data}
if ! command -v script >/dev/null; then
  echo "SKIPPED: script(1) is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}
"$sample" "$work" >/dev/null || fail "pickwell-sample"
escape=$'\x1b['
on_terminal() { script -qec "$*" /dev/null </dev/null; }

[[ $(on_terminal "'$data' stats '$work/LOTTO.DAT'") == *"$escape"* ]] || fail "no colour on a terminal"
[[ $(NO_COLOR=1 on_terminal "'$data' stats '$work/LOTTO.DAT'") != *"$escape"* ]] || fail "colour with NO_COLOR set"
[[ $(NO_COLOR= on_terminal "'$data' stats '$work/LOTTO.DAT'") == *"$escape"* ]] || fail "an empty NO_COLOR took the colour"
[[ $("$data" stats "$work/LOTTO.DAT" | cat) != *"$escape"* ]] || fail "colour into a pipe"
echo "colour on a terminal only, and not with NO_COLOR"
