#!/usr/bin/env bash
# Runs a command in a private X session: Xvfb on a free display with a window
# manager, and no session bus for the command; or Xorg with the dummy video
# driver where X11_MONITORS names monitors (scripts/xorg-monitors.sh). The
# window manager is openbox, or fluxbox, xfwm4 or twm when X11_WINDOW_MANAGER
# names it; "none" starts none, for a command that starts its own.
# Everything started here is stopped when the command ends: the session runs
# in a process group of its own, and whatever is left in it at the end (what
# a session bus started on request, say) is ended too.
set -euo pipefail
if [ -z "${X11_SESSION_GROUP:-}" ]; then
  X11_SESSION_GROUP=$$ exec setsid --wait "$0" "$@"
fi
unset X11_SESSION_GROUP

runtime=$(mktemp -d)
# Ends a process and waits for it; one that has not ended a second after
# SIGTERM is killed (fluxbox at times keeps SIGTERM blocked). The killer ends
# its own sleep when it is stopped, so that no sleep outlives the session.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  (
    trap 'kill $! 2>/dev/null; exit' TERM
    sleep 1 &
    wait $!
    kill -KILL "$1" 2>/dev/null
  ) &
  local killer=$!
  wait "$1" 2>/dev/null || true
  kill "$killer" 2>/dev/null || true
  wait "$killer" 2>/dev/null || true
}
# Sets left to the other live processes of this session's process group,
# read from /proc without starting a process that would be one of them.
group_left() {
  local stat line fields
  left=()
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    read -r -a fields <<<"${line##*) }" # state, parent, process group
    [ "${fields[2]}" = "$$" ] && [ "${fields[0]}" != Z ] && [ "${stat//[^0-9]/}" != "$$" ] && left+=("${stat//[^0-9]/}")
  done
  return 0
}
stop_group() {
  group_left
  [ ${#left[@]} -eq 0 ] && return
  kill "${left[@]}" 2>/dev/null || true
  for _ in $(seq 50); do
    group_left
    [ ${#left[@]} -eq 0 ] && return
    sleep 0.1
  done
  kill -KILL "${left[@]}" 2>/dev/null || true
}
cleanup() {
  [ -n "${wm_pid:-}" ] && stop_process "$wm_pid"
  [ -n "${x_pid:-}" ] && stop_process "$x_pid"
  stop_group
  rm -rf "$runtime"
}
trap cleanup EXIT

if [ -n "${X11_MONITORS:-}" ]; then
  . "$(dirname "$0")/xorg-monitors.sh"
  xorg_dummy_start
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -dpi 96 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
  x_pid=$!
  for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
  [ -s "$runtime/display" ] || { echo "Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$runtime/display")"
fi
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$runtime"
unset SESSION_MANAGER

case "${X11_WINDOW_MANAGER:-openbox}" in
  openbox) window_manager=(openbox --sm-disable) ;;
  # fluxbox with its own background left alone: setting the wallpaper fails
  # here, and fluxbox then opens a message that takes the focus.
  fluxbox) mkdir -p "$runtime/.fluxbox" && echo "background: none" >"$runtime/.fluxbox/overlay"
    window_manager=(fluxbox) ;;
  # xfwm4 needs a session bus of its own, the tests' private one; the X
  # server has no compositing.
  xfwm4) window_manager=(dbus-run-session --config-file="$(dirname "$0")/../tests/support/session-bus/session.conf"
    -- xfwm4 --compositor=off) ;;
  # twm knows no EWMH (no desktops, no frame told); it is ready once it has
  # set its colours on the root.
  twm) window_manager=(twm) ready=_MIT_PRIORITY_COLORS ;;
  none) window_manager=() ;;
  *) echo "unknown window manager: $X11_WINDOW_MANAGER" >&2; exit 2 ;;
esac
if [ ${#window_manager[@]} -gt 0 ]; then
  HOME="$runtime" "${window_manager[@]}" >"$runtime/window-manager.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root "${ready:-_NET_SUPPORTING_WM_CHECK}" 2>/dev/null | grep -q "^[A-Z_]*(" && break
    sleep 0.1
  done
fi

"$@"
