#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain optimised build and
# an AddressSanitizer + UndefinedBehaviorSanitizer build; then fuzzes every target for a short,
# bounded time. Exits non-zero on any failure.
#
# With clang present, one instrumented build (ASan + UBSan + the fuzzer's coverage) serves both
# the sanitizer test run and the fuzz programs; without clang the sanitizer build uses the
# default compiler and fuzzing is skipped.
#
# Environment: ORVIC_SKIP_SANITIZE=1  skip the sanitizer build (and fuzzing, which uses it)
#              ORVIC_SKIP_FUZZ=1      skip fuzzing
#              ORVIC_FUZZ_SECONDS     seconds per fuzz target, the same for every one (default: the
#                                     stage's time shared out as fuzz_seconds below says)
#              ORVIC_FUZZ_BUDGET      wall seconds for fuzzing all targets (default 60; never less
#                                     than 6 seconds a target in rounds of one per core)
#              ORVIC_DEBUG_INFO=ON    full debug information in both builds (default: line tables)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Precompiled headers are cached too when ccache may ignore their time stamps.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
debug_info=${ORVIC_DEBUG_INFO:-OFF}

declare -a stage_names=() stage_seconds=()
stage() {  # stage NAME COMMAND...: runs the command and keeps its wall time
  local name=$1 start=$SECONDS
  shift
  "$@"
  stage_names+=("$name")
  stage_seconds+=($((SECONDS - start)))
}
report() {
  local i
  echo "== stage times (wall, ${jobs} cores)"
  for i in "${!stage_names[@]}"; do
    printf '   %-34s %4d s\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
  done
}
trap report EXIT

build() {  # build DIR CMAKE-ARGS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DORVIC_DEBUG_INFO="$debug_info" "$@" > /dev/null
  echo "   $dir: linking with $(sed -n 's/^ORVIC_LINKER:INTERNAL=//p' "$dir/CMakeCache.txt")"
  cmake --build "$dir" -j "$jobs"
}
# The plain build compiles with clang where it is installed, as scripts/run.sh does for the same
# folder: clang builds the tree (optimised product, unoptimised tests) in about 60 % of the CPU
# time g++ takes (693 s against 1,140 s), and the instrumented build below is clang's as well.
build_plain() {
  if command -v clang++ > /dev/null 2>&1; then
    CC=clang CXX=clang++ build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIC_TESTS_ONE_PROCESS=ON
  else
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIC_TESTS_ONE_PROCESS=ON
  fi
}
# The sanitizer build with clang: ASan + UBSan and the fuzzer's coverage on every module,
# the product without optimisation: it compiles in half the time of -O1 (358 s instead of
# 726 s on 2 cores) while its tests take a fifth longer (105 s instead of 86 s); the checks
# are the same. Fuzzing here is a short smoke run (scripts/fuzz.sh alone optimises).
build_instrumented() {
  CC=clang CXX=clang++ build build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g" \
    -DORVIC_SANITIZE=ON -DORVIC_FUZZ=ON
}
# CTest in a build folder, one test more at a time than there are cores (the tests that wait for
# an X server, the browser engine or another program leave a core idle meanwhile); then the
# count of GoogleTest cases that ran (whether each test program runs as one process or each case
# as its own) and, on a failure, the failing cases by name. What the build left in its bin/ folder is recorded first, for check_bin_folder.
run_tests() {
  local log=$1/Testing/Temporary/LastTest.log status=0
  python3 scripts/check-build-folder.py record "$1/bin" "$1/bin.record"
  (cd "$1" && ctest --output-on-failure -j "$((jobs + 1))" --timeout 300) || status=$?
  if [ -f "$log" ]; then
    echo "== $1: $(grep -Eo '^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran' "$log" |
      awk '{n += $2} END {print n + 0}') test cases ran"
    if [ "$status" -ne 0 ]; then
      echo "== $1: failing test cases"
      grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sed 's/ (.*//' | sort -u || true
    fi
  fi
  return "$status"
}
# The tests leave the programs and the sample skin of bin/ as the build made them: no file added,
# changed or written again (a test that ran the sample host on the build's own skin would leave
# what the host keeps there for the next scripts/run.sh and the next test run).
check_bin_folder() {
  python3 scripts/check-build-folder.py compare "$1/bin" "$1/bin.record"
}

