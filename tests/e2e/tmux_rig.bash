# Shared by the end-to-end scripts (sourced, not run): the real binary in a private tmux server at a
# fixed size, screen reading by row, bounded waits. Every wait gives up after E2E_TIMEOUT seconds.
set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-15}
E2E_NAME="pickwell-e2e-$(basename "$0" .sh)-$$"
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/pickwell-e2e.XXXXXX")
E2E_DIR="$E2E_WORK/lottery"   # the program's current directory
E2E_RC="$E2E_WORK/exit-code"
mkdir -p "$E2E_DIR"
unset TMUX

cat > "$E2E_WORK/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
set -g default-terminal screen-256color
set -g history-limit 100
CONF

# A server of our own on a socket inside the work directory, so it goes with it.
tmx() { tmux -u -S "$E2E_WORK/tmux.socket" -f "$E2E_WORK/tmux.conf" "$@"; }

e2e_cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "---- the pane (80 columns, row by row) ----" >&2
  tmx capture-pane -p -t "$E2E_NAME" 2>/dev/null | cat -n >&2 || echo "(no pane)" >&2
  exit 1
}

# Starts the binary in the program directory on a terminal of the given size; its exit code lands in $E2E_RC.
start_pickwell() {
  local binary=$1 cols=$2 rows=$3
  [[ -x $binary ]] || { echo "FAIL: no program at $binary" >&2; exit 1; }
  local command
  command="cd $(printf '%q' "$E2E_DIR") && env -u NO_COLOR $(printf '%q' "$binary"); echo \$? > $(printf '%q' "$E2E_RC")"
  # The shipped files of a build-tree program are where the tests say (an installed one finds its own).
  local shipped=()
  [[ -n ${PICKWELL_DATA_DIR-} ]] && shipped=(-e "PICKWELL_DATA_DIR=$PICKWELL_DATA_DIR")
  tmx new-session -d -s "$E2E_NAME" -x "$cols" -y "$rows" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "${shipped[@]}" "$command"
}

pane() { tmx capture-pane -p -t "$E2E_NAME"; }
pane_with_escapes() { tmx capture-pane -p -e -t "$E2E_NAME"; }
row() { pane | sed -n "$1p"; }

# Waits until row $1 holds the text $2 (anywhere in the row), or fails.
wait_for_row() {
  local number=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ $(row "$number") == *"$text"* ]]; do
    ((SECONDS < deadline)) || fail "row $number never showed \"$text\"; it shows \"$(row "$number")\""
    sleep 0.1
  done
}

# Waits until the pane holds the text $1 anywhere, or fails.
wait_for_text() {
  local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ $(pane) == *"$text"* ]]; do
    ((SECONDS < deadline)) || fail "the pane never showed \"$text\""
    sleep 0.1
  done
}

# The colours in force where the text $3 starts on the escaped row $2 after the escaped rows $1 above it
# (tmux writes only the changes, so colours carry over from row to row): "FG BG blink|steady" with the
# SGR numbers tmux writes (30-37 and 90-97 foregrounds, 40-47 backgrounds). Fails when the text is not there.
colours_at() {
  local above=$1 line=$2 needle=$3
  local prefix=${line%%"$needle"*}
  [[ $prefix != "$line" ]] || return 1
  prefix=$above$prefix
  local fg=default bg=default blink=steady params code
  local -a list
  while [[ $prefix =~ $'\e'\[([0-9\;]*)m ]]; do
    params=${BASH_REMATCH[1]}
    prefix=${prefix#*"${BASH_REMATCH[0]}"}
    IFS=';' read -ra list <<<"${params:-0}"
    for code in "${list[@]}"; do
      case $code in
        0) fg=default bg=default blink=steady ;;
        5) blink=blink ;;
        25) blink=steady ;;
        3[0-7] | 9[0-7]) fg=$code ;;
        39) fg=default ;;
        4[0-7] | 10[0-7]) bg=$code ;;
        49) bg=default ;;
      esac
    done
  done
  echo "$fg $bg $blink"
}

# Waits until the text $2 on row $1 is drawn in the colours $3 ("FG BG blink|steady"), or fails.
expect_colours() {
  local number=$1 needle=$2 wanted=$3 deadline=$((SECONDS + E2E_TIMEOUT)) escaped above got
  for (( ; ; )); do
    escaped=$(pane_with_escapes)
    above=""
    ((number == 1)) || above=$(head -n $((number - 1)) <<<"$escaped" | tr -d '\n')
    got=$(colours_at "$above" "$(sed -n "${number}p" <<<"$escaped")" "$needle") || got="(not on the row)"
    [[ $got == "$wanted" ]] && return 0
    ((SECONDS < deadline)) || fail "\"$needle\" on row $number is drawn as \"$got\", expected \"$wanted\""
    sleep 0.1
  done
}

keys() { tmx send-keys -t "$E2E_NAME" "$@"; }

# Waits until the terminal cursor is hidden ("hidden") or shown at column $1, row $2 (1-based), or fails.
expect_cursor() {
  local wanted deadline=$((SECONDS + E2E_TIMEOUT)) got
  if [[ $1 == hidden ]]; then wanted=hidden; else wanted="$1,$2"; fi
  for (( ; ; )); do
    got=$(tmx display-message -p -t "$E2E_NAME" '#{cursor_flag} #{cursor_x} #{cursor_y}')
    read -r flag x y <<<"$got"
    if [[ $flag == 0 ]]; then got=hidden; else got="$((x + 1)),$((y + 1))"; fi
    [[ $got == "$wanted" ]] && return 0
    ((SECONDS < deadline)) || fail "the cursor is \"$got\", expected \"$wanted\""
    sleep 0.1
  done
}

# Waits for the program to end and checks its exit code against $1.
expect_exit_code() {
  local wanted=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ -s $E2E_RC ]]; do
    ((SECONDS < deadline)) || fail "the program did not end"
    sleep 0.1
  done
  local got
  got=$(<"$E2E_RC")
  [[ $got == "$wanted" ]] || fail "exit code $got, expected $wanted"
}

# The drawings of a lottery data file: 33-byte records after the header whose status byte is 2.
drawings_in() {
  od -An -v -tu1 -w33 "$1" | awk 'NR > 1 && $3 == 2 { n++ } END { print n + 0 }'
}
