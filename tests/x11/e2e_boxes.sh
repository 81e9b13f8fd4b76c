#!/usr/bin/env bash
# Other X clients and the main window while a box is showing, and the title of
# the error box (run it through scripts/x11-session.sh): a close request over
# the error box asks its own question, and asks again after a Cancel; the main
# window destroyed ends the program; an executable whose name begins with a
# dot has an empty title.
# Usage: e2e_boxes.sh PROGRAM CLOSE-REQUEST-TOOL PING-TOOL
set -u
program=$1
close_request=$2
ping=$3
title=$(basename "$program")
title=${title%%.*}
runtime=$(mktemp -d)
app_pid=
. "$(dirname "$0")/../support/checks.sh"

# The id of the program's visible window named $1, within the patience; a moment
# later, so that the window manager has made it active. (xdotool's search
# matches any of its conditions unless told --all.)
named_window() {
  local id
  for _ in $(seq "$patience"); do
    id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The program's dialog window (a box), within the patience.
dialog_window() {
  local id
  for _ in $(seq "$patience"); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
        { sleep 0.3; echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Starts the program and opens the error box with a text that is not a number.
start_with_error_box() {
  "$1" >"$runtime/log" 2>&1 &
  app_pid=$!
  main=$(named_window '^Form1$') || { fail "the window Form1 appears"; return 1; }
  activate "$main"
  sleep 0.3
  xdotool type --delay 20 abc
  key Return
  error_box=$(dialog_window) || { fail "the error box appears"; return 1; }
}

stop_program() { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }

# Whether the question box shows; the window manager may leave the focus
# where it was for a box that another client's request opened, so the user
# (here xdotool) activates it.
question_shows() {
  local box
  box=$(named_window '^Confirm$') || return 1
  activate "$box"
  sleep 0.2
}

test_close_requests_over_the_error_box() {
  start_with_error_box "$program" || return
  "$close_request" "$main"
  check "a close request over the error box asks the question" question_shows
  key Escape
  check "Esc answers that question" "window_gone '^Confirm\$'"
  check "the error box still shows" "xdotool search --all --onlyvisible --pid $app_pid --name '^$title\$' >/dev/null"
  check "and the program runs" running
  "$close_request" "$main"
  check "a second close request over the error box asks again" question_shows
  key Escape
  check "Esc answers the second question" "window_gone '^Confirm\$'"
  check "and the program still runs" running
  stop_program

  start_with_error_box "$program" || return
  wm_close Form1
  check "the window manager's close over the error box asks the question" question_shows
  key Return
  await_exit
  expect_eq "OK ends the program with exit code 0" "$code" 0
  [ "$code" = running ] && stop_program
}

# After a Cancel nothing asks again: openbox follows its close with pings
# (_NET_WM_PING, repeated while unanswered), which are no close requests but
# are answered as ever.
test_only_a_close_request_asks() {
  start_with_error_box "$program" || return
  wm_close Form1
  check "the window manager's close over the error box asks the question" question_shows
  key Escape
  check "Esc answers that question" "window_gone '^Confirm\$'"
  check "no question comes back in the next 3 s" "! wait_window '^Confirm\$' 30 >/dev/null"
  expect_eq "a bare ping over the error box is answered" "$("$ping" "$main")" pong
  check "and asks nothing" "! wait_window '^Confirm\$' 10 >/dev/null"
  check "the program runs on" running
  stop_program
}

# The error box closed through the window manager, as its close box, a
# pager or Alt+F4 on it do: it closes like its OK, and asks nothing.
test_close_requests_for_the_error_box() {
  local road
  for road in "wmctrl -c" "Alt+F4"; do
    start_with_error_box "$program" || return
    case $road in
      "wmctrl -c") eventually wm_lists "$title" && wmctrl -i -c "$error_box" ;;
      Alt+F4) activate "$error_box" && key alt+F4 ;;
    esac
    check "$road on the error box closes it" "window_gone '^$title\$'"
    check "$road on the error box asks nothing" "! wait_window '^Confirm\$' 10 >/dev/null"
    check "$road on the error box: the window stays" "wait_window '^Form1\$' >/dev/null"
    check "$road on the error box: the program runs on" running
    stop_program
  done
}

test_main_window_destroyed() {
  start_with_error_box "$program" || return
  key Return
  check "(the error box is answered first)" "window_gone '^$title\$'"
  xdotool windowclose "$main" 2>/dev/null
  await_exit
  expect_eq "the main window destroyed by another client: exit code 0" "$code" 0
  [ "$code" = running ] && stop_program
  start_with_error_box "$program" || return
  xdotool windowclose "$main" 2>/dev/null
  await_exit
  expect_eq "destroyed while the error box shows: exit code 0" "$code" 0
  [ "$code" = running ] && stop_program
}

test_title_of_a_dot_name() {
  cp "$program" "$runtime/.hidden"
  start_with_error_box "$runtime/.hidden" || return
  expect_eq "the error box of .hidden has the empty title" \
    "$(xprop -id "$error_box" -notype _NET_WM_NAME WM_NAME | sed 's/^[^=]*= *//' | tr -d '\n')" ""
  stop_program
}

test_close_requests_over_the_error_box
test_only_a_close_request_asks
test_close_requests_for_the_error_box
test_main_window_destroyed
test_title_of_a_dot_name

[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
rm -rf "$runtime"
finish
