#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in an interactive shell, as users run it: a terminal that cannot place the cursor is
# refused; Ctrl-S does not freeze the screen; Ctrl-Z hands the terminal back and fg draws the screen
# again; a signal that ends the program leaves the shell's screen, modes and mouse as they were.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1

tmx new-session -d -s "$E2E_NAME" -x 80 -y 25 -c "$E2E_DIR" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
  "env -u NO_COLOR PS1='$ ' bash --norc --noprofile -i"
wait_for_text '$'

# Types a command line into the shell.
type_line() { tmx send-keys -t "$E2E_NAME" -l "$1"; keys Enter; }

# What the pane says of its screen and mouse: "alternate-screen any-mouse-mode", 1 for on, 0 for off.
pane_state() { tmx display-message -p -t "$E2E_NAME" '#{alternate_on} #{mouse_any_flag}'; }
expect_pane_state() {
  local wanted=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ $(pane_state) == "$wanted" ]]; do
    ((SECONDS < deadline)) || fail "the pane's screen and mouse are \"$(pane_state)\", expected \"$wanted\""
    sleep 0.1
  done
}

modes_line='echo "modes: $(stty -a | tr " ;" "\n\n" | grep -x -e ixon -e icanon -e echo | tr "\n" " ")"'

for term in dumb no-such-terminal; do
  type_line "clear; TERM=$term $(printf '%q' "$pickwell"); echo \"rc=\$?\""
  wait_for_text "Pickwell does not know the terminal type \"$term\""
  wait_for_text "rc=1"
done

type_line "clear; $(printf '%q' "$pickwell"); echo \"rc=\$?\""
wait_for_row 4 "PICKWELL, Version 3.2S"
expect_pane_state "1 1"

# Ctrl-S, then a key: the screen answers at once.
keys C-s
keys Enter
wait_for_row 5 "Lottery Configuration"

keys C-z
wait_for_text "Stopped"
expect_pane_state "0 0"
type_line "clear; $modes_line; jobs -p > ../pid"
wait_for_text "modes: ixon icanon echo"
type_line "fg; echo \"rc=\$?\""
wait_for_row 5 "Lottery Configuration"
wait_for_row 8 "Lottery Name: NONAME"
expect_pane_state "1 1"

[[ -s $E2E_WORK/pid ]] || fail "the shell did not name the program's process"
kill -USR1 "$(<"$E2E_WORK/pid")"
wait_for_text "rc=$((128 + $(kill -l USR1)))"
expect_pane_state "0 0"
type_line "$modes_line"
wait_for_text "modes: ixon icanon echo"
echo "ok: dumb and unknown terminals refused, Ctrl-S, Ctrl-Z and fg, SIGUSR1 leaves the shell's terminal"
