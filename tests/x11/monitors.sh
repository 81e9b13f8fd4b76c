#!/usr/bin/env bash
# Where the program's windows open on a desktop of two monitors (run through
# scripts/x11-session.sh with X11_MONITORS, the primary first): the main
# window at its designed place measured from the primary monitor's top left
# corner; the confirmation box and the error box centred, frame and all, on
# the monitor that shows the main window and owned by it, whether the
# program is active or another program on the other monitor is.
# Usage: monitors.sh PROGRAM
# MONITORS_TRIED limits the monitors that the main window is moved to, the
# primary first (xfwm4 keeps every window within the primary monitor's
# width on the dummy video driver's monitors).
set -u
program=$1
app_pid=
other_pid=
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/monitors.sh"
read -r -a monitors <<<"$X11_MONITORS"

"$program" >/dev/null 2>&1 &
app_pid=$!
main=$(wait_window '^Form1$') || { fail "the window Form1 appears"; finish; exit 1; }
expect_eq "the main window at its designed place from the primary monitor's corner" \
  "$(settled "$(($(monitor_field 0 x) + 293)),$(($(monitor_field 0 y) + 221)) 377x407" outer_geometry "$main")" \
  "$(($(monitor_field 0 x) + 293)),$(($(monitor_field 0 y) + 221)) 377x407"

for ((monitor = 0; monitor < ${MONITORS_TRIED:-${#monitors[@]}}; monitor++)); do
  other=$(((monitor + 1) % ${#monitors[@]}))
  # The pointer goes along: some window managers keep a window on the pointer's monitor.
  xdotool mousemove "$(($(monitor_field "$monitor" x) + 20))" "$(($(monitor_field "$monitor" y) + 20))"
  wmctrl -i -r "$main" -e "0,$(($(monitor_field "$monitor" x) + 100)),$(($(monitor_field "$monitor" y) + 100)),-1,-1"
  check "the main window moves wholly onto monitor $monitor" "eventually within $main $monitor"

  activate "$main"
  wm_close Form1
  check_box "the program active on monitor $monitor" "$monitor" Escape

  xmessage -geometry "+$(($(monitor_field "$other" x) + 100))+$(($(monitor_field "$other" y) + 100))" \
    -name other other >/dev/null 2>&1 &
  other_pid=$!
  other_window=$(wait_window '^other$') && activate "$other_window"
  sleep 0.3
  wmctrl -c Form1
  check_box "another program active on monitor $other" "$monitor" Escape
  kill "$other_pid" 2>/dev/null; wait "$other_pid" 2>/dev/null

  activate "$main"
  sleep 0.3
  xdotool type --delay 20 abc
  key Return
  check_box "the error box, the program on monitor $monitor" "$monitor" Return
done

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
finish
