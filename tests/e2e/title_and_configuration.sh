#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An empty directory: the title screen, then the lottery configuration form; Esc there ends the program.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1

start_pickwell "$pickwell" 80 25

wait_for_row 4 "PICKWELL, Version 3.2S"
wait_for_row 20 "Press any key to continue..."
[[ $(row 1) == "╔"*"╗" ]] || fail "row 1 is not the double frame of the standard background: $(row 1)"
[[ $(row 2) == "║░"*"░║" ]] || fail "row 2 is not the shaded background inside the frame: $(row 2)"
[[ $(row 3) == *"┌"*"┐"* ]] || fail "the title box has no single frame on row 3: $(row 3)"
# DOS colours as the terminal's: white on red (DOS 4), black on blue (DOS 1) shade, light grey on blue
# frame, and the prompt blinking white on green.
expect_colours 4 "PICKWELL, Version" "97 41 steady"
expect_colours 2 "░" "30 44 steady"
expect_colours 1 "╔" "37 44 steady"
expect_colours 20 "Press any key" "97 42 blink"

expect_cursor hidden

keys Enter
wait_for_row 5 "Lottery Configuration"
# The cursor is shown and placed on the active field: the name at column 35, row 8, then the highest
# number at column 37, row 9.
expect_cursor 35 8
keys Down
expect_cursor 37 9

keys Escape
expect_exit_code 0
# An early end leaves no exit text behind.
! pane | grep -q "Thanks for using Pickwell!" || fail "an early end showed the exit text"
echo "ok: title screen, configuration form, Esc ends with 0 and no exit text"
