#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pickwell-wheels on the command line: --version, usage errors (exit 2, naming the cause), a slot written
# through --into, and the odds in JSON. Usage: command_line.sh <pickwell-wheels> <data dir>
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

((failures == 0)) && echo "ok: pickwell-wheels command line"
((failures == 0))
