#!/usr/bin/env bash
# Builds and runs every test: the release build, the sanitizer build, the
# fuzzer runs and the number tests cross-built for other processors, each a
# workflow of CMakePresets.json that configures, builds and tests, then the
# Debian package. Each step says what it does as it begins.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "== $*"; }
step "Installing what the tests need (Debian packages, only those missing)"
scripts/install-deps.sh test

step "Checking the code's layout against .clang-format (clang-format 19, as Debian 12 and 13 both carry it)"
find app benchmarks platform tests trimming ui -name '*.cpp' -o -name '*.h' | sort | xargs clang-format-19 --dry-run --Werror

export DBUS_SESSION_BUS_ADDRESS=disabled:
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# Each workflow and what it tests; aarch64 and i686 run under qemu-user-static.
workflows=(
  "ci:the release build, warnings as errors"
  "sanitize:AddressSanitizer and UndefinedBehaviorSanitizer"
  "fuzz:clang's libFuzzer targets, a bounded run"
  "aarch64:the number tests cross-built for arm64"
  "aarch64-clang:the number tests cross-built for arm64 with clang, warnings as errors"
  "i686:the number tests cross-built for 32-bit x86"
)
for entry in "${workflows[@]}"; do
  step "Testing workflow ${entry%%:*} (${entry#*:}): configuring, building, running its tests"
  cmake --workflow --preset "${entry%%:*}"
done
step "Testing the Debian package: building it from its source, lintian, its installed test"
tests/packaging/check.sh
