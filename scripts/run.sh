#!/usr/bin/env bash
# Installs what is missing, builds the planner and starts it on the default drive.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display: Brindlecove needs a graphical session (or start it under xvfb-run: xvfb-run -a scripts/run.sh)" >&2
  exit 1
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target brindlecove brindlecove_launcher
exec build/src/app/launcher build/src/app/brindlecove data/exec
