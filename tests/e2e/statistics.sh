#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sample lottery in a real terminal: F2 opens the statistics menu; the drawing history, the number
# frequency and the drawing summary come up and go with Esc; Quit gives the main menu back.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2

"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"
data=$(find "$E2E_DIR" -maxdepth 1 -iname '*.dat' | head -n 1)
drawings=$(drawings_in "$data")
((drawings > 0)) || fail "the sample lottery has no drawings"

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"
main_status=$(row 25)

keys F2
wait_for_text "Statistics Menu"
wait_for_text "7    Quit"
[[ $(row 25) == "$main_status" ]] || fail "the statistics screen's StatusLine differs: \"$(row 25)\""

keys 1
wait_for_row 2 "Lottery Drawing History"
[[ $(row 4) == *"001) "??/??/??"  "* ]] || fail "the history does not start with drawing 001: \"$(row 4)\""
wait_for_row 25 "Esc-Exit"
keys Escape
wait_for_text "Statistics Menu"

keys 2
wait_for_row 2 "Number Frequency For The Last $drawings Drawings"
[[ $(row 4) == *"has been drawn "* ]] || fail "the frequency list is not shown: \"$(row 4)\""
keys Escape
wait_for_text "Statistics Menu"

keys 6
wait_for_row 2 "Drawing Date│ 1 to 12│ 13 to 31│ 32 to 49"
keys Escape
wait_for_text "Statistics Menu"

keys 7
wait_for_text "Pickwell Main Menu"
wait_for_row 25 "Drawings on file"
[[ $(row 25) == "$main_status" ]] || fail "the StatusLine did not come back as it was: \"$(row 25)\""
expect_colours 10 "Drawing Statistics" "97 41 steady"

keys F9
expect_exit_code 0
echo "ok: statistics menu, three reports and back, on $drawings drawings"
