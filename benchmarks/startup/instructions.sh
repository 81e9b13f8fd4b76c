#!/usr/bin/env bash
# Instructions to the shown, idle window: the calculator against the floor,
# a plain Qt window with the same controls, fonts and style, each counted by
# callgrind in one private X session, from the start until its window is
# mapped and a second has passed. Prints both counts and their ratio.
#   benchmarks/startup/instructions.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
exec tests/x11/session.sh bash -c '
set -euo pipefail
build=$1
out=$(mktemp -d)
trap "rm -rf $out" EXIT
timer=$build/benchmarks/startup/launch_until_mapped
declare -A program=([calculator]=$build/app/impeller [floor]=$build/benchmarks/startup/startup_floor)
declare -A count
for name in calculator floor; do
  read -r _ pid < <("$timer" /usr/bin/valgrind --tool=callgrind --callgrind-out-file="$out/$name" \
                    "${program[$name]}" 2>/dev/null)
  sleep 1
  callgrind_control --dump "$pid" >/dev/null 2>&1  # taken on the next caret blink
  for _ in $(seq 100); do ls "$out/$name".* >/dev/null 2>&1 && break; sleep 0.1; done
  kill -KILL "$pid"
  count[$name]=$(awk "/^summary:/ {print \$2}" "$out/$name".*)
done
printf "%-11s %15s\n" calculator "${count[calculator]}" floor "${count[floor]}"
awk -v c="${count[calculator]}" -v f="${count[floor]}" "BEGIN {printf \"ratio       %15.3f\n\", c / f}"
' instructions "$build"
