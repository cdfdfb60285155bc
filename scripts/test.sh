#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== layer check"
python3 scripts/check-layers.py

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== plain build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${ORVIC_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== sanitizer build (address, undefined)"
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DORVIC_SANITIZE=ON
fi
# Every fuzz target for a short, bounded time on its corpus; a finding fails the script.
if [ "${ORVIC_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ > /dev/null 2>&1; then
  echo "== fuzz targets (clang, ${ORVIC_FUZZ_SECONDS:-30} s each)"
  bash scripts/fuzz.sh all "${ORVIC_FUZZ_SECONDS:-30}"
fi