# Seconds per fuzz target, as "READERS LIVE". The stage lasts what rounds of one target per core
# take at 30 s a round, or less when they would take longer than the budget in all, never under
# 6 s a round (54 s on 2 cores, 60 s on 6 or more). Those core-seconds are shared out unevenly:
# a reader tests thousands of inputs in a few seconds, a live page tens a second (about 10 to 25
# in this unoptimised build), so the live-page targets get as much as the readers leave at 5 s
# each, up to the whole stage, and the readers what is left then, up to 30 s.
fuzz_seconds() {
  local targets live readers rounds round wall core_seconds live_seconds reader_seconds
  targets=$(bash scripts/fuzz.sh --list | wc -l)
  live=$(bash scripts/fuzz.sh --list-live | wc -l)
  readers=$((targets - live))
  rounds=$(((targets + jobs - 1) / jobs))
  round=$((${ORVIC_FUZZ_BUDGET:-60} / rounds))
  ((round > 30)) && round=30
  ((round < 6)) && round=6
  wall=$((rounds * round))
  core_seconds=$((wall * jobs))
  live_seconds=$(((core_seconds - readers * 5) / live))
  ((live_seconds > wall)) && live_seconds=$wall
  reader_seconds=$(((core_seconds - live * live_seconds) / readers))
  ((reader_seconds > 30)) && reader_seconds=30
  ((reader_seconds < 5)) && reader_seconds=5
  echo "$reader_seconds $live_seconds"
}

echo "== ${jobs} cores"
echo "== layer check"
python3 scripts/check-layers.py
echo "== call-out census"
python3 scripts/check-callouts.py

echo "== plain build"
# Both builds run each test program as one process, its cases shuffled (a process per case
# costs a start-up and the modules' loading thousands of times: 239 s instead of 37 s on 2
# cores); a build folder configured by hand keeps one process per case.
stage "plain: configure + build" build_plain
stage "plain: tests" run_tests build
stage "plain: bin/ as built" check_bin_folder build

if [ "${ORVIC_SKIP_SANITIZE:-0}" != "1" ]; then
  if command -v clang++ > /dev/null 2>&1; then
    echo "== sanitizer build (clang; address, undefined; fuzzer coverage)"
    stage "sanitizer: configure + build" build_instrumented
    stage "sanitizer: tests" run_tests build-san
    stage "sanitizer: bin/ as built" check_bin_folder build-san
    # Every fuzz target for a short, bounded time on its corpus; a finding fails the script.
    if [ "${ORVIC_SKIP_FUZZ:-0}" != "1" ]; then
      if [ -n "${ORVIC_FUZZ_SECONDS:-}" ]; then
        reader_seconds=$ORVIC_FUZZ_SECONDS live_seconds=$ORVIC_FUZZ_SECONDS
      else
        read -r reader_seconds live_seconds < <(fuzz_seconds)
      fi
      echo "== fuzz targets (live pages ${live_seconds} s each, the others ${reader_seconds} s)"
      stage "fuzz: run" env ORVIC_FUZZ_DIR=build-san ORVIC_FUZZ_REUSE_BUILD=1 ORVIC_FUZZ_JOBS="$jobs" \
        ORVIC_FUZZ_LIVE_SECONDS="$live_seconds" bash scripts/fuzz.sh all "$reader_seconds"
    fi
  else
    echo "== sanitizer build (address, undefined; no clang, so no fuzzing)"
    stage "sanitizer: configure + build" build build-san -DCMAKE_BUILD_TYPE=Debug -DORVIC_SANITIZE=ON
    stage "sanitizer: tests" run_tests build-san
    stage "sanitizer: bin/ as built" check_bin_folder build-san
  fi
fi
