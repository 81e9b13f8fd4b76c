#!/usr/bin/env bash
# Start-up and idle benchmark: the calculator against the floor, a plain Qt
# window whose controls are made by code written from the calculator's form
# description at build time. In a private X session (Xvfb and openbox),
# alternating the two, the medians of: the time from start until the window
# manager shows the window, until the program first draws into it and until
# it has drawn it completely (the last drawing of the first burst); the time
# the shown window waits for its first drawing, and in how many rounds it
# showed what lies beneath it meanwhile; the resident memory a second after.
# Then, in one run each, the CPU time and wake-ups (context switches of all
# threads) over 10 s of idleness, and the instructions to the shown, idle
# window (instructions.sh). Prints figures and their ratios; it judges nothing.
#   benchmarks/startup/startup.sh [build-dir] [rounds] [counted rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
rounds=${2:-15}
counted=${3:-3}

# One line a round and program: name, shown, first drawing, last drawing,
# pixels showing what lies beneath, memory; then one idle line a program.
measured=$(scripts/x11-session.sh bash -c '
set -euo pipefail
build=$1 rounds=$2
timer=$build/benchmarks/startup/launch_until_drawn
declare -A program=([calculator]=$build/app/impeller [floor]=$build/benchmarks/startup/startup_floor)
ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
switches() { cat /proc/$1/task/*/status | awk "/ctxt_switches/ {n += \$2} END {print n}"; }

read -r _ _ _ _ pid < <("$timer" "${program[floor]}"); sleep 1; kill "$pid"  # warm the caches
for ((round = 0; round < rounds; round++)); do
  for name in calculator floor; do
    read -r shown first last beneath pid < <("$timer" "${program[$name]}") ||
      { echo "startup.sh: no figures from $name" >&2; exit 1; }
    sleep 1
    echo "drawn $name $shown $first $last $beneath $(awk "/VmRSS/ {print \$2}" /proc/$pid/status)"
    kill "$pid"; while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  done
done
for name in calculator floor; do
  read -r _ _ _ _ pid < <("$timer" "${program[$name]}")
  sleep 2
  t0=$(ticks "$pid"); w0=$(switches "$pid")
  sleep 10
  t1=$(ticks "$pid"); w1=$(switches "$pid")
  kill "$pid"
  echo "idle $name $(( (t1 - t0) * 1000 / $(getconf CLK_TCK) )) $(awk "BEGIN {print ($w1 - $w0) / 10}")"
done
' startup "$build" "$rounds")
counts=$(benchmarks/startup/instructions.sh "$build" "$counted")

# The median of one column of one kind of line for one program.
median() {
  awk -v kind="$1" -v name="$2" -v column="$3" '$1 == kind && $2 == name {print $column}' <<<"$measured" |
    sort -n | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'
}
# The median wait from shown to first drawing.
waited() {
  awk -v name="$1" '$1 == "drawn" && $2 == name {print $4 - $3}' <<<"$measured" |
    sort -n | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'
}
# Rounds in which the shown window showed what lies beneath it.
beneath() {
  awk -v name="$1" '$1 == "drawn" && $2 == name {n++; if ($6 != 0) b++} END {printf "%d of %d", b, n}' <<<"$measured"
}
instructions() { awk -v name="$1" '$1 == name {printf "%.2f", $2 / 1e6}' <<<"$counts"; }

row() { # label, calculator, floor, goal
  awk -v label="$1" -v c="$2" -v f="$3" -v goal="$4" 'BEGIN {
    ratio = (c + 0 == c && f + 0 == f && f != 0) ? sprintf("%.3f", c / f) : ""
    printf "%-42s %11s %11s %7s  %s\n", label, c, f, ratio, goal }'
}
printf "%-42s %11s %11s %7s  %s\n" "" calculator floor ratio goal
row "start to shown (ms)" "$(median drawn calculator 3)" "$(median drawn floor 3)" ""
row "start to first drawing (ms)" "$(median drawn calculator 4)" "$(median drawn floor 4)" ""
row "start to completely drawn (ms)" "$(median drawn calculator 5)" "$(median drawn floor 5)" "ratio <= 1.00"
row "shown, waiting for its first drawing (ms)" "$(waited calculator)" "$(waited floor)" ""
row "rounds showing what lies beneath it" "$(beneath calculator)" "$(beneath floor)" "calculator: none"
row "memory, a second after (RSS, kB)" "$(median drawn calculator 7)" "$(median drawn floor 7)" ""
row "idle CPU over 10 s (ms)" "$(median idle calculator 3)" "$(median idle floor 3)" ""
row "idle wake-ups a second" "$(median idle calculator 4)" "$(median idle floor 4)" ""
row "instructions to the shown, idle window (M)" "$(instructions calculator)" "$(instructions floor)" "ratio <= 1.05"
echo "(medians of $rounds rounds each, alternating; instructions of $counted rounds each)"
