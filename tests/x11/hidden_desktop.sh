#!/usr/bin/env bash
# The hidden desktop, under the tests' stand-in window manager, which maps
# windows unframed and never tells a frame (run it through scripts/x11-session.sh
# with X11_WINDOW_MANAGER=none): with two desktops the window is mapped on
# desktop 1, which is not shown, and comes to the current desktop 0 by itself
# once it has waited long enough for a frame; the program writes
# _NET_WM_DESKTOP back itself, since the stand-in leaves that property alone.
# With a single desktop, or none, the window is mapped where it is seen.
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

# desktops, _NET_WM_DESKTOP as the window is mapped, and in the end
cases=(
  "2 1 0"
  "1 none none"
  "0 none none"
)
for case in "${cases[@]}"; do
  read -r desktops at_map at_end <<<"$case"
  start_window_manager --desktops "$desktops" || { fail "$desktops desktops: the stand-in starts"; continue; }
  "$program" >"$runtime/log" 2>&1 &
  app_pid=$!
  if map=$(first_map); then
    read -r _ window desktop <<<"$map"
    expect_eq "$desktops desktops: the window is mapped on desktop" "$desktop" "$at_map"
    # Settles within 5 s: the program waits well under a second for a frame.
    expect_eq "$desktops desktops: the window ends on desktop" "$(settled "$at_end" desktop_of "$window")" "$at_end"
  else
    fail "$desktops desktops: the window is mapped"
  fi
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  stop_window_manager
  : >"$runtime/maps"
done

rm -rf "$runtime"
finish
