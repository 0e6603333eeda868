#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A directory with one sample lottery: title, main menu with the StatusLine; F9 quits with the exit text.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2

"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"
data=$(find "$E2E_DIR" -maxdepth 1 -iname '*.dat' | head -n 1)
[[ -n $data ]] || fail "the sample tool left no .DAT file"
drawings=$(drawings_in "$data")
((drawings > 0)) || fail "the sample lottery has no drawings"

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"
wait_for_row 25 "Drawings on file"
status=$(row 25)
[[ $status == "  $drawings Drawings on file"* ]] ||
  fail "the StatusLine does not count the $drawings drawings of the file: \"$status\""
[[ $status == *"Last drawing: "??/??/??* ]] || fail "the StatusLine shows no last drawing date: \"$status\""
[[ $status == *"History Off"* ]] || fail "the StatusLine does not show history mode off: \"$status\""
expect_colours 25 "$drawings Drawings on file" "31 47 steady"   # red on light grey

# The highlight bar (white on red) follows the arrow keys as the terminal sends them.
expect_colours 9 "Update Lottery Data" "97 41 steady"
keys Down
expect_colours 10 "Drawing Statistics" "97 41 steady"
expect_colours 9 "Update Lottery Data" "37 44 steady"

keys F9
expect_exit_code 0
wait_for_text "Thanks for using Pickwell!"
echo "ok: main menu with $drawings drawings, F9 quits with 0 and the exit text"
