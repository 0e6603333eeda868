#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A terminal one row short: a plain notice until it is made large enough, then the title screen.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1

start_pickwell "$pickwell" 80 24
wait_for_text "Pickwell needs a terminal of at least 80 x 25."
wait_for_text "This one is 80 x 24: please make it larger."
keys Enter   # ignored while the notice shows
sleep 0.3

tmx resize-window -t "$E2E_NAME" -x 80 -y 25
wait_for_row 4 "PICKWELL, Version 3.2S"
wait_for_row 20 "Press any key to continue..."
[[ $(pane) != *"please make it larger"* ]] || fail "the size notice is still on the screen"

keys Enter
wait_for_row 5 "Lottery Configuration"
keys Escape
expect_exit_code 0
echo "ok: size notice at 80 x 24, title screen after the resize"
