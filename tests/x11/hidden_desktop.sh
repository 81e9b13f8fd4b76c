#!/usr/bin/env bash
# The hidden desktop, under the tests' stand-in window manager, which maps
# windows unframed and never tells a frame (run it through scripts/x11-session.sh
# with X11_WINDOW_MANAGER=none): with several desktops the window is mapped on
# the desktop after the current one, or the one before it on the last, which
# is not shown, and comes to the current desktop by itself once it has waited
# long enough for a frame, half a second; the program writes _NET_WM_DESKTOP
# back itself, since the stand-in leaves that property alone. With a single
# desktop, none, or a current desktop that is not among them, the window is
# mapped where it is seen.
# Usage: hidden_desktop.sh STAND-IN-WINDOW-MANAGER PROGRAM
set -u
stand_in=$1
program=$2
runtime=$(mktemp -d)
app_pid=
wm_pid=
. "$(dirname "$0")/../support/checks.sh"

desktop_of() {
  local value
  value=$(xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null)
  [[ $value == *=* ]] && echo "${value#*= }" || echo none
}

# The milliseconds from the stand-in's mapping window $1 to the window's asking for a desktop.
time_to_desktop() {
  eventually grep -q "^desktop $1 " "$runtime/reports" &&
    awk -v window="$1" '$2 == window && !($1 in at) { at[$1] = $3 }
      END { printf "%d\n", (at["desktop"] - at["map"]) * 1000 }' "$runtime/reports"
}

# desktops, the current one, _NET_WM_DESKTOP as the window is mapped, and in the end
cases=(
  "2 0 1 0"
  "3 1 2 1"
  "3 2 1 2"
  "2 2 none none"
  "1 0 none none"
  "0 0 none none"
)
for case in "${cases[@]}"; do
  read -r desktops current at_map at_end <<<"$case"
  what="$desktops desktops, current $current"
  start_window_manager --desktops "$desktops" --current "$current" || { fail "$what: the stand-in starts"; continue; }
  "$program" >"$runtime/log" 2>&1 &
  app_pid=$!
  if map=$(first_map); then
    read -r _ window _ desktop <<<"$map"
    expect_eq "$what: the window is mapped on desktop" "$desktop" "$at_map"
    # Settles within 5 s: the program waits well under a second for a frame.
    expect_eq "$what: the window ends on desktop" "$(settled "$at_end" desktop_of "$window")" "$at_end"
    if [ "$at_map" != none ]; then
      # Half a second as designed; 2 s leaves room for a loaded machine.
      gap=$(time_to_desktop "$window")
      if [ -n "$gap" ] && [ "$gap" -lt 2000 ]; then
        pass "$what: the window asks for the current desktop $gap ms after it is mapped"
      else
        fail "$what: the window asks for the current desktop within 2 s of its mapping" "after ${gap:-no} ms"
      fi
    fi
  else
    fail "$what: the window is mapped"
  fi
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  stop_window_manager
done

rm -rf "$runtime"
finish
