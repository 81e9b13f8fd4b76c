#!/usr/bin/env bash
# The boxes follow the monitors as they change while the program runs (run
# it through scripts/x11-session.sh with X11_MONITORS="1280x1024+1280+0
# 1280x1024+0+0", the layout after the change): the program starts on one
# monitor at the screen's left; a second monitor is then added on the left
# and the first, still primary, moves to its right. The main window stays
# where it was, now on the new monitor, and the boxes open there; once that
# monitor is taken away again and the first is back on the left, they open
# on it.
# Usage: monitor_added.sh PROGRAM
set -u
program=$1
app_pid=
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/monitors.sh"
read -r -a monitors <<<"$X11_MONITORS"

# The outputs as scripts/xorg-monitors.sh made them, in the order of X11_MONITORS.
mode=m1280x1024
monitors_now() { xrandr --listmonitors | sed -n 's/^ *[0-9]*: [+*]*\([^ ]*\) \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9+]*\).*/\1 \2x\3+\4/p' | sort | tr '\n' ' '; }

xrandr --output DUMMY1 --off --output DUMMY0 --pos 0x0
expect_eq "one monitor at first" "$(settled "DUMMY0 1280x1024+0+0 " monitors_now)" "DUMMY0 1280x1024+0+0 "

"$program" >/dev/null 2>&1 &
app_pid=$!
main=$(wait_window '^Form1$') || { fail "the window Form1 appears"; finish; exit 1; }
expect_eq "the main window at its designed place" "$(settled "293,221 377x407" outer_geometry "$main")" "293,221 377x407"

xrandr --output DUMMY1 --mode "$mode" --pos 0x0 --output DUMMY0 --pos 1280x0 --primary
expect_eq "a monitor added on the left" "$(settled "DUMMY0 1280x1024+1280+0 DUMMY1 1280x1024+0+0 " monitors_now)" \
  "DUMMY0 1280x1024+1280+0 DUMMY1 1280x1024+0+0 "
expect_eq "the main window stays where it was" "$(outer_geometry "$main")" "293,221 377x407"
activate "$main"
wm_close Form1
check_box "the confirmation box after a monitor was added" 1 Escape
activate "$main"
xdotool type --delay 20 abc
xdotool key Return
check_box "the error box after a monitor was added" 1 Return

xrandr --output DUMMY1 --off --output DUMMY0 --pos 0x0
monitors=("${monitors[1]}")
expect_eq "the added monitor taken away" "$(settled "DUMMY0 1280x1024+0+0 " monitors_now)" "DUMMY0 1280x1024+0+0 "
activate "$main"
wm_close Form1
check_box "the confirmation box once the monitor has gone" 0 Escape

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
finish
