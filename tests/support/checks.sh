# Sourced by the shell tests: the checks and their totals, bounded waits for
# windows, properties and the program's end, and key strokes.

passed=0
failed=0
# How long a wait may take, in tenths of a second: 60 s, a bound against a
# hang only. Each wait ends as soon as what it waits for has happened.
patience=600

pass() { passed=$((passed + 1)); echo "PASS   : $1"; }
fail() { failed=$((failed + 1)); echo "FAIL!  : $1${2:+ ($2)}"; }
expect_eq() { if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "got '$2', expected '$3'"; fi; }
# Passes when the shell command given as text succeeds.
check() { if eval "$2"; then pass "$1"; else fail "$1"; fi; }

# Prints the totals; true when every check passed.
finish() {
  echo "Totals: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# True once a command succeeds, tried every tenth of a second.
eventually() {
  for _ in $(seq "$patience"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The window manager's close of the window titled $1 (as its close box does),
# once the window manager lists the window among its clients; wmctrl finds
# the window in that list.
wm_close() {
  eventually wm_lists "$1" && wmctrl -c "$1"
}
wm_lists() { wmctrl -l 2>/dev/null | grep -q " $1\$"; }

# Prints the id of the first visible window whose name matches, within the
# tenths of a second given (the patience by default); false if none appears.
wait_window() {
  local id
  for _ in $(seq "${2:-$patience}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# True once no visible window's name matches.
window_gone() {
  for _ in $(seq "$patience"); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Prints a window's property (xprop's text after the "="), once the window
# manager or the program has set it; false if it stays unset.
window_property() {
  local value
  for _ in $(seq "$patience"); do
    value=$(xprop -id "$1" "$2" 2>/dev/null)
    [[ $value == *=* ]] && { echo "${value#*= }"; return 0; }
    sleep 0.1
  done
  return 1
}

# A window's outer place and size, "X,Y WIDTHxHEIGHT": its client area from
# xwininfo, grown by the frame extents that the window manager tells.
outer_geometry() {
  local id=$1 info x y width height extents l r t b
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(window_property "$id" _NET_FRAME_EXTENTS) || { echo "no frame extents"; return; }
  read -r l r t b <<<"${extents//,/}"
  echo "$((x - l)),$((y - t)) $((width + l + r))x$((height + t + b))"
}

# Prints the output of a command once it reads as expected, or its last
# output: for what the program or the window manager sets a moment later.
#   settled EXPECTED COMMAND [ARGUMENT...]
settled() {
  local expected=$1 value
  shift
  for _ in $(seq "$patience"); do
    value=$("$@")
    [ "$value" = "$expected" ] && break
    sleep 0.1
  done
  echo "$value"
}

# True while the window is the active one.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Activates a window and waits until it is active, 10 s at most: a window
# manager may refuse, and xdotool's own wait has no end.
activate() { timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1; }

# Key strokes to the focused window, then a moment for the program to answer.
key() { xdotool key --clearmodifiers --delay 30 "$@"; sleep 0.3; }

# True while the program app_pid runs (a zombie has ended).
running() { kill -0 "$app_pid" 2>/dev/null && [ "$(ps -o stat= -p "$app_pid" | cut -c1)" != Z ]; }

# Sets code to the exit code of the program app_pid, or to "running" if it
# has not ended. It must run in the program's parent shell.
await_exit() {
  code=running
  for _ in $(seq "$patience"); do
    running || { wait "$app_pid"; code=$?; return; }
    sleep 0.1
  done
}

# The tests' stand-in window manager, $stand_in, started with the options
# given and reporting what it sees to $runtime/reports; ready once it has
# set _NET_SUPPORTING_WM_CHECK, which it sets last.
start_window_manager() {
  "$stand_in" --report "$@" >"$runtime/reports" &
  wm_pid=$!
  eventually eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
stop_window_manager() { kill "$wm_pid"; wait "$wm_pid"; }
# The stand-in's first report of a mapped window: "map WINDOW-ID TIME DESKTOP".
first_map() { eventually grep -q '^map ' "$runtime/reports" && grep -m1 '^map ' "$runtime/reports"; }
# What the stand-in has seen of window $1 so far, in order: "ask extents map", say.
reports_of() { awk -v window="$1" '$2 == window { print $1 }' "$runtime/reports" | paste -sd' '; }
