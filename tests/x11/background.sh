#!/usr/bin/env bash
# The X background of the program's windows, which the X server paints as it
# maps a window and wherever it is exposed before the program draws: the
# window's own window colour, as the program draws it, for the main window,
# the error box and the confirmation box (run it through scripts/x11-session.sh).
# The program is stopped while a background is looked at, so that what is
# seen is the server's painting alone.
# Usage: background.sh PROGRAM BACKGROUND-PROBE
set -u
program=$1
probe=$2
title=$(basename "$program")
app_pid=
. "$(dirname "$0")/../support/checks.sh"

# what, the window's title, what opens it: a text that is not a number in
# the first edit box, then a close request over the error box
cases=(
  "the main window|Form1|true"
  "the error box|$title|xdotool type --delay 20 abc && key Return"
  "the confirmation box|Confirm|wm_close Form1"
)
"$program" >/dev/null 2>&1 &
app_pid=$!
for case in "${cases[@]}"; do
  IFS='|' read -r what name opens <<<"$case"
  eval "$opens"
  if window=$(wait_window "^$name\$"); then
    # Activated, so that the program has drawn the whole window.
    activate "$window"
    eventually wm_lists "$name"
    kill -STOP "$app_pid"
    colours=$("$probe" "$window")
    kill -CONT "$app_pid"
    drawn=$(sed -n 's/^drawn //p' <<<"$colours")
    expect_eq "$what: its X background is the colour it draws" "$(sed -n 's/^background //p' <<<"$colours")" \
      "${drawn:-(none drawn)}"
  else
    fail "$what: the window $name appears"
  fi
done
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
finish
