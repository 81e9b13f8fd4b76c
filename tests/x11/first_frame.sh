#!/usr/bin/env bash
# The window's first frame, as the X server reports it: mapped at its designed
# place and outer size, (293, 221) and 377 × 407, and left there, no pixel of
# it showing what lies beneath, and the window then made active; whatever the
# toolkit's own scale variables say.
#   first_frame.sh frame_spy program
set -uo pipefail
spy=$1 program=$2
failed=0

check() {
  local what=$1; shift
  local frames
  frames=$(env "$@" "$spy" "$program")
  if [ "$frames" != $'map 293 221 377 407\nbeneath 0\nactive' ]; then
    echo "FAIL: $what:"; sed 's/^/  /' <<<"$frames"; failed=1
  else
    echo "PASS: $what"
  fi
}

# A window manager just started may still be taking on the windows it found
# at its start, and frame the first new one without the focus (xfwm4 at times
# does so on a busy machine): one start, not judged, comes first.
"$spy" "$program" >/dev/null
check "plain start"
check "QT_SCALE_FACTOR=2" QT_SCALE_FACTOR=2
check "QT_SCREEN_SCALE_FACTORS=2" QT_SCREEN_SCALE_FACTORS=2
check "QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil with 1.5" QT_SCALE_FACTOR=1.5 QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil
exit $failed
