#!/usr/bin/env bash
# The command line: --help and --version answer on standard output without a terminal; anything else is
# refused with the usage on standard error.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1

out=$("$pickwell" --help 2>"$E2E_WORK/err") || fail "--help ended with $?"
[[ ! -s $E2E_WORK/err ]] || fail "--help wrote to standard error: $(<"$E2E_WORK/err")"
[[ $out == "usage: pickwell [--help | --version]"* ]] || fail "--help does not start with the usage: ${out%%$'\n'*}"
for part in "Keys" "Files, in the current folder" "Environment" "Ctrl-Z" "*.DAT" "*.PIK" "*.TIK" "WHEEL5.SYS" \
  "TERM" "NO_COLOR" "PRINTER, LPDEST"; do
  [[ $out == *"$part"* ]] || fail "--help says nothing of \"$part\""
done
while IFS= read -r line; do
  ((${#line} <= 100)) || fail "--help has a line of ${#line} columns: $line"
done <<<"$out"

[[ $("$pickwell" --version) == "PICKWELL, Version 3.2S" ]] || fail "--version"

for arguments in "--colour" "--help extra" "lottery.dat"; do
  # shellcheck disable=SC2086 # each case is a list of words
  rc=0
  "$pickwell" $arguments >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  ((rc == 2)) || fail "\"$arguments\" ended with $rc, expected 2"
  [[ ! -s $E2E_WORK/out ]] || fail "\"$arguments\" wrote to standard output"
  [[ $(<"$E2E_WORK/err") == "usage: pickwell"* ]] || fail "\"$arguments\" did not show the usage on standard error"
done
echo "ok: --help, --version and refused arguments"
