#!/usr/bin/env bash
# Builds and runs every test: the release build, the sanitizer build, the
# fuzzer runs and the number tests cross-built for other processors, each a
# workflow of CMakePresets.json, then the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

export DBUS_SESSION_BUS_ADDRESS=disabled:
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset ci
cmake --workflow --preset sanitize
cmake --workflow --preset fuzz
# The number tests cross-built for arm64 and 32-bit x86, run under qemu-user-static.
cmake --workflow --preset aarch64
cmake --workflow --preset aarch64-clang
cmake --workflow --preset i686
# The Debian package: built from its source, checked by lintian, tested installed.
tests/packaging/check.sh
