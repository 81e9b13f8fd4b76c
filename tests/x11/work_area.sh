#!/usr/bin/env bash
# The confirmation box on a desktop with a panel: a 200 px dock along the
# bottom leaves openbox a work area of 1280 × 824, and the box's frame is
# centred on it, within a pixel (run it through scripts/x11-session.sh).
# Usage: work_area.sh PROGRAM DOCK
set -u
program=$1
dock=$2
app_pid=
. "$(dirname "$0")/../support/checks.sh"

# The first desktop's work area, "X, Y, WIDTH, HEIGHT".
work_area() { xprop -root _NET_WORKAREA | sed 's/^[^=]*= *//' | cut -d, -f1-4; }

# Prints the output of a command once it reads as expected, within the
# seconds given, or its last output; bounded in time, since each try takes
# long on a busy machine.  settled_within SECONDS EXPECTED COMMAND [ARGUMENT...]
settled_within() {
  local until=$((SECONDS + $1)) expected=$2 value
  shift 2
  while value=$("$@"); [ "$value" != "$expected" ] && [ "$SECONDS" -lt "$until" ]; do sleep 0.1; done
  echo "$value"
}

# How far the centre of a window's frame is from the work area's, in
# pixels, "DX,DY"; "centred" within a pixel.
off_centre() {
  local outer x y size width height dx dy
  outer=$(outer_geometry "$1")
  [[ $outer =~ ^-?[0-9]+,-?[0-9]+\ [0-9]+x[0-9]+$ ]] || { echo "$outer"; return; }
  read -r x y size <<<"${outer/,/ }"
  width=${size%x*} height=${size#*x}
  dx=$((2 * x + width - 1280)) dy=$((2 * y + height - 824))
  if [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; then echo centred; else awk "BEGIN { printf \"%g,%g\n\", $dx / 2, $dy / 2 }"; fi
}

"$dock" 200 &
dock_pid=$!
# A busy machine's window manager may take long to take the dock on.
expect_eq "the dock leaves a work area of 1280 × 824" "$(settled_within 30 "0, 0, 1280, 824" work_area)" \
  "0, 0, 1280, 824"

"$program" >/dev/null 2>&1 &
app_pid=$!
if wait_window '^Form1$' >/dev/null && wm_close Form1 && box=$(wait_window '^Confirm$'); then
  expect_eq "the confirmation box's frame is centred on the work area" "$(settled_within 5 centred off_centre "$box")" \
    centred
else
  fail "the confirmation box appears"
fi
kill "$app_pid" "$dock_pid"
wait "$app_pid" "$dock_pid" 2>/dev/null
finish
