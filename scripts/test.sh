#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one with AddressSanitizer and UndefinedBehaviorSanitizer. Last,
# a Clang build of the fuzz targets runs each over its seeds, then fuzzes them
# for BRINDLECOVE_FUZZ_SECONDS (60) seconds. BRINDLECOVE_JOBS sets the number of
# build and test jobs (default: nproc).
#
# The next build compiles while a build's tests run, at the lowest priority:
# it takes the time the tests leave idle (waiting on X servers, Orca, timers)
# and yields the processor to them whenever they want it. Its output is kept
# in its folder's build.log, and shown where it fails. The builds keep line
# tables only (-g1): every stack trace a failure prints has its files and
# lines, and the compile takes a third less time. For a debugger, build by
# hand (README, "Building by hand").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
jobs=${BRINDLECOVE_JOBS:-$(nproc)}

background=
stop_background() {
  if [ -n "$background" ]; then
    kill "$background" 2>/dev/null || true
    wait "$background" 2>/dev/null || true
  fi
}
trap stop_background EXIT
# build_beside DIR [TARGET]: starts building DIR in the background.
build_beside() {
  nice -n 19 ninja -C "$1" -j "$jobs" ${2:+"$2"} >"$1/build.log" 2>&1 &
  background=$!
}
# finish_beside DIR: waits for the build build_beside started.
finish_beside() {
  local status=0
  wait "$background" || status=$?
  background=
  if [ "$status" -ne 0 ]; then
    tail -n 100 "$1/build.log" >&2
    echo "test.sh: building $1 failed (all of its output: $1/build.log)" >&2
    exit "$status"
  fi
  echo "test.sh: $1 built ($(grep -c '^\[' "$1/build.log") steps)"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLECOVE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DBRINDLECOVE_BENCH=OFF >/dev/null
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DBRINDLECOVE_FUZZ=ON >/dev/null

cmake --build build -j "$jobs"
build_beside build-asan
ctest --test-dir build --output-on-failure -j "$jobs"
finish_beside build-asan

build_beside build-fuzz brindlecove_fuzzers
ctest --test-dir build-asan --output-on-failure -j "$jobs"
finish_beside build-fuzz

ctest --test-dir build-fuzz -L fuzz --output-on-failure
bash scripts/fuzz.sh build-fuzz "${BRINDLECOVE_FUZZ_SECONDS:-60}"
