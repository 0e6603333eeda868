#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The includes point down the layers only: each folder may include its own headers and those of the
# folders listed for it, and a subsystem's state header only what lies below the frame. Quoted and
# angle-bracket includes are read alike. Operating-system headers belong to the platform folder alone,
# and shipped code never includes the test doubles.
set -uo pipefail
cd "${1:?usage: check_includes.sh <source dir>}"

declare -A allowed=(
  [text]="text"
  [platform]="platform text"
  [ui]="ui platform text"
  [store]="store platform text"
  [frame]="frame picker store ui platform text"
  [picker]="picker ui platform text"
  [drawings]="drawings frame store ui platform text"
  [stats]="stats frame store ui platform text"
  [quickpick]="quickpick stats frame store ui platform text"
  [systems]="systems picker frame store ui platform text"
  [winners]="winners picker frame store ui platform text"
  [app]="app drawings stats quickpick systems winners picker frame store ui platform text version"
  [testing]="testing ui platform text"
  [tools]="store platform text version"
  [tools/data]="analysis store platform text version"
  [tools/wheels]="systems store platform text version"
  # The analyses: engine, for the program's reports and pickwell-data's alike.
  [analysis]="analysis stats quickpick winners store platform text"
)
below_frame="store ui platform text"
# The engine serves the companion commands too, so it stays free of screens: these files of the
# subsystems' folders use only the engine below them.
engine_files="stats/tallies.* stats/summary.* stats/stats_state.h quickpick/candidates.* quickpick/pick_builder.*
              quickpick/number_ranges.* quickpick/sources.* winners/matches.*"
engine_permitted="stats store platform text"
# Folders of the engine: what they take from the subsystems' folders must be the engine's files there.
engine_folders="analysis"
# Folders that are not shipped: the tests and benchmarks may use anything.
not_shipped="tests bench"

# Headers of the operating system (POSIX and the terminal library), by name or by folder.
os_header='^(unistd|fcntl|dirent|signal|poll|termios|pwd|grp|spawn|dlfcn|pthread|sched|syslog|glob|fnmatch|wordexp|ncurses|ncursesw/[^/]*|curses|term|langinfo|iconv|netdb|utime|sys/.*|arpa/.*|netinet/.*)\.h$'

# The folder of an included path: platform/x.h gives platform, store/x.h gives store.
folder_of() {
  case $1 in
    platform/*) echo platform ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

is_engine_file() {
  local pattern
  for pattern in $engine_files; do
    # shellcheck disable=SC2053
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}

# Every folder of shipped sources has a row, so a new folder cannot go unchecked.
failures=0
while IFS= read -r dir; do
  dir=${dir#./}
  top=${dir%%/*}
  [[ " $not_shipped " == *" $top "* ]] && continue
  if [[ -z ${allowed[$dir]+x} ]]; then
    echo "$dir/ holds sources but has no row in tests/layering/check_includes.sh"
    failures=$((failures + 1))
  fi
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
              \( -name '*.cpp' -o -name '*.h' \) -print | xargs -r -n1 dirname | sort -u)

project_folders=" ${!allowed[*]} testing version "

for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -f $file ]] || continue
    while IFS= read -r included; do
      if [[ $folder != platform && $included =~ $os_header ]]; then
        echo "$file includes <$included>, an operating-system header: only platform/ may"
        failures=$((failures + 1))
        continue
      fi
      target=$(folder_of "$included")
      [[ -z $target ]] && continue
      # A standard or library header (<boost/...>, <nlohmann/...>) is no layer of ours.
      [[ $project_folders != *" $target "* ]] && continue
      if [[ $target == testing && $folder != testing ]]; then
        echo "$file includes $included: shipped code never includes the test doubles"
        failures=$((failures + 1))
        continue
      fi
      permitted=" ${allowed[$folder]} "
      # The frame holds one state of each subsystem, and only their state headers.
      [[ $folder == frame && $included == */*_state.h ]] && permitted=" $target "
      [[ $file == *_state.h ]] && permitted=" $folder $below_frame "
      # The wheel library serves the companion tool too, so it stays free of screens.
      [[ $file == systems/wheel_* ]] && permitted=" systems store platform text "
      if [[ " $engine_folders " == *" $folder "* && $target != "$folder" && " stats quickpick winners " == *" $target "* ]] &&
         ! is_engine_file "$included"; then
        echo "$file includes $included: the engine uses only the engine's files of the subsystems' folders"
        failures=$((failures + 1))
        continue
      fi
      if is_engine_file "$file"; then
        permitted=" $folder $engine_permitted "
        # Of its own folder, only the engine's files.
        if [[ $target == "$folder" ]] && ! is_engine_file "$included"; then
          echo "$file includes $included: the engine uses only the engine's files of its folder"
          failures=$((failures + 1))
          continue
        fi
      fi
      if [[ $permitted != *" $target "* ]]; then
        echo "$file includes $included, which its layer may not use"
        failures=$((failures + 1))
      fi
    done < <(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
                    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
  done
done
((failures == 0)) && echo "every include points down"
((failures == 0))
