#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A report handed to a print spooler that is slow to take it, with Ctrl-Z and a SIGTERM in the middle of
# the hand-off: lp runs in a session of its own, so Ctrl-Z stops the program at once and is not passed to
# lp, and SIGTERM ends the program at once; in both cases lp has the whole report and prints it by itself.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2

"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"

# A spooler that takes the report only once $spool/go exists.
spool="$E2E_WORK/spool"
mkdir -p "$spool/bin"
cat >"$spool/bin/lp" <<LP
#!/bin/sh
echo \$\$ > "$spool/lp.pid"
while [ ! -e "$spool/go" ]; do sleep 0.1; done
cat > "$spool/printed.part" && mv "$spool/printed.part" "$spool/printed"
LP
chmod +x "$spool/bin/lp"

tmx new-session -d -s "$E2E_NAME" -x 80 -y 25 -c "$E2E_DIR" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
  "env -u NO_COLOR PS1='$ ' bash --norc --noprofile -i"
wait_for_text '$'
type_line() { tmx send-keys -t "$E2E_NAME" -l "$1"; keys Enter; }

wait_for_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ -s $1 ]]; do
    ((SECONDS < deadline)) || fail "$2"
    sleep 0.1
  done
}

# lp takes the report it was left with, and prints it.
expect_printed() {
  touch "$spool/go"
  wait_for_file "$spool/printed" "lp did not print the report it was handed"
  grep -q "Number Frequency" "$spool/printed" || fail "lp printed something else than the report"
  rm -f "$spool/go" "$spool/printed" "$spool/lp.pid"
}

type_line "clear; LPDEST=office PATH=$(printf '%q' "$spool/bin"):\$PATH $(printf '%q' "$pickwell"); echo \"rc=\$?\""
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"
keys F2
wait_for_text "Statistics Menu"
keys 2
wait_for_row 2 "Number Frequency"

# Ctrl-Z while lp has not taken the report: the program stops at once; lp is not stopped with it.
keys F10
wait_for_file "$spool/lp.pid" "lp was never started"
keys C-z
wait_for_text "Stopped"
expect_printed
type_line "fg; echo \"rc=\$?\""
# A printed report ends; the statistics menu is drawn again.
wait_for_text "Statistics Menu"

# SIGTERM while lp has not taken the report: the program ends at once.
keys 2
wait_for_row 2 "Number Frequency"
keys F10
wait_for_file "$spool/lp.pid" "lp was never started the second time"
shell=$(tmx display-message -p -t "$E2E_NAME" '#{pane_pid}')
program=$(ps -o pid= --ppid "$shell" | tr -d ' ' | head -n 1)
[[ -n $program ]] || fail "the program's process was not found"
kill -TERM "$program"
wait_for_text "rc=$((128 + $(kill -l TERM)))"
expect_printed
echo "ok: Ctrl-Z and SIGTERM during a hand-off to a slow lp"
