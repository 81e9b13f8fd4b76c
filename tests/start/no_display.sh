#!/usr/bin/env bash
# Started where it cannot show its window, the program says so in one line
# on standard error and exits with code 1: with no display and no platform
# named, before the toolkit prints anything; with a display or platform that
# cannot be opened, in place of the toolkit's own lines, naming what failed
# and the variable to correct.
# Usage: no_display.sh PROGRAM
set -u
program=$1
name=$(basename "$program")
. "$(dirname "$0")/../support/checks.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
advice="start it in a desktop session, or correct"
# Each case: its name, the variables it sets (an empty one counts as unset;
# @runtime@ stands for a runtime directory without a Wayland display), and
# the line expected after the program's name.
while IFS='|' read -r case variables line; do
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR ${variables//@runtime@/$runtime} \
    "$program" 2>&1 </dev/null)
  code=$?
  expect_eq "$case: exit code" "$code" 1
  expect_eq "$case: the one line" "$output" "$name: ${line//@advice@/$advice}"
done <<'CASES'
none set||no display (DISPLAY and WAYLAND_DISPLAY are unset): start it in a desktop session, or name a platform in QT_QPA_PLATFORM
empty ones|DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=|no display (DISPLAY and WAYLAND_DISPLAY are unset): start it in a desktop session, or name a platform in QT_QPA_PLATFORM
an X display that is not there|DISPLAY=:65000|cannot open the X display ":65000" (DISPLAY): @advice@ DISPLAY
a platform that does not exist|QT_QPA_PLATFORM=foo|cannot open the platform "foo" (QT_QPA_PLATFORM): @advice@ QT_QPA_PLATFORM
a Wayland display that is not there|WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=@runtime@|cannot open the Wayland display "nowhere" (WAYLAND_DISPLAY): @advice@ WAYLAND_DISPLAY
a Wayland display without a runtime directory|WAYLAND_DISPLAY=nowhere|cannot open the Wayland display "nowhere" (WAYLAND_DISPLAY; XDG_RUNTIME_DIR is unset): @advice@ WAYLAND_DISPLAY or XDG_RUNTIME_DIR
neither display there|DISPLAY=:65000 WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=@runtime@|cannot open the X display ":65000" (DISPLAY) or the Wayland display "nowhere" (WAYLAND_DISPLAY): @advice@ DISPLAY or WAYLAND_DISPLAY
the X11 platform named, no X display|QT_QPA_PLATFORM=xcb|cannot open the X display (DISPLAY is unset): @advice@ DISPLAY
CASES
finish
