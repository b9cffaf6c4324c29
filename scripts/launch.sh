#!/usr/bin/env bash
# Starts the planner as the smart-drive launchpad did: every U3 variable that
# is not set already gets a folder inside one per-user tree, created when
# missing; the program's own files (help page, HTML templates) are copied into
# the exec folder when newer; then the program runs in this process.
# Usage: launch.sh PATH-TO-brindlecove [OWN-FILES-FOLDER]
# The folder defaults to data/exec of this source tree; the installed
# `brindlecove` command passes the installed program and data folder.
set -euo pipefail

program=${1:?usage: launch.sh PATH-TO-brindlecove [OWN-FILES-FOLDER]}
here=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
own_files=${2:-$here/../data/exec}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "brindlecove: no display: Brindlecove needs a graphical session (or start it under xvfb-run: xvfb-run -a brindlecove)" >&2
  exit 1
fi

drive=${BRINDLECOVE_DRIVE:-${XDG_DATA_HOME:-$HOME/.local/share}/brindlecove/drive}

: "${U3_HOST_EXEC_PATH:=$drive/host}"
: "${U3_DEVICE_PATH:=$drive/device}"
: "${U3_DEVICE_EXEC_PATH:=$drive/device/exec}"
: "${U3_DEVICE_DOCUMENT_PATH:=$drive/device/documents}"
export U3_HOST_EXEC_PATH U3_DEVICE_PATH U3_DEVICE_EXEC_PATH U3_DEVICE_DOCUMENT_PATH

mkdir -p -- "$U3_HOST_EXEC_PATH" "$U3_DEVICE_PATH" "$U3_DEVICE_EXEC_PATH" "$U3_DEVICE_DOCUMENT_PATH"

# The program's own data files (templates, help) live in the device exec folder.
if [ -d "$own_files" ]; then
  # A newer copy from the program replaces an older one on the drive. The
  # copy keeps the time of the program's file, so that the next version's
  # file is newer than it even when that version was made before this copy.
  cp -r -u --preserve=timestamps -- "$own_files/." "$U3_DEVICE_EXEC_PATH/" 2>/dev/null || true
fi

exec -- "$program"
