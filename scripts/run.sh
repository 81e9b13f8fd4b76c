#!/usr/bin/env bash
# Builds the calculator and starts it, saying each step as it begins.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "== $*"; }
step "Installing what building and running need (Debian packages, only those missing)"
scripts/install-deps.sh run
step "Configuring the build in build/default (CMake)"
cmake --preset default >/dev/null
step "Building the calculator"
cmake --build --preset default -j"$(nproc)" --target impeller
step "Starting the calculator"
exec build/default/app/impeller
