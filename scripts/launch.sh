#!/usr/bin/env bash
# Starts the planner as the smart-drive launchpad did: every U3 variable that
# is not set already gets a folder inside one per-user tree, created when
# missing. Usage: launch.sh PATH-TO-brindlecove
set -euo pipefail

program=${1:?usage: launch.sh PATH-TO-brindlecove}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
drive=${BRINDLECOVE_DRIVE:-${XDG_DATA_HOME:-$HOME/.local/share}/brindlecove/drive}

: "${U3_HOST_EXEC_PATH:=$drive/host}"
: "${U3_DEVICE_PATH:=$drive/device}"
: "${U3_DEVICE_EXEC_PATH:=$drive/device/exec}"
: "${U3_DEVICE_DOCUMENT_PATH:=$drive/device/documents}"
export U3_HOST_EXEC_PATH U3_DEVICE_PATH U3_DEVICE_EXEC_PATH U3_DEVICE_DOCUMENT_PATH

mkdir -p "$U3_HOST_EXEC_PATH" "$U3_DEVICE_PATH" "$U3_DEVICE_EXEC_PATH" "$U3_DEVICE_DOCUMENT_PATH"

# The program's own data files (templates, help) live in the device exec folder.
if [ -d "$here/../data/exec" ]; then
  # A newer copy from the program replaces an older one on the drive.
  cp -ru "$here/../data/exec/." "$U3_DEVICE_EXEC_PATH/" 2>/dev/null || true
fi

exec "$program"
