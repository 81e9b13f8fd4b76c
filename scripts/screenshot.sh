#!/usr/bin/env bash
# Takes the README's screenshot: the built program in a private X session with
# a window manager, a computed result in the window.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/default/app/impeller}
output=${2:-docs/screenshot.png}
cat >"${TMPDIR:-/tmp}/impeller-screenshot.sh" <<SCRIPT
set -e
"$program" & pid=\$!
for _ in \$(seq 100); do xdotool search --onlyvisible --name '^Form1\$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
xdotool type --delay 20 250; xdotool key Tab; xdotool type --delay 20 50; xdotool key Tab
xdotool type --delay 20 40; xdotool key Return; sleep 0.5
import -window root -crop 397x427+283+211 +repage "$output"
kill \$pid
SCRIPT
scripts/x11-session.sh bash "${TMPDIR:-/tmp}/impeller-screenshot.sh"
rm -f "${TMPDIR:-/tmp}/impeller-screenshot.sh"
echo "wrote $output"
