#!/usr/bin/env bash
# Builds the Debian package build/default/impeller_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
(cd build/default && cpack -G DEB)
