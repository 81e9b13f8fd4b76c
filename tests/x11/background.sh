#!/usr/bin/env bash
# The main window's X background, which the X server paints as it maps the
# window and wherever it is exposed before the program draws: the form's own
# window colour, as the program draws it (run it through scripts/x11-session.sh).
# The program is stopped while the background is looked at, so that what is
# seen is the server's painting alone.
# Usage: background.sh PROGRAM BACKGROUND-PROBE
set -u
program=$1
probe=$2
app_pid=
. "$(dirname "$0")/../support/checks.sh"

"$program" >/dev/null 2>&1 &
app_pid=$!
if window=$(wait_window '^Form1$'); then
  # Activated, so that the program has drawn the whole window.
  activate "$window"
  eventually wm_lists Form1
  kill -STOP "$app_pid"
  colours=$("$probe" "$window")
  kill -CONT "$app_pid"
  drawn=$(sed -n 's/^drawn //p' <<<"$colours")
  expect_eq "the window's X background is the colour the form draws" "$(sed -n 's/^background //p' <<<"$colours")" \
    "${drawn:-(none drawn)}"
else
  fail "the window Form1 appears"
fi
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
finish
