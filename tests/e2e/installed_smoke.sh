#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installation (cmake --install into PREFIX, or the Debian package with PREFIX /usr) works from anywhere:
# its programs, wheel files and manual pages are where it says; every command answers --help; and the
# program, started in an empty directory, sets up a lottery there and on the first use of Number Systems
# copies in the shipped wheel file of the lottery's kind.
# Usage: installed_smoke.sh PREFIX   (not part of ctest unless PICKWELL_INSTALLED_PREFIX names PREFIX)
source "$(dirname "$0")/tmux_rig.bash"
prefix=${1:?usage: installed_smoke.sh PREFIX}
bin=$prefix/bin
shipped=$prefix/share/pickwell

# ---- the installed tree
for program in pickwell pickwell-data pickwell-wheels pickwell-sample; do
  [[ -x $bin/$program ]] || fail "$bin/$program is not installed"
done
for k in 5 6 7; do
  wheel=$shipped/WHEEL$k.SYS
  [[ -f $wheel ]] || fail "$wheel is not installed"
  (($(stat -c %s "$wheel") == 20 * 953)) || fail "$wheel is not 20 systems of 953 bytes"
done
command -v man >/dev/null || fail "man is needed to read the installed manual pages"
for page in pickwell pickwell-wheels pickwell-data pickwell-sample; do
  found=$(man -M "$prefix/share/man" -w "$page" 2>/dev/null) || fail "man finds no page $page under $prefix/share/man"
  [[ $found == "$prefix/share/man/man1/$page.1"* ]] || fail "the page $page is at $found, not in man1"
  MANWIDTH=80 man -l "$found" 2>/dev/null | grep -Eq "^ *$page +- " || fail "man -l $found shows no NAME line for $page"
done

# ---- every command answers --help (and --version) from an unrelated directory, and writes nothing there
helps=(
  "pickwell --help|usage: pickwell"
  "pickwell --version|pickwell 3.2 (licence GPL-3.0-or-later)"
  "pickwell-data --help|import"
  "pickwell-wheels --help|generate"
  "pickwell-sample --help|Usage: pickwell-sample DIR"
)
for entry in "${helps[@]}"; do
  read -ra words <<<"${entry%%|*}"
  wanted=${entry#*|}
  out=$(cd "$E2E_DIR" && "$bin/${words[0]}" "${words[@]:1}" </dev/null 2>&1) ||
    fail "\"${entry%%|*}\" ended with status $?: $out"
  [[ $out == *"$wanted"* ]] || fail "\"${entry%%|*}\" does not say \"$wanted\": $out"
done
[[ -z $(ls -A "$E2E_DIR") ]] || fail "--help left files behind: $(ls -A "$E2E_DIR")"

# ---- the program in an empty directory: a new lottery, then the shipped pick-6 wheel file copied in
start_pickwell "$bin/pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Enter
wait_for_row 5 "Lottery Configuration"
keys End   # the form as it stands: NONAME, numbers 1 to 49, 6 a drawing
wait_for_text "Pickwell Main Menu"
wait_for_text "Noname Lottery"
wait_for_row 25 "0 Drawings on file"
[[ -f $E2E_DIR/NONAME.DAT ]] || fail "the new lottery left no NONAME.DAT"

keys F4
wait_for_text "Number Systems Menu"
cmp -s "$E2E_DIR/WHEEL6.SYS" "$shipped/WHEEL6.SYS" || fail "WHEEL6.SYS was not copied from $shipped"
# The first slot's label (W as two digits, T as three) shows that the program reads the copy.
read -r tickets numbers < <(od -An -tu1 -N2 "$E2E_DIR/WHEEL6.SYS")
keys 2
wait_for_text "Edit a Number System Menu"
if ((tickets > 0)); then
  wait_for_text "$(printf '%02d NUMBERS, %03d TICKETS' "$numbers" "$tickets")"
fi
keys U   # Quit of the system-selection menu
deadline=$((SECONDS + E2E_TIMEOUT))
while [[ $(pane) == *"Edit a Number System Menu"* ]]; do
  ((SECONDS < deadline)) || fail "U did not leave the system-selection menu"
  sleep 0.1
done
keys 3   # Quit of the Number Systems menu
wait_for_text "Pickwell Main Menu"
keys F9
expect_exit_code 0
wait_for_text "Thanks for using Pickwell!"
left=$(cd "$E2E_DIR" && ls -A | sort | tr '\n' ' ')
[[ $left == "NONAME.DAT WHEEL6.SYS " ]] || fail "the directory holds \"$left\", not the lottery and WHEEL6.SYS"
echo "ok: $prefix: programs, wheel files and manual pages installed; --help everywhere; a lottery set up" \
  "in an empty directory, WHEEL6.SYS copied from $shipped"
