#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in build-fuzz/ and runs one target, or all of them,
# for a bounded time, starting from the seed corpus and the kept regression inputs. Exits
# non-zero when a run finds a fault; the input that found it is left under
# build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh                 every target, 60 seconds each
#   scripts/fuzz.sh xml_document 600
#   scripts/fuzz.sh all 30          every target for 30 seconds
#   scripts/fuzz.sh --list          the target names
#   scripts/fuzz.sh --list-live     the targets that drive live pages
#
# Environment: ORVIC_FUZZ_JOBS  targets fuzzed at once, each for the full time (default: one per core)
#              ORVIC_FUZZ_LIVE_SECONDS  seconds for the targets that drive live pages (default: the
#                               time the others get; CI gives them more, see scripts/test.sh)
#              ORVIC_FUZZ_ARGS  more libFuzzer options, e.g. "-jobs=2 -workers=2"
#              ORVIC_FUZZ_DIR   build folder (default build-fuzz)
#              ORVIC_FUZZ_REUSE_BUILD=1  use the build already configured in ORVIC_FUZZ_DIR
#              ORVIC_FUZZ_MAX_LEN  longest input tried, in bytes (default 8192; longer kept inputs
#                               are cut to it while fuzzing, and replayed whole by test_fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${ORVIC_FUZZ_DIR:-build-fuzz}
parallel=${ORVIC_FUZZ_JOBS:-$(nproc)}
mapfile -t all_targets < <(for f in fuzz/*.cpp; do basename "$f" .cpp; done)
# The targets that restore live pages take tens of milliseconds an input (up to a tenth of a
# second in the unoptimised sanitizer build), many times what a reader takes.
live_targets=(control_input control_texts rich_text_markup)
is_live() { [[ " ${live_targets[*]} " == *" $1 "* ]]; }

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${all_targets[@]}"
  exit 0
fi
if [ "${1:-}" = "--list-live" ]; then
  printf '%s\n' "${live_targets[@]}"
  exit 0
fi
which=${1:-all}
seconds=${2:-60}
live_seconds=${ORVIC_FUZZ_LIVE_SECONDS:-$seconds}
if [ "$which" = "all" ]; then
  # The live targets first: they may run longest, and the others fill the cores around them.
  targets=("${live_targets[@]}")
  for t in "${all_targets[@]}"; do is_live "$t" || targets+=("$t"); done
elif [ -f "fuzz/$which.cpp" ]; then
  targets=("$which")
else
  echo "unknown fuzz target '$which'; targets: ${all_targets[*]}" >&2
  exit 2
fi

if ! command -v clang++ > /dev/null 2>&1; then
  echo "clang++ is needed for the fuzz targets (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

# ORVIC_FUZZ_REUSE_BUILD=1 takes the instrumented build already configured in ORVIC_FUZZ_DIR
# (the test script's sanitizer build, which has the fuzz programs too).
if [ "${ORVIC_FUZZ_REUSE_BUILD:-0}" != "1" ] || [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIC_FUZZ=ON \
    -DORVIC_BUILD_TESTS=OFF > /dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# libFuzzer replays a whole working corpus before it starts the clock, which takes a live target
# minutes once it has run for long: in a smoke run (under a minute a target, as CI's) they start
# from their seeds and kept inputs alone, so that the run takes the time it was given however
# often it ran before.
fresh_below_seconds=60

# One target: new inputs go to a working corpus inside the build folder, so the seeds in the
# source tree stay as written.
run_target() {
  local t=$1 time=$seconds
  local work="$dir/fuzz-corpus/$t" findings="$dir/findings/$t" log="$dir/fuzz-logs/$t.log"
  local options=()
  if is_live "$t"; then
    time=$live_seconds
    if [ "$seconds" -lt "$fresh_below_seconds" ]; then
      work="$dir/fuzz-corpus/$t-short"
      rm -rf "$work"
    fi
    # Nearly every input of a live page reaches a feature no input reached before, and the
    # default (entropic) schedule weighs every input of the corpus against every feature each
    # time one is added: with it these targets spent four fifths of their time in the fuzzer
    # and ran a tenth of the inputs they run without it.
    options+=(-entropic=0)
  fi
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  local inputs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && inputs+=("fuzz/regressions/$t")
  options+=(-max_total_time="$time" -max_len="${ORVIC_FUZZ_MAX_LEN:-8192}" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256
            -artifact_prefix="$findings/" -print_final_stats=1)
  [ -f "fuzz/dict/$t.dict" ] && options+=(-dict="fuzz/dict/$t.dict")
  # shellcheck disable=SC2086
  if "$dir/bin/fuzz_$t" "${options[@]}" ${ORVIC_FUZZ_ARGS:-} "${inputs[@]}" > "$log" 2>&1; then
    echo "fuzz $t: clean after ${time}s ($(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" |
      grep -Eo '[0-9]+$' || echo '?') runs, $(grep -Eo 'cov: [0-9]+' "$log" | tail -1))"
  else
    echo "fuzz $t: FOUND A FAULT - log $log, input under $findings/" >&2
    grep -E 'ERROR|==orvic fuzz==|SUMMARY|Test unit written' "$log" | head -20 >&2 || tail -30 "$log" >&2
    echo "  reproduce: $dir/bin/fuzz_$t <input>; keep the input under fuzz/regressions/$t/" >&2
    return 1
  fi
}

failed=0
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
