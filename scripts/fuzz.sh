#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, all at
# once. Usage: fuzz.sh [BUILD-DIR] [SECONDS]   (defaults: build-fuzz, 60)
# The build: cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#   -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRINDLECOVE_FUZZ=ON
#   cmake --build build-fuzz --target brindlecove_fuzzers
# New inputs go to BUILD-DIR/fuzz/runs/<target>/corpus, never into the seeds in the
# source tree; a crash leaves its input in BUILD-DIR/fuzz/runs/<target>/ and fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build-fuzz}
seconds=${2:-${BRINDLECOVE_FUZZ_SECONDS:-60}}
list="$build/fuzz/targets.txt"
[ -s "$list" ] || { echo "fuzz.sh: no fuzz targets in $build (configure it with -DBRINDLECOVE_FUZZ=ON)" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=() names=() logs=()
while IFS=$'\t' read -r name exe seeds dict max_len; do
  work="$build/fuzz/runs/$name"
  mkdir -p "$work/corpus"
  args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix="$work/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  "$exe" "${args[@]}" "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 &
  pids+=($!) names+=("$name") logs+=("$work/fuzz.log")
done <"$list"

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]}: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "${logs[$i]}" | grep -o '[0-9]*$') runs in ${seconds}s"
  else
    echo "fuzz: ${names[$i]} FAILED; its log:" >&2
    tail -n 60 "${logs[$i]}" >&2
    failed=1
  fi
done
exit $failed
