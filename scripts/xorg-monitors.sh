# Sourced by scripts/x11-session.sh: starts an Xorg server with the dummy
# video driver, whose RandR outputs give the monitors of X11_MONITORS
# ("1280x1024+1280+0 1280x1024+0+0": width x height + x + y each, the
# primary first), as Xvfb cannot. Xorg runs as root here; its configuration
# and log stay in the session's runtime folder. Sets x_pid and DISPLAY.

# Timings the dummy driver accepts for a mode of that size; it draws nothing with them.
xorg_dummy_timings() {
  echo $((($1 + 160) * ($2 + 30) * 60 / 1000000)) "$1" $(($1 + 48)) $(($1 + 112)) $(($1 + 160)) \
    "$2" $(($2 + 3)) $(($2 + 10)) $(($2 + 30))
}

xorg_dummy_start() {
  local monitor width height x y right=0 bottom=0
  for monitor in $X11_MONITORS; do
    IFS='x+' read -r width height x y <<<"$monitor"
    right=$((x + width > right ? x + width : right))
    bottom=$((y + height > bottom ? y + height : bottom))
  done
  # The server starts with a screen that holds every monitor: a window
  # manager may not follow a change of the screen's size (xfwm4 does not).
  cat >"$runtime/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "whole" $(xorg_dummy_timings "$right" "$bottom")
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "whole"
    Virtual $right $bottom
  EndSubSection
EndSection
CONF
  Xorg -displayfd 3 -config "$runtime/xorg.conf" -logfile "$runtime/xorg.log" -nolisten tcp -noreset -dpi 96 \
    3>"$runtime/display" >"$runtime/xorg.out" 2>&1 &
  x_pid=$!
  for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
  [ -s "$runtime/display" ] || { echo "Xorg did not start" >&2; cat "$runtime/xorg.out" >&2; exit 1; }
  export DISPLAY=":$(cat "$runtime/display")"

  # The modes first, then every output at once.
  local output=0 mode layout=()
  for monitor in $X11_MONITORS; do
    IFS='x+' read -r width height x y <<<"$monitor"
    mode="m${width}x$height"
    xrandr --newmode "$mode" $(xorg_dummy_timings "$width" "$height") 2>/dev/null || true
    xrandr --addmode "DUMMY$output" "$mode"
    layout+=(--output "DUMMY$output" --mode "$mode" --pos "${x}x$y")
    [ "$output" -eq 0 ] && layout+=(--primary)
    output=$((output + 1))
  done
  xrandr --fb "${right}x$bottom" "${layout[@]}"
}
