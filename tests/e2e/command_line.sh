#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of pickwell and pickwell-sample: --help and --version answer on standard output without a
# terminal; anything else is refused with status 2, the usage and the argument at fault on standard error.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1
sample=$2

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

for program in "$pickwell" "$sample"; do
  name=$(basename "$program")
  version=$("$program" --version) || fail "$name --version ended with $?"
  [[ $version =~ ^$name\ [0-9]+\.[0-9]+.*\(licence\ GPL-3\.0-or-later\)$ ]] || fail "$name --version: $version"
done

# Each refused command line and the word its message must name.
refused=(
  "$pickwell|--colour|--colour"
  "$pickwell|--help extra|extra"
  "$pickwell|lottery.dat|lottery.dat"
  "$sample||missing"
  "$sample|--frob|--frob"
  "$sample|one two|two"
  "$sample|-|-"
  "$sample|--version x|x"
)
for case in "${refused[@]}"; do
  IFS='|' read -r program arguments named <<<"$case"
  name=$(basename "$program")
  rc=0
  # shellcheck disable=SC2086 # each case is a list of words
  "$program" $arguments >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  ((rc == 2)) || fail "$name \"$arguments\" ended with $rc, expected 2"
  [[ ! -s $E2E_WORK/out ]] || fail "$name \"$arguments\" wrote to standard output"
  err=$(<"$E2E_WORK/err")
  [[ $err == *"usage: $name"* ]] || fail "$name \"$arguments\" did not show the usage on standard error: $err"
  [[ $err == *"$named"* ]] || fail "$name \"$arguments\" does not name \"$named\": $err"
done
# pickwell-sample's statuses: 0 written, 0 for a directory that holds a lottery already, 1 when it cannot
# write.
dir=$E2E_WORK/sample
[[ $("$sample" "$dir") == "wrote $dir/LOTTO.DAT" ]] || fail "pickwell-sample did not write the sample"
[[ $("$sample" "$dir") == *"already holds a lottery (LOTTO.DAT); nothing written." ]] || fail "a second run wrote again"
: >"$E2E_WORK/plain"
rc=0
"$sample" "$E2E_WORK/plain/sub" >/dev/null 2>"$E2E_WORK/err" || rc=$?
((rc == 1)) || fail "a directory under a plain file ended with $rc, expected 1"
[[ $(<"$E2E_WORK/err") == "pickwell-sample: cannot make the directory"* ]] || fail "no reason given: $(<"$E2E_WORK/err")"
echo "ok: --help, --version, refused arguments and pickwell-sample's statuses"
