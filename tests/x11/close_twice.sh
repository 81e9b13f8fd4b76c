#!/usr/bin/env bash
# Two close requests in a row on the main window, by each road a user or
# another program takes (run it through scripts/x11-session.sh, under
# openbox): each asks in a confirmation box of its own, the second over the
# first; the program ends only after an OK that answers a request, and
# Cancel on every box leaves it running with each edit box as it was.
# Usage: close_twice.sh PROGRAM CLOSE-REQUEST-TOOL PING-TOOL
set -u
program=$1
close_request=$2
ping=$3
app_pid=
. "$(dirname "$0")/../support/checks.sh"

# Enter in the result box shows the error box, for the required head is no
# number, and changes no text.
texts="250|50|4x|abc"

# The main window's client area's corner, "X Y".
client_corner() { xwininfo -id "$main" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' '; }

# Clicks a point of the main window's client area.
click_at() {
  local x y
  read -r x y <<<"$(client_corner)"
  xdotool mousemove --sync $((x + $1)) $((y + $2)) click 1
}

# Clicks openbox's close box on the main window's frame, as often as told:
# its theme puts the button 11 pixels in from the frame's right edge, 10
# down from its top.
click_close_box() {
  local x y width height
  IFS=', x' read -r x y width height <<<"$(outer_geometry "$main")"
  xdotool mousemove --sync $((x + width - 11)) $((y + 10)) click --repeat "${1:-1}" --delay 120 1
}

stop_program() { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }

# The program has handled every event sent before: the ping's answer comes after them.
round_trip() { [ "$("$ping" "$main")" = pong ]; }

start_program() {
  "$program" >/dev/null 2>&1 &
  app_pid=$!
  main=$(wait_window '^Form1$') || { fail "the window Form1 appears"; return 1; }
  activate "$main"
  local text
  IFS='|' read -r -a text <<<"$texts"
  xdotool type --delay 20 "${text[0]}"
  for text in "${text[@]:1}"; do xdotool key Tab type --delay 20 "$text"; done
  round_trip
}

# The confirmation boxes showing, bottom to top, in the window manager's stacking order.
confirmation_boxes() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,//g'); do
    [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed 's/.*= //')" = '"Confirm"' ] && echo "$id"
  done
}
box_count() { confirmation_boxes | wc -l; }
# The count of boxes once it is $1, or once the program has ended.
boxes_settle() {
  local wanted=$1
  eventually eval '[ "$(box_count)" -eq $wanted ] || ! running'
  box_count
}
top_box() { confirmation_boxes | tail -1; }

# Answers the top box with a key; true once it has gone.
answer_top() {
  local box
  box=$(top_box)
  [ -n "$box" ] && activate "$box" && xdotool key --clearmodifiers "$1" &&
    eventually eval "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
}

# The texts of the four edit boxes, "|" between them: each copied to the
# clipboard from the focused box once the previous one has arrived.
edit_texts() {
  local all=() copied
  click_at 230 66 # into the original diameter's edit box
  for _ in 1 2 3 4; do
    printf unread | xclip -selection clipboard
    xdotool key ctrl+a ctrl+c
    copied=$(settled_not unread xclip -o -selection clipboard)
    all+=("$copied")
    xdotool key Tab
  done
  local IFS='|'
  echo "${all[*]}"
}
# Prints a command's output once it differs from $1, or its last output.
settled_not() {
  local old=$1 value
  shift
  for _ in $(seq "$patience"); do
    value=$("$@" 2>/dev/null)
    [ "$value" != "$old" ] && break
    sleep 0.1
  done
  echo "$value"
}

# The error box, opened by Enter.
error_box() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$(basename "$program")\$" 2>/dev/null; }

# what | the first request | the second request, once the first box shows ("" : at once, in the first)
roads=(
  "over the error box, WM_DELETE_WINDOW twice|xdotool key Return; eventually error_box >/dev/null; \"\$close_request\" \$main; \"\$close_request\" \$main|"
  "the close box clicked twice|click_close_box 2|"
  "the close box, then again over the box|click_close_box|click_close_box"
  "_NET_CLOSE_WINDOW twice|wmctrl -i -c \$main; wmctrl -i -c \$main|"
  "WM_DELETE_WINDOW twice|\"\$close_request\" \$main; \"\$close_request\" \$main|"
  "退出, then the close box|click_at 172 348|click_close_box"
)

for road in "${roads[@]}"; do
  IFS='|' read -r what first second <<<"$road"
  for last_answer in Escape Return; do
    start_program || { stop_program; continue; }
    eval "$first"
    if [ -n "$second" ]; then
      eventually eval '[ "$(box_count)" -ge 1 ]' && eval "$second"
    fi
    expect_eq "$what: a box for each request" "$(boxes_settle 2)" 2
    running || { fail "$what: the program waits for the answers" "it ended with exit code $(wait "$app_pid"; echo $?)"; continue; }
    answer_top Escape
    round_trip
    check "$what: Cancel on the top box leaves the program running" running
    expect_eq "$what: and the first box showing" "$(box_count)" 1
    answer_top "$last_answer"
    if [ "$last_answer" = Return ]; then
      await_exit
      expect_eq "$what: OK on the first box ends the program with exit code 0" "$code" 0
    else
      round_trip
      check "$what: Cancel on both leaves the program running" running
      if box=$(error_box); then
        activate "$box" && xdotool key Return
        check "$what: the error box is answered last" "eventually eval '! error_box >/dev/null'"
      fi
      expect_eq "$what: with every edit box as it was" "$(edit_texts)" "$texts"
    fi
    stop_program
  done
done

# Alt+F4 repeated: openbox sends each press to the window that has the focus
# then, the main window (a request) or a box (its Cancel); whatever boxes
# are left, no press is an OK.
start_program
xdotool key --delay 40 --repeat 4 alt+F4
round_trip
while [ "$(box_count)" -gt 0 ] && answer_top Escape; do round_trip; done
check "Alt+F4 repeated, every box cancelled: the program runs" running
expect_eq "Alt+F4 repeated: every edit box as it was" "$(edit_texts)" "$texts"
stop_program

finish
