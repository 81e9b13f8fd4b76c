#!/usr/bin/env bash
# What a window manager tells of the frame is checked before it is used (run
# it through scripts/x11-session.sh with X11_WINDOW_MANAGER=none): under the
# tests' stand-in window manager, which maps windows unframed unless told
# otherwise, a fitting answer before mapping keeps the window off the hidden
# desktop and gives its outer size from the first frame, even where the
# program is held up past its wait when the answer comes; an answer that does
# not fit the screen, the window or the count of four is no answer, and the
# window stays on the screen at its designed place and size, as does the
# confirmation box. A window manager that does not list the request is not
# asked. One that frames the window on the hidden desktop and tells the frame
# later has the window back on the current desktop only once it has told it.
# Usage: frame_answers.sh STAND-IN-WINDOW-MANAGER PROGRAM CLOSE-REQUEST-TOOL
set -u
stand_in=$1
program=$2
close_request=$3
runtime=$(mktemp -d)
app_pid=
wm_pid=
. "$(dirname "$0")/../support/checks.sh"

# The client area's place and size, "X,Y WIDTHxHEIGHT" (the stand-in draws no frame).
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info"),$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# Whether the client area of window $1 lies wholly on the 1280 × 1024 screen.
on_screen() {
  local x y width height
  IFS=', x' read -r x y width height <<<"$(client_geometry "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1280 ] && [ $((y + height)) -le 1024 ]
}

# what, the stand-in's options, the desktop the window is mapped on ("none": where it is seen), what the
# stand-in sees of the window in order (ask: the frame is asked; extents: it writes the window's frame extents;
# desktop: the window asks for the current desktop), its client area in the end
cases=(
  "a fitting answer|--desktops 2 --answer 1,1,20,5|none|ask extents map|294,241 375x382"
  "a fitting answer to a program held up past its wait|--desktops 2 --answer 1,1,20,5 --answer-late 200|none|ask extents map|294,241 375x382"
  "extents beyond the screen|--desktops 2 --answer 0x7FFFFFFF,0x7FFFFFFF,0x7FFFFFFF,0x7FFFFFFF|1|ask extents map desktop|293,221 377x407"
  "extents of -1 without desktops|--answer 0xFFFFFFFF,0xFFFFFFFF,0xFFFFFFFF,0xFFFFFFFF|none|ask extents map|293,221 377x407"
  "extents wider than the window|--answer 300,300,20,5|none|ask extents map|293,221 377x407"
  "16000 values|--answer 1,1,20,5 --answer-count 16000|none|ask extents map|293,221 377x407"
  "the request not listed|--desktops 2 --no-frame-request|1|map desktop|293,221 377x407"
  "a frame told late, after framing|--desktops 2 --reparent 1,1,20,5 --tell-late 200|1|ask map extents desktop|294,241 375x382"
)
for case in "${cases[@]}"; do
  IFS='|' read -r what options at_map reports client <<<"$case"
  read -r -a options <<<"$options"
  start_window_manager "${options[@]}" || { fail "$what: the stand-in starts"; continue; }
  "$program" >"$runtime/log" 2>&1 &
  app_pid=$!
  if map=$(first_map); then
    read -r _ window _ desktop <<<"$map"
    expect_eq "$what: the window is mapped on desktop" "$desktop" "$at_map"
    expect_eq "$what: the stand-in sees" "$(settled "$reports" reports_of "$window")" "$reports"
    expect_eq "$what: the window's client area" "$(settled "$client" client_geometry "$window")" "$client"
    "$close_request" "$window"
    if box=$(wait_window '^Confirm$'); then
      check "$what: the confirmation box is on the screen" "eventually on_screen $box"
    else
      fail "$what: the confirmation box opens"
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
