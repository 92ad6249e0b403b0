#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   ./test.sh            the default build
#   ./test.sh asan       the same suite under AddressSanitizer + UBSan (or: tsan, debug)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
