#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The road from a pick file to a result in the sample lottery: LUCKY.PIK played with a shipped system of
# 10 numbers, its tickets listed and saved as LUCKY.TIK, printing tried with no printer; a new system typed
# in with Edit shows in the menu; a new drawing holding ticket 1's numbers is added; the Winner's Circle
# lists LUCKY.TIK with each ticket's matches, the totals and the jackpot.
source "$(dirname "$0")/tmux_rig.bash"
pickwell=$1 sample=$2
export LC_ALL=C.UTF-8  # columns of the pane count characters, not bytes
# No printer, whatever this machine has: the spooler knows no destination and takes nothing.
unset LPDEST PRINTER
mkdir -p "$E2E_WORK/bin"
printf '#!/bin/sh\necho "no system default destination"\n' >"$E2E_WORK/bin/lpstat"
printf '#!/bin/sh\nexit 1\n' >"$E2E_WORK/bin/lp"
chmod +x "$E2E_WORK/bin/lpstat" "$E2E_WORK/bin/lp"
export PATH="$E2E_WORK/bin:$PATH"

shipped="$(cd "$(dirname "$0")/../.." && pwd)/data/WHEEL6.SYS"
[[ -f $shipped ]] || fail "no shipped WHEEL6.SYS at $shipped"
"$sample" "$E2E_DIR" >/dev/null || fail "the sample lottery could not be made"

