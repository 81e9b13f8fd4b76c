#!/usr/bin/env bash
# The time from the start until the window manager shows the window's frame
# at its final place and size, under each window manager of the X-session
# tests, for the calculator and the floor (the plain Qt window of
# startup.sh) alternately: the median, the range, and in how many rounds the
# calculator took the window to the hidden desktop first. Prints figures;
# it judges nothing.
#   benchmarks/startup/first_frame.sh [build-dir] [rounds] [window managers...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
rounds=${2:-6}
shift $(($# > 2 ? 2 : $#))
window_managers=("${@:-openbox fluxbox xfwm4}")

printf '%-10s %-10s %8s %17s %8s\n' "manager" program "median" "range (ms)" detours
for window_manager in ${window_managers[*]}; do
  X11_WINDOW_MANAGER=$window_manager scripts/x11-session.sh bash -c '
    set -euo pipefail
    build=$1 rounds=$2 window_manager=$3
    declare -A program=([calculator]=$build/app/impeller [floor]=$build/benchmarks/startup/startup_floor)
    "$build/benchmarks/startup/final_map" "${program[floor]}" >/dev/null # warm the caches
    for ((round = 0; round < rounds; round++)); do
      for name in calculator floor; do echo "$name $("$build/benchmarks/startup/final_map" "${program[$name]}")"; done
    done >"$XDG_RUNTIME_DIR/figures"
    for name in calculator floor; do
      awk -v name="$name" "\$1 == name {print \$2, \$3}" "$XDG_RUNTIME_DIR/figures" | sort -n | awk -v manager="$window_manager" -v name="$name" "
        { t[NR] = \$1; detours += \$2 }
        END {
          median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf \"%-10s %-10s %8.1f %8.1f-%-8.1f %4d of %d\\n\", manager, name, median, t[1], t[NR], detours, NR
        }"
    done
  ' _ "$build" "$rounds" "$window_manager"
done
