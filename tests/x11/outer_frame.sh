#!/usr/bin/env bash
# The window's outer place and size where the window manager neither answers
# the frame request nor offers desktops (twm; run it through
# scripts/x11-session.sh): once framed, the window is fitted to 377 × 407
# outer at (293, 221). The frame is measured from the window tree, since such
# a window manager tells no _NET_FRAME_EXTENTS.
# Usage: outer_frame.sh PROGRAM
set -u
program=$1
app_pid=
. "$(dirname "$0")/../support/checks.sh"

# The outer place and size, "X,Y WIDTHxHEIGHT", of the frame around a
# window: the child of the root that holds it, with its border (xwininfo's
# upper-left corner is already the border's).
frame_geometry() {
  local window=$1 tree info border x y width height
  while tree=$(xwininfo -children -id "$window" 2>/dev/null) &&
    ! grep -q 'Parent window id: .*(the root window)' <<<"$tree"; do
    window=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
  done
  info=$(xwininfo -id "$window")
  field() { sed -n "s/.*$1: *//p" <<<"$info"; }
  border=$(field "Border width") x=$(field "Absolute upper-left X") y=$(field "Absolute upper-left Y")
  width=$(field Width) height=$(field Height)
  echo "$x,$y $((width + 2 * border))x$((height + 2 * border))"
}

"$program" >/dev/null 2>&1 &
app_pid=$!
if window=$(wait_window '^Form1$'); then
  expect_eq "the framed window ends at its designed outer place and size" \
    "$(settled "293,221 377x407" frame_geometry "$window")" "293,221 377x407"
else
  fail "the window Form1 appears"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null
finish
