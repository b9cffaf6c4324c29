#!/usr/bin/env bash
# Starts the planner as the smart-drive launchpad did: every U3 variable that
# is not set already gets a folder, created when missing: the documents folder
# (where Brindlecove/Data and the exports go) is the user's documents folder,
# the others lie inside one per-user tree; the program's own files (help page,
# HTML templates) are copied into the exec folder when newer; then the program
# runs in this process.
# A folder that cannot be made or reached (down to Brindlecove/Data in the
# documents folder) stops the start before any folder is made: the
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

# Where a folder the launcher reads from an XDG variable is: the variable's
# value when it is an absolute path; the default otherwise, since the XDG
# rules say a relative value is to be ignored.
xdg_folder() {
  case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$2" ;;
  esac
}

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
  local config
  config=$(xdg_folder "${XDG_CONFIG_HOME:-}" "$HOME/.config")/user-dirs.dirs
  local folder=${XDG_DOCUMENTS_DIR:-} home=${HOME%/}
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

drive=${BRINDLECOVE_DRIVE:-$(xdg_folder "${XDG_DATA_HOME:-}" "$HOME/.local/share")/brindlecove/drive}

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

# The folders on the ways checked that are to be made, each once, and for
# each the folder whose way it is on; to_make: those this launcher makes, a
# folder before those inside it (the others the program makes itself).
to_make=()
declare -A planned=()

unplugged=$'\n\nIf it is on a drive or a network that is not connected, connect it, then start Brindlecove again.'

# The length of the text $1 in bytes, whatever the locale.
byte_length() { (LC_ALL=C && printf '%s' "${#1}"); }

# The path $1 as a message shows it: every name of more than 40 characters by
# its first 40 and "...", since a whole one would not fit the window.
shortened() {
  (
    exec 2>/dev/null
    LC_ALL=C.UTF-8
    rest=$1 out=
    while :; do
      part=${rest%%/*}
      [ "${#part}" -le 40 ] || part="${part:0:40}..."
      out+=$part
      [[ $rest == */* ]] || break
      rest=${rest#*/}
      out+=/
    done
    printf '%s' "$out"
  )
}

# Whether the folder $1 (a path without links) is on a file system mounted
# to be only read.
read_only() {
  local options
  options=$(findmnt -n -o OPTIONS -T "$1" 2>/dev/null) || return 1
  [[ ,$options, == *,ro,* ]]
}

