#!/usr/bin/env bash
# Installs what is missing, builds Orvane with its tests and runs every test
# headless, apart from the rest of the machine: in a temporary folder of the
# run's own, which holds the tests' /tmp and their HOME and XDG folders
# (scripts/testrun.sh). Ends on ctest's summary and exit status, failed too
# when a process of the run outlived ctest or the run left anything in its
# /tmp (a file, an X server's lock file or socket).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
scripts=$(pwd)/scripts
cd "$BUILD_DIR"
exec "$scripts/testrun.sh" bin/runapart ctest --output-on-failure -j "$(nproc)"
