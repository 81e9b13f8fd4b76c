#!/usr/bin/env bash
# Long runs of the model test with fresh seeds: random sequences of the
# user's, the window manager's and the session manager's events against the
# built program, until ACTIONS actions have run, each observation checked
# against the model of the window's rules (tests/model). A disagreement is
# shown with its seed, expectation, what was seen and a screenshot, shrunk,
# and printed as a sequence that --replay runs again. Runs as root (Xorg's
# dummy video driver gives the two monitors).
# Usage: scripts/model-run.sh ACTIONS [openbox|xfwm4] [FIRST-SEED]
#        scripts/model-run.sh --replay SEQUENCE [openbox|xfwm4]
# The build is build/default (BUILD_DIR names another); what it lacks is built.
set -euo pipefail
usage="usage: scripts/model-run.sh ACTIONS|--replay SEQUENCE [openbox|xfwm4] [FIRST-SEED]"
if [ "${1:-}" = --replay ]; then
  run=(--replay "${2:?$usage}")
  shift 2
else
  run=(--total "${1:?$usage}")
  shift
fi
window_manager=${1:-openbox}
[ "${run[0]}" = --total ] && run+=(--first-seed "${2:-$(date +%s)}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$source_dir/build/default}
[ -f "$build/CMakeCache.txt" ] || (cd "$source_dir" && cmake --preset default)
cmake --build "$build" --target impeller session_manager close_request -j4 >/dev/null

echo "model run under $window_manager: ${run[*]}"
X11_MONITORS="1280x1024+0+0 1280x1024+1280+0" X11_WINDOW_MANAGER=$window_manager \
  FONTCONFIG_FILE="$build/fonts.conf" PYTHONDONTWRITEBYTECODE=1 \
  "$source_dir/scripts/x11-session.sh" \
  dbus-run-session --config-file="$source_dir/tests/support/session-bus/session.conf" -- \
  /usr/bin/python3 "$source_dir/tests/model/driver.py" --program "$build/app/impeller" \
  --session-manager "$build/tests/x11/helpers/session_manager" \
  --close-request "$build/tests/x11/helpers/close_request" \
  --out "$build/model-disagreements" "${run[@]}" 2>&1 |
  grep -v -e '^dbus-daemon' -e '^SpiRegistry'
