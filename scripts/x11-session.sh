#!/usr/bin/env bash
# Runs a command in a private X session: Xvfb on a free display with the
# openbox window manager, and no session bus. Everything started here is
# stopped when the command ends.
set -euo pipefail

runtime=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || { echo "Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$runtime/display")"
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$runtime"
unset SESSION_MANAGER

HOME="$runtime" openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

"$@"
