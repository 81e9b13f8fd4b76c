# Sourced by the tests of several monitors, after checks.sh: the monitors'
# fields as the array monitors holds them ("WIDTHxHEIGHT+X+Y", as
# X11_MONITORS gives them), where a window's frame stands on them, and the
# check of a box that the program opens (app_pid, owned by the window main).

# The monitor's fields: monitor_field INDEX width|height|x|y
monitor_field() {
  local width height x y
  IFS='x+' read -r width height x y <<<"${monitors[$1]}"
  case $2 in width) echo "$width" ;; height) echo "$height" ;; x) echo "$x" ;; y) echo "$y" ;; esac
}

# Whether the frame of window $1 is centred on monitor $2 within a pixel
# (there is no panel: the work area is the monitor).
centred_on() {
  local geometry x y width height
  geometry=$(outer_geometry "$1")
  IFS=', x' read -r x y width height <<<"$geometry"
  local dx=$((2 * x + width - 2 * $(monitor_field "$2" x) - $(monitor_field "$2" width)))
  local dy=$((2 * y + height - 2 * $(monitor_field "$2" y) - $(monitor_field "$2" height)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "  frame $geometry on ${monitors[$2]}" >&2; return 1; }
}

# Whether the frame of window $1 lies wholly on monitor $2.
within() {
  local x y width height
  IFS=', x' read -r x y width height <<<"$(outer_geometry "$1")"
  [ "$x" -ge "$(monitor_field "$2" x)" ] && [ "$y" -ge "$(monitor_field "$2" y)" ] &&
    [ $((x + width)) -le $(($(monitor_field "$2" x) + $(monitor_field "$2" width))) ] &&
    [ $((y + height)) -le $(($(monitor_field "$2" y) + $(monitor_field "$2" height))) ]
}

# The program's dialog window (a box), within 10 s.
dialog_window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

owner_of() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }

# Checks the box that opened: owned by the main window and centred on monitor $2, then answers it with key $3.
check_box() {
  local what=$1 monitor=$2 answer=$3 box
  box=$(dialog_window) || { fail "$what: the box opens"; return; }
  sleep 0.3 # a window manager may still move a box it has just mapped
  expect_eq "$what: the box belongs to the main window" "$(owner_of "$box")" "$(printf '0x%x' "$main")"
  check "$what: the box's frame is centred on monitor $monitor" "centred_on $box $monitor"
  activate "$box"
  key "$answer"
  check "$what: the box closes" "window_gone_id $box"
}
window_gone_id() { for _ in $(seq 50); do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0; sleep 0.1; done; return 1; }

