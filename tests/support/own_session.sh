#!/bin/sh
# Runs COMMAND in a D-Bus session of its own, with a runtime folder of its own:
# the accessibility bus that the session starts keeps its socket there
# (without XDG_RUNTIME_DIR, in ~/.cache/at-spi, where a second session of the
# same user, another test run or the user's own desktop, takes it over).
# Usage: own_session.sh COMMAND [ARGUMENT...]
set -eu
runtime=$(mktemp -d)
trap 'rm -rf -- "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- "$@"
