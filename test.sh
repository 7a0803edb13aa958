#!/usr/bin/env bash
# Installs what is missing, builds Orvane with its tests and runs every test
# headless. Ends on ctest's summary and exit status.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
exec ctest --output-on-failure -j "$(nproc)"
