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
read -r -a monitors <<<"$X11_MONITORS"

# The monitor's fields: monitor_field INDEX width|height|x|y
monitor_field() {
  local width height x y
  IFS='x+' read -r width height x y <<<"${monitors[$1]}"
  case $2 in width) echo "$width" ;; height) echo "$height" ;; x) echo "$x" ;; y) echo "$y" ;; esac
}

# Whether the frame of window $1 is centred on monitor $2 within a pixel
# (there is no panel: the work area is the monitor).
centred_on() {
  local geometry x y width height
  geometry=$(outer_geometry "$1")
  IFS=', x' read -r x y width height <<<"$geometry"
  local dx=$((2 * x + width - 2 * $(monitor_field "$2" x) - $(monitor_field "$2" width)))
  local dy=$((2 * y + height - 2 * $(monitor_field "$2" y) - $(monitor_field "$2" height)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "  frame $geometry on ${monitors[$2]}" >&2; return 1; }
}

# Whether the frame of window $1 lies wholly on monitor $2.
within() {
  local x y width height
  IFS=', x' read -r x y width height <<<"$(outer_geometry "$1")"
  [ "$x" -ge "$(monitor_field "$2" x)" ] && [ "$y" -ge "$(monitor_field "$2" y)" ] &&
    [ $((x + width)) -le $(($(monitor_field "$2" x) + $(monitor_field "$2" width))) ] &&
    [ $((y + height)) -le $(($(monitor_field "$2" y) + $(monitor_field "$2" height))) ]
}

# The program's dialog window (a box), within 10 s.
dialog_window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

owner_of() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }

# Checks the box that opened: owned by the main window and centred on monitor $2, then answers it with key $3.
check_box() {
  local what=$1 monitor=$2 answer=$3 box
  box=$(dialog_window) || { fail "$what: the box opens"; return; }
  sleep 0.3 # a window manager may still move a box it has just mapped
  expect_eq "$what: the box belongs to the main window" "$(owner_of "$box")" "$(printf '0x%x' "$main")"
  check "$what: the box's frame is centred on monitor $monitor" "centred_on $box $monitor"
  activate "$box"
  key "$answer"
  check "$what: the box closes" "window_gone_id $box"
}
window_gone_id() { for _ in $(seq 50); do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0; sleep 0.1; done; return 1; }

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