# The pick file as Quick Picks writes it: the count, the numbers in the order placed, zero filler.
picked=(44 3 28 12 36 7 40 15 31 22)
{
  printf "\\$(printf '%03o' ${#picked[@]})"
  for n in "${picked[@]}"; do printf "\\$(printf '%03o' "$n")"; done
  head -c $((99 - ${#picked[@]})) /dev/zero
} >"$E2E_DIR/LUCKY.PIK"
read -ra pick <<<"$(od -An -v -tu1 "$E2E_DIR/LUCKY.PIK" | tr -s ' \n' ' ')"

# The shipped systems: 20 records of 953 bytes; the tickets' positions from byte 113, 7 a ticket.
read -ra wheel <<<"$(od -An -v -tu1 "$shipped" | tr -s ' \n' ' ')"
slot=-1
for ((s = 0; s < 20; s++)); do
  t=${wheel[s * 953]} w=${wheel[s * 953 + 1]}
  if ((w == 10 && t > 0 && t <= 60)); then slot=$s; break; fi
done
((slot >= 0)) || fail "WHEEL6.SYS has no system of 10 numbers on one page"
letters=ABCDEFGHIJKLMNOPQRSTU
letter=${letters:slot:1}
count=${wheel[slot * 953]}
label=$(printf '%02d NUMBERS, %03d TICKETS' 10 "$count")

# Ticket r: the pick record's byte at each of the row's seven positions; its first six sorted, as listed.
declare -a ticket_bytes=() ticket_text=()
for ((r = 0; r < count; r++)); do
  numbers=()
  for ((j = 0; j < 7; j++)); do
    p=${wheel[slot * 953 + 113 + 7 * r + j]}
    b=0
    ((p < 100)) && b=${pick[p]}
    ticket_bytes+=("$b")
    ((j < 6)) && numbers+=("$b")
  done
  ticket_text[r]=$(printf '%s\n' "${numbers[@]}" | sort -n | xargs printf '%02d ' | sed 's/ $//')
done
listed_at() { # the 17 characters of ticket r's place on the listing
  local r=$1 cols=(3 29 55) text
  text=$(row $((4 + r % 20)))
  echo "${text:cols[r / 20]-1:17}"
}

start_pickwell "$pickwell" 80 25
wait_for_row 4 "PICKWELL, Version 3.2S"
keys Space
wait_for_text "Pickwell Main Menu"

# ---- Number Systems: play the shipped system on LUCKY.PIK ----
keys F4
wait_for_row 8 "Number Systems Menu"
cmp -s "$shipped" "$E2E_DIR/WHEEL6.SYS" || fail "WHEEL6.SYS was not copied into the lottery's directory"
keys 1
wait_for_row 4 "Play a Number System Menu"
[[ $(pane) == *"$letter $label"* ]] || fail "the menu does not offer $letter $label"
keys "$letter"
wait_for_text "Highlight the name of the Pick file you"
wait_for_text "LUCKY.PIK"
keys Enter
wait_for_row 2 "PLAY A NUMBER SYSTEM - $label"
wait_for_row 25 "F8-Save and Print  F9-Save  F10-Print"
for ((r = 0; r < count; r++)); do
  [[ $(listed_at "$r") == "${ticket_text[r]}" ]] || fail "ticket $((r + 1)) is listed as \"$(listed_at "$r")\", not \"${ticket_text[r]}\""
done

# F8: saved under the pick file's name, then printing finds no printer.
keys F8
wait_for_row 20 "Enter the ticket filename: LUCKY___"
keys Enter
wait_for_row 18 "Printer not ready"
wait_for_row 20 "Press F8 or F10 to try again, ESC to abort"
file="$E2E_DIR/LUCKY.TIK"
[[ -f $file ]] || fail "no LUCKY.TIK"
size=$(stat -c %s "$file")
((size == 7 * count)) || fail "LUCKY.TIK is $size bytes for $count tickets"
saved=$(od -An -v -tu1 "$file" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[[ $saved == "${ticket_bytes[*]}" ]] || fail "LUCKY.TIK holds \"$saved\", expected \"${ticket_bytes[*]}\""
keys Escape
wait_for_row 8 "Number Systems Menu"

# ---- Edit: a new system of 7 numbers and 2 tickets in the last slot ----
keys 2
wait_for_row 4 "Edit a Number System Menu"
keys T
wait_for_row 15 "Enter the number of tickets:"
keys M-d 2 Tab M-d 7 Tab M-d
keys -l "MY OWN SYSTEM"
keys Tab M-d Tab M-d End
wait_for_row 2 "EDIT A NUMBER SYSTEM - 07 NUMBERS, 002 TICKETS"
wait_for_row 24 "Enter ticket number 1"
keys M-d
keys -l 010203040506
keys Tab M-d
keys -l 020304050607
keys End
wait_for_row 23 "Do you want to save this system? (y/n)"
keys y
wait_for_row 8 "Number Systems Menu"
keys 1
wait_for_row 4 "Play a Number System Menu"
[[ $(row 17) == *"T 07 NUMBERS, 002 TICKETS"* ]] || fail "the new system is not in the menu: \"$(row 17)\""
keys U
wait_for_row 8 "Number Systems Menu"
read -ra edited <<<"$(od -An -v -tu1 "$E2E_DIR/WHEEL6.SYS" | tr -s ' \n' ' ')"
at=$((19 * 953))
((edited[at] == 2 && edited[at + 1] == 7)) || fail "slot 20 holds ${edited[at]} tickets of ${edited[at + 1]} numbers"
((edited[at + 2] == 13)) || fail "slot 20's first description line is ${edited[at + 2]} characters"
[[ ${edited[*]:at + 113:14} == "1 2 3 4 5 6 0 2 3 4 5 6 7 0" ]] || fail "slot 20's tickets are \"${edited[*]:at + 113:14}\""
cmp -s -n $at "$shipped" "$E2E_DIR/WHEEL6.SYS" || fail "the other slots of WHEEL6.SYS changed"
keys 3
wait_for_row 25 "Drawings on file"

# ---- A new drawing, later than the sample's latest, holding ticket 1's numbers ----
last=$(row 25)
[[ $last =~ Last\ drawing:\ ([0-9]{2})/([0-9]{2})/([0-9]{2}) ]] || fail "no last drawing on the StatusLine: \"$last\""
year=$(printf '%02d' $((10#${BASH_REMATCH[3]} + 1)))
date="01/01/$year"
read -ra drawn <<<"${ticket_text[0]}"
keys F1
wait_for_text "Update Menu"
keys 1
wait_for_text "Add New Drawing"
keys 0 1 Tab 0 1 Tab
keys -l "$year"
for n in "${drawn[@]}"; do
  keys Tab
  keys -l "$n"
done
keys End
wait_for_text "Drawing added - press any key to continue"
keys Space
wait_for_text "Add New Drawing"
keys Escape
wait_for_text "Update Menu"
keys 4
wait_for_row 25 "Last drawing: $date"

# ---- Winner's Circle: every ticket with its matches, then the totals ----
declare -a totals=(0 0 0 0 0 0 0)
declare -a matches=()
for ((r = 0; r < count; r++)); do
  m=0
  for n in ${ticket_text[r]}; do
    for d in "${drawn[@]}"; do [[ $n == "$d" ]] && ((++m)); done
  done
  matches[r]=$m
  ((++totals[m]))
done
keys F5
wait_for_text "Highlight the name of the ticket file"
wait_for_text "LUCKY.TIK"
keys Enter
wait_for_row 2 "Lotto Lottery Winner's Circle For Drawing On $date"
wait_for_row 25 "#'s Drawn: ${ticket_text[0]}"
for ((r = 0; r < count; r++)); do
  cols=(3 29 55)
  text=$(row $((4 + r % 20)))
  shown=${text:cols[r / 20]-1:21}
  [[ $shown == "${ticket_text[r]} (${matches[r]})" ]] || fail "ticket $((r + 1)) shows \"$shown\", expected \"${ticket_text[r]} (${matches[r]})\""
done
wait_for_row 25 "Any other key-Continue"
keys Space
wait_for_row 4 "Total tickets: $(printf '%03d' "$count")"
for m in 0 1 2 3 4 5 6; do
  line="$m matches    : "
  ((m == 1)) && line="1 match      : "
  wait_for_row $((6 + 2 * m)) "$line$(printf '%02d' "${totals[m]}")"
done
wait_for_row 21 "Congratulations, you won the jackpot!!"
keys Escape
wait_for_text "Pickwell Main Menu"
keys F9
expect_exit_code 0
echo "ok: $label of slot $letter played on LUCKY.PIK, $count tickets in LUCKY.TIK ($size bytes), a new system in slot T, a drawing of $date, matches ${totals[*]}"
