#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pickwell-data imports a drawing while the program waits at the main menu, as the README invites: the
# next function the user chooses, and the StatusLine back at the menu, show the drawing just imported.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2
data_tool="$(dirname "$pickwell")/pickwell-data"
[[ -x $data_tool ]] || fail "no pickwell-data beside $pickwell"

"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"
data=$(find "$E2E_DIR" -maxdepth 1 -iname '*.dat' | head -n 1)
drawings=$(drawings_in "$data")

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"
wait_for_row 25 "$drawings Drawings on file"

echo "12/31/2030,3,9,15,22,33,40" >"$E2E_WORK/results.csv"
"$data_tool" import "$data" "$E2E_WORK/results.csv" >/dev/null 2>&1 || fail "pickwell-data could not import"

# History Mode's prompt stands over a StatusLine that already shows the import; Esc leaves it as it is.
keys F6
wait_for_text "Enter the number of drawings to go back"
wait_for_row 25 "$((drawings + 1)) Drawings on file"
wait_for_row 25 "Last drawing: 12/31/30"
keys Escape
wait_for_text "Pickwell Main Menu"
wait_for_row 25 "Last drawing: 12/31/30"

keys F9
expect_exit_code 0
echo "ok: a drawing imported by pickwell-data while the main menu waited shows at once"
