#!/usr/bin/env bash
# Started where there is no display and no platform is named, the program
# says so in one line on standard error and exits with code 1, before the
# toolkit prints anything.
# Usage: no_display.sh PROGRAM
set -u
program=$1
. "$(dirname "$0")/../support/checks.sh"

expected="$(basename "$program"): no display (DISPLAY and WAYLAND_DISPLAY are unset): start it in a desktop session, or name a platform in QT_QPA_PLATFORM"
# Each case: its name, then the display variables it sets (an empty one counts as unset).
while IFS='|' read -r name variables; do
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $variables "$program" 2>&1 </dev/null)
  code=$?
  expect_eq "$name: exit code" "$code" 1
  expect_eq "$name: the one line" "$output" "$expected"
done <<'CASES'
none set|
empty ones|DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
CASES
finish
