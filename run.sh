#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Orvane with the
# files given: ./run.sh [--] [FILE...]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
"$HERE/scripts/deps.sh"
BUILD_DIR=${BUILD_DIR:-$HERE/build-release}
cmake -S "$HERE" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
if [ ! -x "$BUILD_DIR/bin/Orvane" ]; then
  echo "Built the libraries; the Orvane application itself is not there yet."
  exit 0
fi
exec "$BUILD_DIR/bin/Orvane" "$@"
