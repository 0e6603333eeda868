#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sample lottery: the drawing summary, then Quick Picks proposes counts from it; 10 numbers are built from
# all six sources within the range quotas and saved as LUCKY.PIK, 100 bytes holding the numbers shown.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2
export LC_ALL=C.UTF-8  # columns of the pane count characters, not bytes

"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"

# The two-digit numbers written from column 27 of a row of the pane.
numbers_on_row() {
  local text
  text=$(row "$1")
  text=${text:26:51}
  grep -oE '[0-9]{2}' <<<"$text" | sed 's/^0//' || true
}
count_on_row() { local text; text=$(row "$1"); echo $((10#${text:23:2})); }
prompt() { wait_for_row 21 "$1"; }

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"

# Drawing Statistics, Drawing summary: its percentages stay for Quick Picks.
keys F2
wait_for_text "Statistics Menu"
keys 6
wait_for_row 2 "Drawing Date"
for _ in 1 2 3; do
  [[ $(pane) == *"Statistics Menu"* ]] && break
  keys Escape
  sleep 0.3
done
wait_for_text "Statistics Menu"
keys 7
wait_for_text "Pickwell Main Menu"

keys F3
wait_for_row 4 "Quick Picks"
wait_for_row 5 "Lotto Lottery"
prompt "How many numbers do you wish to pick?"
keys 1 0 Enter
prompt "How many numbers in this range"
# Proposed from the summary: the low range's field is not empty.
[[ $(row 9) =~ range:\ +[0-9]{2} ]] || fail "no suggested count for the low range: \"$(row 9)\""
keys 3 Enter
wait_for_row 10 "13 to 31 range: "
keys 4 Enter
prompt "How many cold numbers"
[[ $(count_on_row 11) == 3 ]] || fail "the high quota is not 3: \"$(row 11)\""
keys 1 Enter
prompt "How many overdue numbers"
keys 1 Enter
prompt "Enter the number of last weeks numbers to pick"
keys 1 Enter
prompt "How many hot numbers"
keys 1 Enter
prompt "Include how many of your favorite numbers?"
keys 1 Enter
wait_for_row 22 "Enter your favorite number:"

# A favourite of a range with room left and not yet in the set.
declare -A taken=()
favourite=""
for r in 9 10 11; do
  for n in $(numbers_on_row "$r"); do taken[$n]=1; done
done
quota=(3 4 3) first=(1 13 32) last=(12 31 49)
for i in 0 1 2; do
  placed=$(numbers_on_row $((9 + i)) | wc -l)
  ((placed < quota[i])) || continue
  for ((n = first[i]; n <= last[i]; n++)); do
    [[ -z ${taken[$n]:-} ]] && { favourite=$n; break; }
  done
  [[ -n $favourite ]] && break
done
[[ -n $favourite ]] || fail "no range has room for a favourite"
keys "$favourite" Enter

prompt "Enter the number of random numbers to pick"
remaining=$(count_on_row 12)
((remaining > 0)) || fail "nothing left for the random numbers"
keys "$remaining" Enter
wait_for_row 22 "Do you want to save these numbers? (y/n)"
[[ $(count_on_row 12) == 0 ]] || fail "picks remain: \"$(row 12)\""

shown=$(for r in 9 10 11; do numbers_on_row "$r"; done | sort -n | tr '\n' ' ')
sources=$(for r in 14 15 16 17 18 19; do numbers_on_row "$r"; done | sort -n | tr '\n' ' ')
[[ $shown == "$sources" ]] || fail "the ranges show \"$shown\", the sources \"$sources\""

keys y
wait_for_row 22 "Save numbers to what file name?"
keys l u c k y
wait_for_row 22 "LUCKY___"
keys Enter
wait_for_text "Pickwell Main Menu"

file="$E2E_DIR/LUCKY.PIK"
[[ -f $file ]] || fail "no LUCKY.PIK"
(($(stat -c %s "$file") == 100)) || fail "LUCKY.PIK is $(stat -c %s "$file") bytes"
read -ra bytes <<<"$(od -An -v -tu1 -N 11 "$file" | tr -s ' \n' ' ')"
((bytes[0] == 10)) || fail "LUCKY.PIK counts ${bytes[0]} numbers"
saved=$(printf '%s\n' "${bytes[@]:1}" | sort -n | tr '\n' ' ')
[[ $saved == "$shown" ]] || fail "LUCKY.PIK holds \"$saved\", the screen showed \"$shown\""

keys F9
expect_exit_code 0
echo "ok: suggested counts after the summary, 10 numbers from six sources saved as LUCKY.PIK: $saved"
