#!/usr/bin/env bash
# Starts the planner as the smart-drive launchpad did: every U3 variable that
# is not set already gets a folder, created when missing: the documents folder
# (where Brindlecove/Data and the exports go) is the user's documents folder,
# the others lie inside one per-user tree; the program's own files (help page,
# HTML templates) are copied into the exec folder when newer; then the program
# runs in this process.
# A folder that cannot be made stops the start before any folder is made: the
# reason goes to standard error and, shown by the program, into a window; the
# launcher then ends with status 1.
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

# Ends the start with status 1, telling why on standard error and in a window:
# the program shows the message in its "Brindlecove - Directory Error" box, as
# it shows its own folder messages, and ends when it is answered. The message
# goes to the program as one argument.
fail() {
  printf 'brindlecove: %s\n' "$1" >&2
  "$program" --directory-error "$1" || true
  exit 1
}

[ -n "${HOME:-}" ] || fail "Brindlecove cannot find your home folder: the variable HOME is not set."

# The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR in
# user-dirs.dirs (read, never run), else in the environment; "~/Documents"
# when none is named, or when the name is the home folder itself (the
# desktop's way of saying there is none) or not an absolute path.
# The file is read line by line as the desktop's own libraries read it:
# blanks (spaces, tabs) may stand before the name and around "="; the value
# is what stands between the first and the last double quote, so that what
# follows the closing quote (blanks, the CR of a CR LF ending, a remark) is
# no part of it; "$HOME" alone or before a "/" is the home folder, a
# backslash keeps the character after it, and trailing slashes go. A value
# without quotes, which earlier versions of this launcher took (and so may
# hold a student's records), is still taken: the rest of the line without
# its trailing blanks and CR. A relative path is passed over. A user-dirs.dirs
# that is no regular file one may read (a folder, say) is passed over whole,
# as the desktop's libraries pass over a file they cannot read.
# Bytes are compared as bytes, whatever the locale.
documents_folder() {
  local LC_ALL=C
  local config=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs folder=${XDG_DOCUMENTS_DIR:-} home=${HOME%/}
  local blank=$' \t' cr=$'\r' line= value rest
  local entry="^[$blank]*XDG_DOCUMENTS_DIR[$blank]*=[$blank]*\"(.*)\""
  local unquoted="^[$blank]*XDG_DOCUMENTS_DIR[$blank]*=[$blank]*([^\"$blank].*[^$blank$cr]|[^\"$blank$cr])[$blank$cr]*\$"
  if [ -f "$config" ] && [ -r "$config" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      if [[ $line =~ $entry ]] || [[ $line =~ $unquoted ]]; then
        rest=${BASH_REMATCH[1]}
      else
        continue
      fi
      case $rest in
        '$HOME' | '$HOME/'*) value=$home rest=${rest#'$HOME'} ;;
        /*) value= ;;
        *) continue ;;
      esac
      while [[ $rest == *\\* ]]; do
        value+=${rest%%\\*}
        rest=${rest#*\\}
        value+=${rest:0:1}
        rest=${rest:1}
      done
      folder=$value$rest
    done <"$config"
  fi
  while [[ $folder == */ ]]; do folder=${folder%/}; done
  case $folder in
    /*) [ "$folder" != "$home" ] || folder= ;;
    *) folder= ;;
  esac
  printf '%s\n' "${folder:-$HOME/Documents}"
}

# Whether the per-user tree holds the planner's records: one of its seven
# record files (the record store's names; tst_launcher_earlier_place tries
# each) in the documents folder this launcher used before. A Brindlecove
# folder there without them (left empty, or with only Preferences.ini) holds
# no records to keep.
records_in_earlier_place() {
  local data=$1/device/documents/Brindlecove/Data name
  for name in Terms.txt Classes.txt Assignments.txt StudySessions.txt Notes.txt Tasks.txt Events.txt; do
    if [ -e "$data/$name" ] || [ -L "$data/$name" ]; then
      return 0
    fi
  done
  return 1
}

drive=${BRINDLECOVE_DRIVE:-${XDG_DATA_HOME:-$HOME/.local/share}/brindlecove/drive}

: "${U3_HOST_EXEC_PATH:=$drive/host}"
: "${U3_DEVICE_PATH:=$drive/device}"
: "${U3_DEVICE_EXEC_PATH:=$drive/device/exec}"
# A drive of its own keeps its documents inside it; so does the per-user tree
# when the planner already keeps records there (in the hidden folder this
# launcher used before): the records stay where they are.
if [ -z "${U3_DEVICE_DOCUMENT_PATH:-}" ]; then
  if [ -n "${BRINDLECOVE_DRIVE:-}" ] || records_in_earlier_place "$drive"; then
    U3_DEVICE_DOCUMENT_PATH=$drive/device/documents
  else
    U3_DEVICE_DOCUMENT_PATH=$(documents_folder)
  fi
fi
export U3_HOST_EXEC_PATH U3_DEVICE_PATH U3_DEVICE_EXEC_PATH U3_DEVICE_DOCUMENT_PATH

# The folders to make, each once, a folder before those inside it, and for
# each the one of the four folders it is made for.
to_make=()
declare -A made_for=()

# Checks the way to `folder`, one of the four, part by part, and adds the
# parts that are missing to to_make; makes nothing. Ends the start (fail)
# where the way is blocked: a part that is a link to something that is not
# there (a drive or network folder not connected: the student's records may
# be behind it, so no other place is taken), a part that is no folder, a
# folder the user may not open or make folders in, or a name longer than
# the file system allows (in bytes).
plan_folder() {
  local folder=$1 rest path parent part who missing= name_max
  case $folder in
    /*) path= rest=${folder#/} ;;
    *) path=. rest=$folder ;;
  esac
  while [ -n "$rest" ]; do
    part=${rest%%/*}
    [[ $rest == */* ]] && rest=${rest#*/} || rest=
    [ -n "$part" ] || continue
    parent=${path:-/}
    path=$path/$part
    [ "$path" = "$folder" ] && who=it || who=$path
    if [ -z "$missing" ] && [ -z "${made_for[$path]+set}" ]; then
      if [ -L "$path" ] && [ ! -e "$path" ]; then
        fail "The folder $folder is not there: $who is a link to $(readlink -- "$path"), which is not there.

If it is on a drive or a network that is not connected, connect it, then start Brindlecove again."
      elif [ -e "$path" ]; then
        [ -d "$path" ] || fail "Error creating the folder $folder: $who is a file, not a folder."
        [ -z "$rest" ] || [ -x "$path" ] || fail "Error creating the folder $folder: you have no permission to open the folder $path."
        continue
      fi
      [ -w "$parent" ] || fail "Error creating the folder $folder: you have no permission to make folders in $parent."
    fi
    # The first part to be made: the parts from here on are all made.
    if [ -z "$missing" ]; then
      missing=1
      name_max=$(getconf NAME_MAX "$parent" 2>/dev/null) || true
      [[ $name_max =~ ^[0-9]+$ ]] || name_max=255
    fi
    if [ "$(LC_ALL=C && printf '%s' "${#part}")" -gt "$name_max" ]; then
      # Shown by its first 40 characters: the whole name would not fit the window.
      part=$(exec 2>/dev/null; LC_ALL=C.UTF-8; printf '%s' "${part:0:40}")
      fail "Error creating the folder $parent/$part...${rest:+/$rest}: a name in it is longer than the file system allows ($name_max bytes)."
    fi
    if [ -z "${made_for[$path]+set}" ]; then
      to_make+=("$path")
      made_for[$path]=$folder
    fi
  done
}

for folder in "$U3_HOST_EXEC_PATH" "$U3_DEVICE_PATH" "$U3_DEVICE_EXEC_PATH" "$U3_DEVICE_DOCUMENT_PATH"; do
  plan_folder "$folder"
done
# Should the system still refuse one (a full disk, say), those made so far
# are taken away again, so that a failed start leaves nothing behind.
made=()
for path in "${to_make[@]}"; do
  if reason=$(LC_ALL=C mkdir -- "$path" 2>&1); then
    made+=("$path")
  elif [ ! -d "$path" ]; then
    for ((i = ${#made[@]} - 1; i >= 0; i--)); do
      rmdir -- "${made[i]}" 2>/dev/null || true
    done
    fail "Error creating the folder ${made_for[$path]}: ${reason##*: }."
  fi
done

# The program's own data files (templates, help) live in the device exec folder.
if [ -d "$own_files" ]; then
  # A newer copy from the program replaces an older one on the drive. The
  # copy keeps the time of the program's file, so that the next version's
  # file is newer than it even when that version was made before this copy.
  cp -r -u --preserve=timestamps -- "$own_files/." "$U3_DEVICE_EXEC_PATH/" 2>/dev/null || true
fi

exec -- "$program"
