#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build and the
# fuzzer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

export DBUS_SESSION_BUS_ADDRESS=disabled:
jobs=$(nproc)
for preset in default sanitize fuzz; do
  echo "=== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
