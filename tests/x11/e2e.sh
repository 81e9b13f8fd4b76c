#!/usr/bin/env bash
# Drives the built program in a real X session (run it through
# scripts/x11-session.sh) as a user would: real key strokes and window-manager
# requests from xdotool, the boxes read back through the clipboard. Every wait
# is bounded.
set -u
program=$1
title=$(basename "$program")
title=${title%%.*}
log=$(mktemp)
app_pid=
. "$(dirname "$0")/../support/checks.sh"

start_program() {
  # A background job of a script inherits SIGINT ignored, which the program
  # keeps; started from a terminal it has the default action.
  env --default-signal=INT "$program" >"$log" 2>&1 &
  app_pid=$!
  main=$(wait_window '^Form1$') || { fail "the window Form1 appears"; return 1; }
  activate "$main"
  sleep 0.3
}

stop_program() {
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
}

type_text() { xdotool type --delay 20 "$1"; sleep 0.1; }

# The text of the focused box: select all, copy, read the clipboard.
focused_text() {
  printf 'unread' | xclip -selection clipboard
  key ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null
}

test_window_and_calculation() {
  start_program || return
  expect_eq "title bar" "$(xprop -id "$main" _NET_WM_NAME | sed 's/.*= //')" '"Form1"'
  expect_eq "outer place and size" "$(outer_geometry "$main")" "293,221 377x407"

  type_text 250; key Tab; type_text 50; key Tab; type_text 40; key Return
  key Tab
  expect_eq "Enter computes into the result box" "$(focused_text)" "228.005664717947"

  key Escape
  type_text x
  expect_eq "Esc empties the boxes" "$(focused_text)" "x"

  key shift+Tab shift+Tab shift+Tab
  type_text abc; key Return
  local box
  if box=$(wait_window "^$title\$"); then
    pass "an error box titled $title appears"
    key Return
    window_gone "^$title\$" && pass "Enter answers the error box" || fail "Enter answers the error box"
    type_text 1
    key Home
    expect_eq "the focus is back in the box" "$(focused_text)" "abc1"
  else
    fail "an error box titled $title appears"
  fi

  stop_program
}

# Clicks a point of the main window's client area, with the left button or the one given.
click_at() {
  local info x y
  info=$(xwininfo -id "$main")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  xdotool mousemove --sync $((x + $1)) $((y + $2)) click "${3:-1}"
  sleep 0.3
}

confirm_box() { wait_window '^Confirm$'; }

test_closing() {
  start_program || return
  type_text 250; key Tab; type_text 50; key Tab; type_text 40; key Return

  key alt+F4
  if confirm_box >/dev/null; then pass "Alt+F4 asks the question"; else fail "Alt+F4 asks the question"; fi
  key Escape
  window_gone '^Confirm$' && pass "Esc answers Cancel" || fail "Esc answers Cancel"
  check "after Cancel the program runs" running
  key Tab
  expect_eq "after Cancel the boxes keep their texts" "$(focused_text)" "228.005664717947"

  wm_close Form1
  if confirm_box >/dev/null; then pass "the window manager's close asks the question"; else fail "the window manager's close asks the question"; fi
  key Tab Return
  window_gone '^Confirm$' && pass "Tab, Enter answers Cancel" || fail "Tab, Enter answers Cancel"

  click_at 172 348 # 退出
  if confirm_box >/dev/null; then pass "退出 asks the question"; else fail "退出 asks the question"; fi
  key Return
  await_exit; expect_eq "OK ends the program with exit code 0" "$code" 0
}

test_quit_signals() {
  start_program || return
  kill -TERM "$app_pid"
  await_exit; expect_eq "SIGTERM ends the program with exit code 0" "$code" 0

  start_program || return
  key alt+F4
  confirm_box >/dev/null
  kill -TERM "$app_pid"
  await_exit; expect_eq "SIGTERM while the question shows: exit code 0" "$code" 0

  start_program || return
  kill -INT "$app_pid"
  await_exit; expect_eq "SIGINT ends the program with exit code 0" "$code" 0
}

# The focused box's text, its line breaks shown as \n and \r.
focused_text_shown() { focused_text | sed -z 's/\r/\\r/g; s/\n/\\n/g'; }

# Texts with line breaks from another program: Ctrl+V takes the clipboard's
# up to the break, a middle click the primary selection's, and Enter
# computes with what the boxes show.
test_paste() {
  start_program || return
  printf '250\n' | xclip -selection clipboard
  key ctrl+v
  expect_eq "Ctrl+V takes the clipboard's text up to its line break" "$(focused_text_shown)" "250"
  key Tab
  type_text 50
  printf '40\r\n' | xclip -selection primary
  click_at 232 154 2 # the required head's box
  expect_eq "a middle click takes the primary selection up to its line break" "$(focused_text_shown)" "40"
  key Return Tab
  expect_eq "Enter computes with the pasted texts" "$(focused_text_shown)" "228.005664717947"
  stop_program
}

# In a session with an X display, one naming no server: one line, exit code 1.
test_no_display() {
  local stderr code
  stderr=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000 "$program" 2>&1 >/dev/null)
  code=$?
  expect_eq "no display: exit code" "$code" 1
  expect_eq "no display: one line on standard error" "$stderr" \
    "$(basename "$program"): cannot open the X display \":65000\" (DISPLAY): start it in a desktop session, or correct DISPLAY"
}

test_window_and_calculation
test_closing
test_quit_signals
test_paste
test_no_display

[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
rm -f "$log"
finish
