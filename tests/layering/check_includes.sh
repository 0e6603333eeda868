#!/usr/bin/env bash
# The includes point down the layers only: each folder may include its own headers and those of the
# folders listed for it, and a subsystem's state header only what lies below the frame.
set -uo pipefail
cd "${1:?usage: check_includes.sh <source dir>}"

declare -A allowed=(
  [ui/platform]="ui/platform"
  [ui]="ui ui/platform"
  [store]="store ui ui/platform"
  [frame]="frame store ui ui/platform"
  [picker]="picker ui ui/platform"
  [drawings]="drawings frame store ui ui/platform"
  [stats]="stats frame store ui ui/platform"
  [quickpick]="quickpick stats frame store ui ui/platform"
  [systems]="systems picker frame store ui ui/platform"
  [winners]="winners picker frame store ui ui/platform"
  [testing]="testing ui ui/platform"
  [tools]="store ui ui/platform version"
  [tools/data]="store ui ui/platform version"
  [tools/wheels]="systems store ui/platform version"
)
below_frame="store ui ui/platform"

# The folder of an included path: ui/platform/x.h gives ui/platform, store/x.h gives store.
folder_of() {
  case $1 in
    ui/platform/*) echo ui/platform ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

failures=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -f $file ]] || continue
    while IFS= read -r included; do
      target=$(folder_of "$included")
      [[ -z $target ]] && continue
      permitted=" ${allowed[$folder]} "
      # The frame holds one state of each subsystem, and only their state headers.
      [[ $folder == frame && $included == */*_state.h ]] && permitted=" $target "
      [[ $file == *_state.h ]] && permitted=" $folder $below_frame "
      # The wheel library serves the companion tool too, so it stays free of screens.
      [[ $file == systems/wheel_* ]] && permitted=" systems store "
      if [[ $permitted != *" $target "* ]]; then
        echo "$file includes $included, which its layer may not use"
        failures=$((failures + 1))
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
((failures == 0)) && echo "every include points down"
((failures == 0))
