#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pickwell-data and Ctrl-C: an import reading an endless results stream ends at the interrupt with status
# 130, says so, and leaves the lottery as it was.
source "$(dirname "$0")/tmux_rig.bash"
data="$(dirname "$1")/pickwell-data"
sample=$2
[[ -x $data ]] || fail "no pickwell-data beside $1"

"$sample" "$E2E_DIR" >/dev/null
before=$(cksum <"$E2E_DIR/LOTTO.DAT")
set -m  # the import in a job of its own, which takes Ctrl-C as one at a terminal does
"$data" import "$E2E_DIR/LOTTO.DAT" - < <(yes "06/12/1982,3,17,22,31,40,45") >"$E2E_WORK/out" 2>&1 &
pid=$!
set +m
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the import of an endless stream ended by itself: $(<"$E2E_WORK/out")"
kill -INT "$pid"
# Bounded, so that an import that reads on until the end of its input fails here instead of hanging.
for ((i = 0; i < 10 * E2E_TIMEOUT; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  fail "Ctrl-C did not end the import within $E2E_TIMEOUT s"
fi
rc=0
wait "$pid" || rc=$?
((rc == 130)) || fail "the interrupted import ended with $rc, expected 130: $(<"$E2E_WORK/out")"
[[ $(<"$E2E_WORK/out") == *"Interrupted: nothing imported; $E2E_DIR/LOTTO.DAT is as it was."* ]] ||
  fail "the interrupted import did not say so: $(<"$E2E_WORK/out")"
[[ $(cksum <"$E2E_DIR/LOTTO.DAT") == "$before" ]] || fail "the interrupted import changed LOTTO.DAT"
echo "ok: Ctrl-C ends an import of an endless stream, the lottery as it was"
