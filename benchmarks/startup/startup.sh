#!/usr/bin/env bash
# Start-up and idle benchmark: the calculator against the floor, a plain Qt
# window with the same controls. In a private X session (Xvfb and openbox),
# alternating the two: the median time from start until the window manager
# shows the window and until the program has first drawn into it, the
# resident memory a second after, and, in one run each,
# the CPU time and wake-ups (context switches of all threads) over 10 s of
# idleness. Prints figures; it judges nothing.
#   benchmarks/startup/startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
rounds=${2:-15}
exec scripts/x11-session.sh bash -c '
set -euo pipefail
build=$1 rounds=$2
timer=$build/benchmarks/startup/launch_until_mapped
declare -A program=([calculator]=$build/app/impeller [floor]=$build/benchmarks/startup/startup_floor)
declare -A times paints rss

median() { tr " " "\n" | sed "/^$/d" | sort -n | awk "{a[NR]=\$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}"; }
ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
switches() { cat /proc/$1/task/*/status | awk "/ctxt_switches/ {n += \$2} END {print n}"; }

read -r _ _ pid < <("$timer" "${program[floor]}"); sleep 1; kill "$pid"  # warm the caches
for ((round = 0; round < rounds; round++)); do
  for name in calculator floor; do
    read -r ms painted pid < <("$timer" "${program[$name]}")
    sleep 1
    times[$name]+="$ms "
    paints[$name]+="$painted "
    rss[$name]+="$(awk "/VmRSS/ {print \$2}" /proc/$pid/status) "
    kill "$pid"; while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  done
done

printf "%-11s %16s %16s %14s %16s %18s\n" "" "start to shown" "to first paint" "memory (RSS)" "idle CPU (10 s)" "idle wake-ups/s"
declare -A cpu wakes
for name in calculator floor; do
  read -r _ _ pid < <("$timer" "${program[$name]}")
  sleep 2
  t0=$(ticks "$pid"); w0=$(switches "$pid")
  sleep 10
  t1=$(ticks "$pid"); w1=$(switches "$pid")
  kill "$pid"
  cpu[$name]=$(( (t1 - t0) * 1000 / $(getconf CLK_TCK) ))
  wakes[$name]=$(awk "BEGIN {print ($w1 - $w0) / 10}")
  printf "%-11s %13s ms %13s ms %11s kB %13s ms %18s\n" "$name" "$(median <<<"${times[$name]}")" \
         "$(median <<<"${paints[$name]}")" "$(median <<<"${rss[$name]}")" "${cpu[$name]}" "${wakes[$name]}"
done
t=$(median <<<"${times[calculator]}"); f=$(median <<<"${times[floor]}")
p=$(median <<<"${paints[calculator]}"); q=$(median <<<"${paints[floor]}")
m=$(median <<<"${rss[calculator]}"); g=$(median <<<"${rss[floor]}")
awk -v t="$t" -v f="$f" -v p="$p" -v q="$q" -v m="$m" -v g="$g" \
    "BEGIN {printf \"ratio       %13.2f    %13.2f    %11.2f\n\", t / f, p / q, m / g}"
echo "($rounds rounds each, alternating)"
' startup "$build" "$rounds"
