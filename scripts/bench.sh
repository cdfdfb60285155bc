#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs them all; not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIC_BUILD_BENCH=ON -DORVIC_BUILD_TESTS=OFF > /dev/null
cmake --build build-bench -j "$(nproc)"
for b in build-bench/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
