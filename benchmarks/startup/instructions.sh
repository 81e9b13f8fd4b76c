#!/usr/bin/env bash
# Instructions to the shown, idle window: the calculator against the floor,
# a plain Qt window with the same controls, fonts and style made by code
# written at build time, each counted by callgrind in one private X session,
# from the start until its window is shown, drawn and idle (to the next caret
# blink after a second in which it took less than a tenth of a second of CPU).
# Alternating the two, it prints the median counts and their ratio.
#   benchmarks/startup/instructions.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
rounds=${2:-3}
exec scripts/x11-session.sh bash -c '
set -euo pipefail
build=$1 rounds=$2
out=$(mktemp -d)
trap "rm -rf $out" EXIT
timer=$build/benchmarks/startup/launch_until_drawn
declare -A program=([calculator]=$build/app/impeller [floor]=$build/benchmarks/startup/startup_floor)
declare -A counts
ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
median() { tr " " "\n" | sed "/^$/d" | sort -n | awk "{a[NR]=\$1} END {print a[int((NR+1)/2)]}"; }
for ((round = 0; round < rounds; round++)); do
  for name in calculator floor; do
    file=$out/$name.$round
    read -r _ _ _ _ pid < <(timeout 60 "$timer" /usr/bin/valgrind --tool=callgrind --callgrind-out-file="$file" \
                      "${program[$name]}" 2>/dev/null)
    # Idle once a second passes with less than a tenth of a second of CPU time.
    for _ in $(seq 60); do
      t0=$(ticks "$pid"); sleep 1
      (( $(ticks "$pid") - t0 < $(getconf CLK_TCK) / 10 )) && break
    done
    timeout 30 callgrind_control --dump "$pid" >/dev/null 2>&1 || true  # taken on the next caret blink
    for _ in $(seq 100); do ls "$file".* >/dev/null 2>&1 && break; sleep 0.1; done
    kill -KILL "$pid"
    ls "$file".* >/dev/null 2>&1 || { echo "instructions.sh: no count from $name" >&2; exit 1; }
    counts[$name]+="$(awk "/^summary:/ {print \$2}" "$file".*) "
  done
done
c=$(median <<<"${counts[calculator]}"); f=$(median <<<"${counts[floor]}")
printf "%-11s %15s\n" calculator "$c" floor "$f"
awk -v c="$c" -v f="$f" "BEGIN {printf \"ratio       %15.3f\n\", c / f}"
echo "(median of $rounds rounds each, alternating)"
' instructions "$build" "$rounds"
