#!/usr/bin/env bash
# A window manager that starts after the program, as in an autostart's race
# (run it through scripts/x11-session.sh with X11_WINDOW_MANAGER=none): the
# program reads again what the window manager offers once it has come, so
# that a box opened later asks for its frame and opens framed as told.
# Usage: late_window_manager.sh STAND-IN-WINDOW-MANAGER PROGRAM CLOSE-REQUEST-TOOL
set -u
stand_in=$1
program=$2
close_request=$3
runtime=$(mktemp -d)
app_pid=
wm_pid=
. "$(dirname "$0")/../support/checks.sh"

"$program" >"$runtime/log" 2>&1 &
app_pid=$!
main=$(wait_window '^Form1$') || { fail "the window Form1 appears without a window manager"; finish; exit 1; }
start_window_manager --answer 1,1,20,5 || fail "the stand-in starts"
"$close_request" "$main"
if box=$(wait_window '^Confirm$'); then
  expect_eq "the box asks for its frame, is told it and is mapped" "$(settled "ask extents map" reports_of "$box")" "ask extents map"
else
  fail "the confirmation box opens"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null
stop_window_manager
rm -rf "$runtime"
finish
