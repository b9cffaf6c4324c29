#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one with AddressSanitizer and UndefinedBehaviorSanitizer. Last,
# a Clang build of the fuzz targets runs each over its seeds, then fuzzes them
# for BRINDLECOVE_FUZZ_SECONDS (60) seconds. BRINDLECOVE_JOBS sets the number of
# build and test jobs (default: nproc).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
jobs=${BRINDLECOVE_JOBS:-$(nproc)}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLECOVE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DBRINDLECOVE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target brindlecove_fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure
bash scripts/fuzz.sh build-fuzz "${BRINDLECOVE_FUZZ_SECONDS:-60}"
