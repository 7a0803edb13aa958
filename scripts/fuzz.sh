#!/bin/bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, coverage and
# AddressSanitizer + UndefinedBehaviorSanitizer on every library, and runs
# each target for a bounded time.
#
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS (60) each
#   scripts/fuzz.sh fuzz_restore    only the targets named
#
# Settings: FUZZ_SECONDS (run time per target), FUZZ_BUILD (build folder,
# default build-fuzz), FUZZ_JOBS (parallel compile jobs, default 3).
# New inputs go to <build>/fuzz-corpus/<target>; seeds are read from
# fuzz/corpus/<target> when it exists. A crash leaves its input in
# <build>/fuzz-artifacts/<target>/ and makes the script fail: keep it under
# tests/data/ with a line saying what it broke.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-3}

CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON -DORVANE_SANITIZE=ON \
  -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in "$ROOT"/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("$name")
  done
fi

cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  corpus="$BUILD/fuzz-corpus/$target"
  artifacts="$BUILD/fuzz-artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  [ -d "$ROOT/fuzz/corpus/$target" ] && seeds+=("$ROOT/fuzz/corpus/$target")
  echo "== $target: $SECONDS_EACH s"
  if ! QT_QPA_PLATFORM=offscreen "$BUILD/bin/$target" "$corpus" "${seeds[@]}" \
      -max_total_time="$SECONDS_EACH" -artifact_prefix="$artifacts/" -print_final_stats=1; then
    echo "== $target: FAILED, inputs in $artifacts" >&2
    status=1
  fi
done
exit $status
