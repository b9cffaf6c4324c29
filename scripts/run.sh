#!/usr/bin/env bash
# Installs what is missing, builds the planner and starts it on the default drive.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target brindlecove
exec bash scripts/launch.sh build/src/app/brindlecove
