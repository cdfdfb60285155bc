#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs them all; not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Tests stay configured: some benchmarks run against the test kit's recording doubles. Only the
# benchmark programs (and what they link) are built.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIC_BUILD_BENCH=ON -DORVIC_BUILD_TESTS=ON > /dev/null
mapfile -t targets < <(for f in bench/*.cpp; do echo "bench_$(basename "$f" .cpp)"; done)
cmake --build build-bench -j "$(nproc)" --target "${targets[@]}"
for b in build-bench/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
