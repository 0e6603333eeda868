#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pickwell-wheels on the command line: --version, usage errors (exit 2, naming the cause), a slot written
# through --into, the odds in JSON, and a row of the printed odds against counts worked out here.
# Usage: command_line.sh <pickwell-wheels> <data dir>
set -uo pipefail
wheels=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[[ $("$wheels" --version) == "pickwell-wheels "*" (licence "*")" ]] || fail "--version: $("$wheels" --version)"
"$wheels" --version >/dev/null || fail "--version ended with $?"

cp "$data/WHEEL6.SYS" "$work/WHEEL6.SYS"
# Each line: the word the message must name, then the arguments.
while read -r cause arguments; do
  rc=0
  # shellcheck disable=SC2086 # each case is a list of words
  (cd "$work" && "$wheels" $arguments) >"$work/out" 2>"$work/err" || rc=$?
  ((rc == 2)) || fail "\"$arguments\" ended with $rc, expected 2"
  grep -qF -- "$cause" "$work/err" || fail "\"$arguments\" did not name $cause: $(<"$work/err")"
done <<'CASES'
bogus bogus
--bogus generate -k 6 -w 12 -t 3 --bogus
subcommand
--pick generate -k 9 -w 12 -t 3
--time generate -k 6 -w 12 -t 3 --time 0
21 generate -k 6 -w 12 -t 3 --into WHEEL6.SYS --slot 21
3x odds WHEEL6.SYS --slot 3x --of 49
--of odds WHEEL6.SYS --slot A --of 5
--of odds WHEEL6.SYS --slot A
--pick odds --slot A --of 49
--hits odds WHEEL6.SYS --slot A --of 49 --hits 8
CASES

# A system stored in a slot: the rest of the file as it was, the new slot proved, nothing on standard error
# (it is not a terminal, so no progress).
(cd "$work" && "$wheels" generate -k 6 -w 13 -t 3 --threads 2 --into WHEEL6.SYS --slot T) >"$work/out" 2>"$work/err" ||
  fail "generate --into ended with $?"
[[ ! -s $work/err ]] || fail "generate wrote to standard error: $(<"$work/err")"
grep -q "written to slot T" "$work/out" || fail "generate --into did not say where it wrote"
cmp -n $((19 * 953)) "$work/WHEEL6.SYS" "$data/WHEEL6.SYS" || fail "--into changed another slot"
"$wheels" check "$work/WHEEL6.SYS" >"$work/out" || fail "the file with the new slot does not check sound"
grep -q "^T  13 NUMBERS, 021 TICKETS" "$work/out" || fail "slot T does not hold the new system: $(grep '^T' "$work/out")"
[[ -z $(find "$work" -name '.*tmp*') ]] || fail "a temporary file was left"

json=$("$wheels" odds "$work/WHEEL6.SYS" --slot A --of 49 --hits 3 --json) || fail "odds --json ended with $?"
for key in '"best"' '"expected"' '"at_least"' '"hits"'; do
  [[ $json == *"$key"* ]] || fail "odds --json has no $key"
done
text=$("$wheels" odds --pick 6 --slot A --of 49 2>&1)
[[ $? -ne 0 && $text == *"WHEEL6.SYS"* ]] || fail "odds without a file looks for WHEEL6.SYS here: $text"

# The printed odds of slot A (the full wheel of 7 numbers: its 7 tickets) in a 6 of 49 game, against counts
# worked out here: the best ticket has 5 right when exactly 5 of the 7 picks are drawn, one ticket when 5 of
# its 6 are; a share below one per cent is shown as "1 in" the rounded ratio, with grouped thousands.
choose() {
  local c=1 i
  for ((i = 1; i <= $2; i++)); do c=$((c * ($1 - $2 + i) / i)); done
  echo $c
}
one_in() {
  local ratio=$((($1 + $2 / 2) / $2))
  echo "1 in $(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$ratio")"
}
drawings=$(choose 49 6)
best5=$(($(choose 7 5) * $(choose 42 1)))
single5=$(($(choose 6 5) * $(choose 43 1)))
expected5=$(awk -v s="$single5" -v d="$drawings" 'BEGIN { printf "%.6f", 7 * s / d }')
want=$(printf '%-6d %-16s %-16s %-12s %-16s %s' 5 "$(one_in "$drawings" "$best5")" \
  "$(one_in "$drawings" $((best5 + 7)))" "$expected5" "$(one_in "$drawings" "$single5")" \
  "$(one_in "$drawings" $((single5 + 1)))")
text=$("$wheels" odds "$data/WHEEL6.SYS" --slot A --of 49) || fail "odds ended with $?"
[[ $text == *"of the $drawings drawings"* ]] || fail "odds did not count the $drawings drawings"
row=$(grep '^5 ' <<<"$text")
[[ $row == "$want" ]] || fail "odds of 5 right: \"$row\", expected \"$want\""

((failures == 0)) && echo "ok: pickwell-wheels command line"
((failures == 0))
