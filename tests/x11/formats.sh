#!/usr/bin/env bash
# The decimal symbol follows the desktop's Formats setting while the program
# runs, at the next calculation: GNOME's region, set with gsettings through
# dconf, also where the toolkit's event loop leaves GLib's main context alone
# (QT_NO_GLIB=1); KDE Plasma's plasma-localerc, written and renamed as Plasma
# saves it; whichever of the two changed last; a setting found at the start;
# and LC_ALL, which wins over both. Where the desktop has no such setting the
# program prints nothing and writes nothing. Run it through
# scripts/x11-session.sh inside dbus-run-session, whose bus starts dconf on
# request; every setting lives in a scratch folder.
# Usage: formats.sh PROGRAM
set -u
program=$1
title=$(basename "$program")
title=${title%%.*}
runtime=$(mktemp -d)
app_pid=
. "$(dirname "$0")/../support/checks.sh"

stop_program() {
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }
  app_pid=
}
cleanup() {
  stop_program
  rm -rf "$runtime"
}
trap cleanup EXIT

export HOME=$runtime/home XDG_CONFIG_HOME=$runtime/config
unset LC_ALL LC_NUMERIC
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$runtime/empty"
# The same for dconf, which the bus starts on request.
dbus-update-activation-environment HOME XDG_CONFIG_HOME || { echo "no session bus" >&2; exit 1; }

gnome_region() { gsettings set org.gnome.system.locale region "$1"; }
# The lines given as plasma-localerc: a new file renamed over the old one.
plasma_formats() {
  printf '%s\n' "$@" >"$XDG_CONFIG_HOME/plasma-localerc.new"
  mv "$XDG_CONFIG_HOME/plasma-localerc.new" "$XDG_CONFIG_HOME/plasma-localerc"
}

# Starts the program with the variables given (NAME=VALUE), its output kept,
# and types 250 and 50; the focus is then in the required head's box. Its
# LANG is C.UTF-8, which every C library here has: with a locale that the C
# library lacks, the toolkit says so on standard error.
start_program() {
  env --default-signal=INT LANG=C.UTF-8 "$@" "$program" >"$runtime/output" 2>&1 &
  app_pid=$!
  main=$(wait_window '^Form1$') || { fail "the window Form1 appears"; return 1; }
  activate "$main"
  sleep 0.3
  type_text 250; key Tab; type_text 50; key Tab
}

type_text() { xdotool type --delay 20 "$1"; sleep 0.1; }

# The result box's text after a calculation with the required head given,
# copied from the box through the clipboard; "unread" where an error box took
# the keys. xclip, which serves the clipboard until another client takes it,
# must not hold this function's output open meanwhile.
result() {
  key ctrl+a; type_text "$1"; key Return Tab
  printf 'unread' | xclip -selection clipboard >/dev/null 2>&1
  key ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null
  key shift+Tab
}

# True when a calculation with the required head given ends in the error
# box, which is then answered.
error_box_for() {
  key ctrl+a; type_text "$1"; key Return
  wait_window "^$title\$" >/dev/null || return 1
  key Return
  window_gone "^$title\$"
}

# True once 250, 50 and 40 give their result with the symbol given: the
# program hears a change a moment after it is made. 20 tries, half a minute.
writes_with() {
  for _ in $(seq 20); do
    [ "$(result 40)" = "228${1}005664717947" ] && return 0
  done
  return 1
}

test_nothing_said_nothing_written() {
  local condition variables files
  for condition in "dconf on the bus, no region set:" "no session bus:DBUS_SESSION_BUS_ADDRESS=disabled:" \
    "no dconf backend:GIO_MODULE_DIR=$runtime/empty" "no GNOME schemas:XDG_DATA_DIRS=$runtime/empty"; do
    read -r -a variables <<<"${condition#*:}"
    files=$(find "$HOME" "$XDG_CONFIG_HOME" | sort)
    start_program "${variables[@]}" || return
    expect_eq "${condition%%:*}: 250, 50, 40 with '.'" "$(result 40)" 228.005664717947
    stop_program
    expect_eq "${condition%%:*}: nothing printed" "$(cat "$runtime/output")" ""
    expect_eq "${condition%%:*}: nothing written" "$(find "$HOME" "$XDG_CONFIG_HOME" | sort)" "$files"
  done
}

# $1 names the case; the rest are the program's variables.
test_gnome() {
  local case=$1
  shift
  start_program "$@" || return
  check "$case: with the environment's '.', 40,5 is no number" "error_box_for 40,5"
  gnome_region de_DE.UTF-8
  check "$case: GNOME's region de_DE.UTF-8 is heard" "writes_with ,"
  expect_eq "$case: then 250, 50, 40,5 give" "$(result 40,5)" "229,1666665925"
  check "$case: and 40.5 is no number" "error_box_for 40.5"
  gnome_region ''
  check "$case: the region set back to '' gives '.' again" "writes_with ."
  expect_eq "$case: then 250, 50, 40.5 give" "$(result 40.5)" "229.1666665925"
  stop_program
}

test_plasma_and_the_latest_setting() {
  start_program || return
  plasma_formats '[Formats]' 'LANG=en_US.UTF-8' 'LC_NUMERIC=de_DE.UTF-8'
  check "Plasma: LC_NUMERIC de_DE.UTF-8 is heard" "writes_with ,"
  expect_eq "Plasma: then 250, 50, 40,5 give" "$(result 40,5)" "229,1666665925"
  gnome_region en_US.UTF-8
  check "GNOME's region en_US.UTF-8, set later, wins over Plasma's" "writes_with ."
  plasma_formats '[Formats]' 'LANG=en_US.UTF-8' 'LC_NUMERIC=fr_FR.UTF-8'
  check "Plasma's fr_FR.UTF-8, set later still, wins over GNOME's" "writes_with ,"
  plasma_formats '[Formats]'
  check "Plasma's keys removed: the environment's '.' again" "writes_with ."
  stop_program
  gnome_region ''
  rm "$XDG_CONFIG_HOME/plasma-localerc"
}

test_setting_at_the_start_and_lc_all() {
  gnome_region de_DE.UTF-8
  start_program || return
  expect_eq "GNOME's region set before the start counts from the first calculation" "$(result 40)" \
    "228,005664717947"
  stop_program
  start_program LC_ALL=en_US.UTF-8 || return
  expect_eq "with LC_ALL=en_US.UTF-8 the region does not count" "$(result 40)" "228.005664717947"
  stop_program
  gnome_region ''
}

test_nothing_said_nothing_written
test_gnome "GNOME"
test_gnome "GNOME, QT_NO_GLIB=1" QT_NO_GLIB=1
test_plasma_and_the_latest_setting
test_setting_at_the_start_and_lc_all
finish
