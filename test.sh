#!/usr/bin/env bash
# Installs what is missing, builds Orvane with its tests and runs every test
# headless. Ends on ctest's summary and exit status, failed too when a test
# left a file in the temporary folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# The tests write their temporary files into a folder of this run's own,
# which must be empty when they end: whatever a test leaves behind is
# listed, removed, and fails the run.
# Open to all as /tmp is: tests run parts of themselves as an unprivileged
# user (and skip them where a folder above this one is closed to that user).
TMPDIR=$(mktemp -d)
chmod 1777 "$TMPDIR"
export TMPDIR
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
if [ -n "$(ls -A "$TMPDIR")" ]; then
  echo "The tests left these in the temporary folder:" >&2
  ls -A "$TMPDIR" >&2
  status=1
fi
rm -rf "$TMPDIR"
exit "$status"
