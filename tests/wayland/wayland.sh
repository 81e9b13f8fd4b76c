#!/usr/bin/env bash
# The program on a Wayland desktop: weston's headless compositor with its
# Xwayland server, started here with a private runtime directory and stopped
# at the end. With an X display the program takes the X11 platform; without
# one it runs natively on Wayland. Every wait is bounded.
set -u
program=$1
closing=$(dirname "$0")/closing.py
session_bus_config=$(dirname "$0")/../support/session-bus/session.conf
. "$(dirname "$0")/../support/checks.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
  [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM SESSION_MANAGER
# weston 14 fails to start its Xwayland (and then crashes) where the X
# sockets' directory does not exist yet, as on a machine that has run no X
# server since it booted.
[ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --socket=wayland-test --xwayland --idle-time=0 \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq "$patience"); do grep -q "xserver listening on display" "$runtime/weston.log" 2>/dev/null && break; sleep 0.1; done
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log")
[ -n "$x_display" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-test

# Starts the program with the environment given; the log takes its standard error.
start() {
  env "$@" "$program" 2>"$runtime/program.log" &
  app_pid=$!
}

# Sends SIGTERM and checks the exit code.
stop() {
  kill -TERM "$app_pid"
  wait "$app_pid"
  expect_eq "$1: SIGTERM ends it with exit code 0" "$?" 0
}

# True once the program's log has a line that matches.
logged() {
  for _ in $(seq "$patience"); do
    grep -q "$1" "$runtime/program.log" && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The outer place that a window asks for in its size hints: the place itself
# with north-west gravity; with static gravity, its client area's place less
# the frame that the window manager tells, where it tells one. (weston
# chooses the place of the frame itself: its Xwayland maps every frame at
# 0,0 first.)
requested_outer_place() {
  local hints x y extents l=0 r t=0 b
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  IFS=', ' read -r x y <<<"$(sed -n 's/.*specified location: *//p' <<<"$hints")"
  if [[ $hints == *"window gravity: Static"* ]] && tells_frames; then
    extents=$(window_property "$1" _NET_FRAME_EXTENTS) || return
    read -r l r t b <<<"${extents//,/}"
  fi
  echo "$((x - l)),$((y - t))"
}
tells_frames() { xprop -root _NET_SUPPORTED | grep -q _NET_FRAME_EXTENTS; }

client_size() { xwininfo -id "$1" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x; }
outer_size() { local geometry; geometry=$(outer_geometry "$1"); echo "${geometry#* }"; }

test_xwayland() {
  start DISPLAY="$x_display" XDG_SESSION_TYPE=wayland
  local id
  id=$(DISPLAY=$x_display wait_window '^Form1$')
  [ -n "$id" ] && pass "with Xwayland the window is an X window" || fail "with Xwayland the window is an X window"
  if [ -n "$id" ]; then
    expect_eq "with Xwayland it asks for its designed place" \
      "$(DISPLAY=$x_display settled 293,221 requested_outer_place "$id")" "293,221"
    # weston tells the frame from version 14 on; it places the frame itself.
    # Before, its frame window holds a shadow that does not show, so the
    # frame is not known, and the client area has the designed size.
    if DISPLAY=$x_display tells_frames; then
      expect_eq "with Xwayland its outer size is the designed one" \
        "$(DISPLAY=$x_display settled 377x407 outer_size "$id")" "377x407"
    else
      expect_eq "with Xwayland and no frame told, its client area has the designed size" \
        "$(DISPLAY=$x_display settled 377x407 client_size "$id")" "377x407"
    fi
  fi
  stop "with Xwayland"
}

# The Wayland client's requests and events in the log (WAYLAND_DEBUG); an
# object reads name@id up to libwayland 1.22 and name#id from 1.23 on.
shows_natively() {
  logged 'xdg_toplevel[@#][0-9]*\.set_title("Form1")' && logged 'wl_surface[@#][0-9]*\.attach(wl_buffer' &&
    pass "$1: the window shows natively on Wayland" || fail "$1: the window shows natively on Wayland"
}

test_native() {
  start WAYLAND_DEBUG=client
  shows_natively "without an X display"
  stop "natively on Wayland"

  start WAYLAND_DEBUG=client DISPLAY=:65000
  shows_natively "with an unreachable X display"
  stop "with an unreachable X display"

  start WAYLAND_DEBUG=client DISPLAY="$x_display" QT_QPA_PLATFORM=wayland
  shows_natively "the platform the user names"
  stop "on the platform the user names"
}

# Buttons and boxes through the accessibility bus of a private session bus:
# the compositor has no input devices to drive.
test_native_closing() {
  dbus-run-session --config-file="$session_bus_config" -- /usr/bin/python3 "$closing" "$program" 2>"$runtime/closing.log" &&
    pass "natively on Wayland: the closing and the boxes" ||
    fail "natively on Wayland: the closing and the boxes" "$(tail -3 "$runtime/closing.log")"
}

test_xwayland
test_native
test_native_closing

finish
