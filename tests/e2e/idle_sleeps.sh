#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program waiting for a key sleeps: over a second of idleness it is woken no more than a few times (a
# count of context switches, not a timing). Waiting so, it still answers at once a resize, a key, SIGTERM
# and Ctrl-C.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1

# The program's process: the child of the pane's shell (env runs it in its own place).
program_pid() {
  local shell_pid children deadline=$((SECONDS + E2E_TIMEOUT))
  shell_pid=$(tmx display-message -p -t "$E2E_NAME" '#{pane_pid}')
  for (( ; ; )); do
    children=$(cat "/proc/$shell_pid/task/$shell_pid/children" 2>/dev/null || true)
    [[ -n $children ]] && { echo "${children%% *}"; return 0; }
    ((SECONDS < deadline)) || fail "no program process under the pane's shell"
    sleep 0.1
  done
}

# Voluntary and involuntary context switches of the process so far.
switches_of() {
  awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n + 0 }' "/proc/$1/status"
}

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
pid=$(program_pid)
sleep 0.5   # the title screen drawn and nothing left to do
before=$(switches_of "$pid")
sleep 1
after=$(switches_of "$pid")
woken=$((after - before))
((woken <= 3)) || fail "woken $woken times in a second of waiting for a key"

tmx resize-window -t "$E2E_NAME" -x 80 -y 24
wait_for_text "This one is 80 x 24: please make it larger."
tmx resize-window -t "$E2E_NAME" -x 80 -y 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Enter
wait_for_row 5 "Lottery Configuration"
kill -TERM "$pid"
expect_exit_code $((128 + $(kill -l TERM)))

tmx kill-session -t "$E2E_NAME"
rm -f "$E2E_RC"
start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
sleep 0.5
keys C-c
expect_exit_code $((128 + $(kill -l INT)))
echo "ok: woken $woken times in an idle second; resize, key, SIGTERM and Ctrl-C answered"