# check_way FOLDER LAUNCHER
# Checks the way to FOLDER part by part as the system walks it, and plans
# the parts that are missing: into to_make when LAUNCHER is 1, else only
# into planned (the program makes them). Makes nothing. Each link on the way
# is read and followed here, the parts of its target checked in their turn,
# so that every failure names the very folder or link where the way ends.
# Ends the start (fail) where the way is blocked: a path longer than the
# system allows; a folder on the way the user may not open; a part that is
# no folder; a link to something that is not there (a drive or network
# folder not connected: the student's records may be behind it, so no other
# place is taken), named by the last link of a chain and the target it
# names; a loop of links; where a part must be made, a folder the user may
# not make folders in or one on a drive that can only be read, or a name
# longer than the file system allows (in bytes).
check_way() {
  local folder=$1 launcher=$2
  local given real whole= part next text key n name_max path_max rest i missing= follows=0
  local -a pending=() parts=() links=() texts=() bases=()
  local -A seen=()

  path_max=$(getconf PATH_MAX / 2>/dev/null) || true
  [[ $path_max =~ ^[0-9]+$ ]] || path_max=4096
  if [ "$(byte_length "$folder")" -ge "$path_max" ]; then
    fail "Error creating the folder $(shortened "$folder"): its path is longer than the system allows ($path_max bytes)."
  fi

  # given: the path as written, up to the part at hand; real: the folder
  # it leads to, with no link in it ("" for the root).
  case $folder in
    /*) given= real= ;;
    *) given=. real=$(pwd -P) && real=${real%/} ;;
  esac
  # The parts still to walk, the next one last: a link's target goes on top
  # of what remains.
  parts_of "$folder"
  for ((i = ${#parts[@]} - 1; i >= 0; i--)); do pending+=("${parts[i]}"); done
  local written=${#pending[@]}
  whole=$given
  for part in "${parts[@]}"; do whole+=/$part; done

  while [ "${#pending[@]}" -gt 0 ]; do
    n=${#pending[@]}
    part=${pending[n - 1]}
    unset 'pending[n - 1]'
    # The links whose targets are walked to their ends are done with.
    while [ "${#bases[@]}" -gt 0 ] && [ "$n" -le "${bases[-1]}" ]; do
      unset 'links[-1]' 'texts[-1]' 'bases[-1]'
    done
    if [ "$n" -eq "$written" ]; then
      written=$((written - 1))
      given+=/$part
      # A part planned for an earlier folder: the way to it is checked.
      if [ -z "$missing" ] && [ -n "${planned[$given]+set}" ]; then
        missing=1
        name_max=$(name_max_in "${real:-/}")
      fi
    fi

    if [ -z "$missing" ]; then
      if [ "$part" = .. ]; then
        real=${real%/*}
        continue
      fi
      [ -x "${real:-/}" ] || fail "Error creating the folder $folder: you have no permission to open the folder ${real:-/}."
      next=$real/$part
      if [ -L "$next" ]; then
        follows=$((follows + 1))
        key=$next/
        for text in "${pending[@]}"; do key+=/$text; done
        if [ -n "${seen[$key]+set}" ]; then
          fail "Error creating the folder $folder: $(named "${links[0]:-$next}") is a link that leads into a loop of links, never to a folder."
        elif [ "$follows" -gt 40 ]; then
          fail "Error creating the folder $folder: $(named "${links[0]:-$next}") leads through more links than the system follows (40)."
        fi
        seen[$key]=1
        text=$(readlink -- "$next" 2>/dev/null) || text=
        links+=("$next") texts+=("$text") bases+=("${#pending[@]}")
        parts_of "$text"
        for ((i = ${#parts[@]} - 1; i >= 0; i--)); do pending+=("${parts[i]}"); done
        [[ $text != /* ]] || real=
        continue
      elif [ -e "$next" ]; then
        [ -d "$next" ] || fail "Error creating the folder $folder: $(named "$next") is a file, not a folder."
        real=$next
        continue
      elif [ "${#links[@]}" -gt 0 ]; then
        fail "The folder $folder is not there: $(named "${links[-1]}") is a link to ${texts[-1]}, which is not there.$unplugged"
      fi
      # The first part to be made: the parts from here on are all made.
      if [ ! -w "${real:-/}" ]; then
        if read_only "${real:-/}"; then
          fail "Error creating the folder $folder: ${real:-/} is on a drive that can only be read."
        fi
        fail "Error creating the folder $folder: you have no permission to make folders in ${real:-/}."
      fi
      missing=1
      name_max=$(name_max_in "${real:-/}")
    fi
    if [ "$(byte_length "$part")" -gt "$name_max" ]; then
      # Shown by its first 40 characters: the whole name would not fit the window.
      rest=
      for ((i = ${#pending[@]} - 1; i >= 0; i--)); do rest+=/${pending[i]}; done
      part=$(exec 2>/dev/null; LC_ALL=C.UTF-8; printf '%s' "${part:0:40}")
      fail "Error creating the folder ${given%/*}/$part...$rest: a name in it is longer than the file system allows ($name_max bytes)."
    fi
    if [ -z "${planned[$given]+set}" ]; then
      planned[$given]=$folder
      [ "$launcher" != 1 ] || to_make+=("$given")
    fi
  done
}

# The longest name the file system of the folder $1 allows, in bytes.
name_max_in() {
  local name_max
  name_max=$(getconf NAME_MAX "$1" 2>/dev/null) || true
  [[ $name_max =~ ^[0-9]+$ ]] || name_max=255
  printf '%s' "$name_max"
}

# The names in the path $1 into the array `parts`, without empty ones and
# ".".
parts_of() {
  local rest=$1 part
  parts=()
  while [ -n "$rest" ]; do
    part=${rest%%/*}
    [[ $rest == */* ]] && rest=${rest#*/} || rest=
    [ -z "$part" ] || [ "$part" = . ] || parts+=("$part")
  done
}

# How a message of check_way names the path $1: "it" when it is the folder
# being checked, written as the caller wrote it.
named() {
  if [ "$1" = "$whole" ]; then printf it; else printf '%s' "$1"; fi
}

# Every folder the start needs: the four, made here, and the data folder's
# way inside the documents folder (Brindlecove, Data, and Backup when there
# is none yet), which the program makes. The program is then sure to find
# them, unless something changes meanwhile (a drive pulled out): it then
# says itself what failed.
check_all() {
  local folder data=$U3_DEVICE_DOCUMENT_PATH/Brindlecove/Data
  for folder in "$U3_HOST_EXEC_PATH" "$U3_DEVICE_PATH" "$U3_DEVICE_EXEC_PATH" "$U3_DEVICE_DOCUMENT_PATH"; do
    check_way "$folder" 1
  done
  check_way "$U3_DEVICE_DOCUMENT_PATH/Brindlecove" 0
  check_way "$data" 0
  if [ ! -e "$data/Backup" ] && [ ! -L "$data/Backup" ]; then
    check_way "$data/Backup" 0
  fi
}
check_all

# Should the system still refuse one, those made so far are taken away
# again, so that a failed start leaves nothing behind, and the ways are
# checked again for the reason; failing that (a full disk, say) the
# system's own words tell it.
made=()
for path in "${to_make[@]}"; do
  if reason=$(LC_ALL=C mkdir -- "$path" 2>&1); then
    made+=("$path")
  elif [ ! -d "$path" ]; then
    for ((i = ${#made[@]} - 1; i >= 0; i--)); do
      rmdir -- "${made[i]}" 2>/dev/null || true
    done
    folder=${planned[$path]}
    to_make=()
    planned=()
    check_all
    fail "Error creating the folder $folder: ${reason##*: }."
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
