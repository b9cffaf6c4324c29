#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, under a prefix with a blank and
# quotes in it, and checks what a user and a packager get: installing only
# copies what the build made, every installed file with its mode and nothing
# else, the menu entry and the AppStream data through their validators, the
# installed command refusing to start without a display, the documents folder
# the launcher chooses, and the installed command starting the planner on a
# fresh home (its data in the user's documents folder) and on a home that has
# its data in the earlier default place, offscreen and on an X server, ending
# in order on a quit signal; where a folder cannot be made, the launcher
# makes none, and the program shows why (where modes matter, as a plain
# user). The manual page renders without a warning.
# Usage: tst_install.sh CMAKE BUILD-DIR SOURCE-DIR BINDIR LIBEXECDIR DATADIR MANDIR DATAROOTDIR
set -euo pipefail

# As root the test mounts small drives. It runs in a mount namespace of its
# own, so that they are seen by no one else and go with it however it ends:
# a timeout's kill runs no clean-up of ours.
if [ "$(id -u)" -eq 0 ] && [ -z "${BRINDLECOVE_OWN_MOUNTS:-}" ] &&
  unshare --mount --propagation private true 2>/dev/null; then
  export BRINDLECOVE_OWN_MOUNTS=1
  exec unshare --mount --propagation private -- bash "$0" "$@"
fi
unset BRINDLECOVE_OWN_MOUNTS

cmake=$1
build=$2
source=$3
bindir=$4
libexecdir=$5
datadir=$6
mandir=$7
datarootdir=$8
app_id=org.example.brindlecove
wait_seconds=60

tmp=$(mktemp -d)
pids=()
mounts=()
cleanup() {
  local pid mount
  for pid in "${pids[@]}"; do
    { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  for mount in "${mounts[@]}"; do
    umount -- "$mount" || return 1
  done
  rm -rf -- "$tmp"
}
trap cleanup EXIT

source "$(dirname -- "${BASH_SOURCE[0]}")/../support/checks.sh"

# Waits until the test command succeeds, for at most wait_seconds.
wait_until() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# find_window TITLE: prints the id of a window titled TITLE shown on $display;
# false when there is none. A search is plain, never --sync: xdotool ends with
# an X error when a window goes away while it walks the window tree (a box
# closing as the main window opens), and such a search finds nothing.
find_window() {
  DISPLAY="$display" xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}
# window_shown TITLE: waits until find_window finds TITLE, and prints its id.
window_shown() {
  local deadline=$((SECONDS + wait_seconds)) id
  until id=$(find_window "$1"); do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  printf '%s\n' "$id"
}

for tool in desktop-file-validate appstreamcli Xvfb xdotool man; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# --- Install -----------------------------------------------------------------

prefix="/opt/brindle cove's \"planner\""
export DESTDIR="$tmp/dest dir"
touch -- "$tmp/before install"
sleep 1 # a file the install writes is then newer, also on a file system with whole seconds
if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
unset DESTDIR

# Installing only copies what the build made: it writes nothing among the
# built files (where `sudo cmake --install` would leave files of root's; its
# one write into the build folder is CMake's list of what it installed,
# install_manifest.txt, at the top), and its rules name no file of the source
# tree (it needs no checkout).
written=$(find "$build/data" -newer "$tmp/before install" ! -type d -print)
[ -z "$written" ] || fail "the install wrote into the build folder: $written"
while IFS= read -r -d '' rules; do
  if sed -e '/^#/d' -e "s|$build||g" -- "$rules" | grep -qF -- "$source/"; then
    fail "${rules#"$build/"} installs a file from the source tree"
  fi
done < <(find "$build" -name cmake_install.cmake -print0)
root="$tmp/dest dir$prefix"
command="$root/$bindir/brindlecove"
exec_folder="$root/$libexecdir/brindlecove"
data_folder="$root/$datadir/brindlecove"

# --- The installed tree ------------------------------------------------------

declare -A expected=(
  ["$bindir/brindlecove"]=755
  ["$libexecdir/brindlecove/brindlecove"]=755
  ["$libexecdir/brindlecove/launcher"]=755
  ["$datadir/applications/$app_id.desktop"]=644
  ["$datadir/metainfo/$app_id.metainfo.xml"]=644
  ["$datadir/icons/hicolor/scalable/apps/$app_id.svg"]=644
  ["$mandir/man1/brindlecove.1.gz"]=644
  ["$datarootdir/doc/brindlecove/copyright"]=644
  ["$datarootdir/doc/brindlecove/changelog.gz"]=644
)
own_files=(BrindlecoveHelp.html "Event List Template.html" "Homework Calendar Template.html"
  "Homework List Template.html" "Reminder List Template.html" "Study List Template.html"
  "Task List Template.html" "Tasks-Events Calendar Template.html")
for name in "${own_files[@]}"; do
  expected["$datadir/brindlecove/$name"]=644
done
icon_sides=(16 22 24 32 48 64 128 256)
for side in "${icon_sides[@]}"; do
  expected["$datadir/icons/hicolor/${side}x${side}/apps/$app_id.png"]=644
done

for file in "${!expected[@]}"; do
  if [ ! -f "$root/$file" ] || [ -L "$root/$file" ]; then
    fail "not installed as a regular file: $file"
  elif [ "$(stat -c %a -- "$root/$file")" != "${expected[$file]}" ]; then
    fail "$file has mode $(stat -c %a -- "$root/$file"), not ${expected[$file]}"
  fi
done
while IFS= read -r -d '' file; do
  file=${file#"$root/"}
  [ -n "${expected[$file]+set}" ] || fail "installed but not expected: $file"
done < <(find "$root" ! -type d -print0)
while IFS= read -r -d '' folder; do
  [ "$(stat -c %a -- "$folder")" = 755 ] || fail "folder ${folder#"$root/"} has mode $(stat -c %a -- "$folder")"
done < <(find "$root" -mindepth 1 -type d -print0)
[ "$failures" -eq 0 ] && pass "installed tree: ${#expected[@]} files with their modes, nothing else"

for name in "${own_files[@]}"; do
  cmp -s -- "$source/data/exec/$name" "$data_folder/$name" || fail "installed $name differs from data/exec"
done

# A PNG's width and height are the two big-endian 32-bit words at byte 16.
for side in "${icon_sides[@]}"; do
  png="$root/$datadir/icons/hicolor/${side}x${side}/apps/$app_id.png"
  [ -f "$png" ] || continue
  read -r -a words < <(od -An -tu1 -j16 -N8 -- "$png")
  width=$(((words[0] << 24) | (words[1] << 16) | (words[2] << 8) | words[3]))
  height=$(((words[4] << 24) | (words[5] << 16) | (words[6] << 8) | words[7]))
  [ "$width" = "$side" ] && [ "$height" = "$side" ] || fail "${side}x${side} icon is ${width}x${height}"
done

# The command carries no path of the install, only the way from its own folder.
if grep -qF -- "$prefix" "$command" || grep -qF -- "$tmp" "$command"; then
  fail "the installed command names an absolute path of the install"
fi

# --- Manual page -------------------------------------------------------------

# Rendered as lintian does, it gives no warning; as text, it names the
# program's folders (those of the prefix the build was configured for).
page="$root/$mandir/man1/brindlecove.1.gz"
if [ -f "$page" ]; then
  before=$failures
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z -- "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page gives warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E ascii -l -- "$page" 2>/dev/null | col -b)
  for path in "$libexecdir/brindlecove/brindlecove" "$datadir/brindlecove"; do
    grep -qx -- "       /.*/$path" <<<"$text" || fail "the manual page does not name the folder .../$path"
  done
  [ "$failures" -eq "$before" ] && pass "manual page: no warnings, the program's folders named"
fi

# --- Menu entry and AppStream data -------------------------------------------

entry="$root/$datadir/applications/$app_id.desktop"
metainfo="$root/$datadir/metainfo/$app_id.metainfo.xml"
if desktop-file-validate "$entry" >"$tmp/validate.log" 2>&1; then
  pass "desktop-file-validate"
else
  cat "$tmp/validate.log" >&2
  fail "desktop-file-validate"
fi
if appstreamcli validate --no-net "$metainfo" >"$tmp/validate.log" 2>&1; then
  pass "appstreamcli validate --no-net"
else
  cat "$tmp/validate.log" >&2
  fail "appstreamcli validate --no-net"
fi
grep -qx "Exec=brindlecove" "$entry" || fail "the entry does not start the brindlecove command"
grep -qx "Icon=$app_id" "$entry" || fail "the entry's icon is not $app_id"
grep -qx "Categories=Office;Education;" "$entry" || fail "the entry's categories are not Office and Education"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the entry $app_id.desktop"

# --- Starting the installed command ------------------------------------------

# A clean environment for the planner: nothing of the caller's drive.
planner_env=(env -u BRINDLECOVE_DRIVE -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DOCUMENTS_DIR
  -u U3_HOST_EXEC_PATH -u U3_DEVICE_PATH -u U3_DEVICE_EXEC_PATH -u U3_DEVICE_DOCUMENT_PATH
  -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# Without a display the command says so and ends, before it makes any folder.
home="$tmp/home without display"
mkdir -p -- "$home"
status=0
"${planner_env[@]}" HOME="$home" "$command" >"$tmp/out.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "no display" "$tmp/out.log"; then
  cat "$tmp/out.log" >&2
  fail "without a display: status $status"
elif [ -n "$(ls -A -- "$home")" ]; then
  fail "without a display the command made folders in HOME"
else
  pass "without a display the command says so and ends"
fi

# The launcher's copy of the program's own files, run with a program that
# ends at once: a file on the drive is replaced by a newer one of the
# program's, even one made before the drive's copy was taken (a later version
# built from older sources), and so is a copy edited on the drive after the
# program's file: the files are the program's, and one that differs from it is
# a stale or broken copy.
own="$tmp/own files"
copy_drive="$tmp/copy drive"
mkdir -p -- "$own"
launch_copy() {
  "${planner_env[@]}" HOME="$tmp" BRINDLECOVE_DRIVE="$copy_drive" QT_QPA_PLATFORM=offscreen \
    "$exec_folder/launcher" true "$own"
}
printf 'first\n' >"$own/help.html"
printf 'first\n' >"$own/template.html"
touch -d '2020-01-01 00:00' -- "$own/help.html" "$own/template.html"
launch_copy || fail "the launcher did not run its program"
printf 'edited on the drive\n' >"$copy_drive/device/exec/template.html"
touch -d '2020-03-01 00:00' -- "$copy_drive/device/exec/template.html"
printf 'second\n' >"$own/help.html"
printf 'second\n' >"$own/template.html"
touch -d '2020-02-01 00:00' -- "$own/help.html" "$own/template.html"
launch_copy || fail "the launcher did not run its program"
if [ "$(cat -- "$copy_drive/device/exec/help.html")" != second ]; then
  fail "a newer file of the program did not replace the drive's copy"
elif [ "$(cat -- "$copy_drive/device/exec/template.html")" != second ]; then
  fail "a copy edited on the drive was not replaced by the program's file"
else
  pass "the launcher replaces every copy of the program's files that differs from the program's"
fi

# A folder where one of the program's files belongs (the help page's place
# taken by a folder of the student's) is named at every start, on standard
# error and in the program's box, in the message of the copies that failed;
# it is left as it is, and the other copies go on.
exec_copy="$copy_drive/device/exec"
rm -- "$exec_copy/help.html"
mkdir -- "$exec_copy/help.html"
printf 'mine\n' >"$exec_copy/help.html/notes"
printf 'third\n' >"$own/template.html"
boxes="$tmp/box recorder"
mkdir -p -- "$boxes"
# Records the arguments of each call with any (the program's box); the
# program the launcher becomes is called with none.
printf '#!/bin/sh\n[ "$#" -eq 0 ] || printf "%%s\\0" "$@" >>"$0.arguments"\n' >"$boxes/program"
chmod +x -- "$boxes/program"
message="Error copying the program's files into the folder $exec_copy: help.html is a folder, not a file.

Not copied: help.html. What stands in the place of help.html is left as it is: move it elsewhere, and the next \
start copies the file."
before=$failures
for start in first second; do
  "${planner_env[@]}" HOME="$tmp" BRINDLECOVE_DRIVE="$copy_drive" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$exec_folder/launcher" "$boxes/program" "$own" 2>"$tmp/copy.log" ||
    fail "a folder for the help page, $start start: the launcher did not run its program"
  [ "$(cat -- "$tmp/copy.log")" = "brindlecove: $message" ] ||
    fail "a folder for the help page, $start start: standard error is $(cat -- "$tmp/copy.log")"
done
arguments=()
[ -f "$boxes/program.arguments" ] && mapfile -d '' -t arguments <"$boxes/program.arguments"
[ "${#arguments[@]}" -eq 4 ] && [ "${arguments[0]}" = --directory-error ] && [ "${arguments[1]}" = "$message" ] &&
  [ "${arguments[2]}" = --directory-error ] && [ "${arguments[3]}" = "$message" ] ||
  fail "a folder for the help page: the program's box was given ${arguments[*]}"
[ -d "$exec_copy/help.html" ] && [ "$(cat -- "$exec_copy/help.html/notes")" = mine ] ||
  fail "a folder for the help page: the folder changed"
[ "$(cat -- "$exec_copy/template.html")" = third ] || fail "a folder for the help page: the template was not copied"
[ "$failures" -eq "$before" ] && pass "a folder where the help page belongs is named at every start and left as it is"

# The documents folder the launcher chooses, run with a program that only
# says it: the user's documents folder as the desktop names it (user-dirs.dirs
# read as the desktop's libraries read it), ~/Documents when none is named or
# the name is the home folder itself; the folder of a drive of its own, or the
# one a variable names, wins, and so does the earlier default place where it
# holds a record file.
say="$tmp/say documents"
printf '#!/bin/sh\nprintf "%%s" "$U3_DEVICE_DOCUMENT_PATH"\n' >"$say"
chmod +x -- "$say"
documents_of() {
  local home=$1
  shift
  mkdir -p -- "$home/.config"
  timeout "$wait_seconds" "${planner_env[@]}" HOME="$home" QT_QPA_PLATFORM=offscreen "$@" \
    "$exec_folder/launcher" "$say" "$own"
}
expect_documents() {
  local what=$1 expected=$2 home=$3
  shift 3
  local got
  got=$(documents_of "$home" "$@") || fail "documents folder, $what: the launcher failed"
  [ "$got" = "$expected" ] || fail "documents folder, $what: $got, not $expected"
  [ -d "$expected" ] || fail "documents folder, $what: $expected was not made"
}
home="$tmp/home of choices"
expect_documents "none named" "$home/Documents" "$home"
printf '# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR="$HOME/School papers"\n' >"$home/.config/user-dirs.dirs"
expect_documents "named in user-dirs.dirs" "$home/School papers" "$home"
# Each line as a person or another program may write it, and the folder the
# desktop reads from it.
declare -A lines=(
  ["blanks after the closing quote"]='XDG_DOCUMENTS_DIR="$HOME/Papers"   '
  ["a CR LF ending"]=$'XDG_DOCUMENTS_DIR="$HOME/Papers"\r'
  ["blanks before the name"]=$'  \tXDG_DOCUMENTS_DIR="$HOME/Papers"'
  ["blanks around ="]=$'XDG_DOCUMENTS_DIR \t= "$HOME/Papers"'
  ["a remark after the closing quote"]='XDG_DOCUMENTS_DIR="$HOME/Papers" # moved in May'
  ["a trailing slash"]='XDG_DOCUMENTS_DIR="$HOME/Papers/"'
  ["Cyrillic"]='XDG_DOCUMENTS_DIR="$HOME/Документы"'
  ["an absolute path"]="XDG_DOCUMENTS_DIR=\"$tmp/elsewhere papers\""
  ["no quotes, as earlier versions read it"]='XDG_DOCUMENTS_DIR=$HOME/Papers'
  ["no quotes and a CR LF ending"]=$'XDG_DOCUMENTS_DIR=$HOME/Papers \r'
  ["a relative path"]='XDG_DOCUMENTS_DIR="Papers"'
  ["a commented line"]='# XDG_DOCUMENTS_DIR="$HOME/Papers"'
)
declare -A folders=(
  ["Cyrillic"]="$home/Документы"
  ["an absolute path"]="$tmp/elsewhere papers"
  ["a relative path"]="$home/Documents"
  ["a commented line"]="$home/Documents"
)
for what in "${!lines[@]}"; do
  folder=${folders[$what]:-$home/Papers}
  rm -rf -- "$folder" "$home/Papers" "$home/Documents"
  printf '%s\n' "${lines[$what]}" >"$home/.config/user-dirs.dirs"
  expect_documents "user-dirs.dirs with $what" "$folder" "$home"
done
printf 'XDG_DOCUMENTS_DIR="$HOME/School papers"\n' >"$home/.config/user-dirs.dirs"
expect_documents "named in user-dirs.dirs, and in the environment" "$home/School papers" "$home" \
  XDG_DOCUMENTS_DIR="$tmp/elsewhere"
printf 'XDG_DOCUMENTS_DIR="$HOME/"\n' >"$home/.config/user-dirs.dirs"
expect_documents "the home folder itself" "$home/Documents" "$home"
# A user-dirs.dirs that is no file to read is passed over, as the desktop
# passes it over; a named pipe is not waited on.
rm -- "$home/.config/user-dirs.dirs"
mkdir -- "$home/.config/user-dirs.dirs"
expect_documents "user-dirs.dirs a folder" "$home/Documents" "$home"
rmdir -- "$home/.config/user-dirs.dirs"
mkfifo -- "$home/.config/user-dirs.dirs"
expect_documents "user-dirs.dirs a named pipe" "$home/Documents" "$home"
rm -- "$home/.config/user-dirs.dirs"
expect_documents "named in the environment" "$tmp/env documents" "$home" XDG_DOCUMENTS_DIR="$tmp/env documents"
expect_documents "a drive of its own" "$tmp/own drive/device/documents" "$home" BRINDLECOVE_DRIVE="$tmp/own drive"
expect_documents "the variable set" "$tmp/set documents" "$home" U3_DEVICE_DOCUMENT_PATH="$tmp/set documents"
# The earlier default place is kept only where its Data folder holds a record
# file: an empty Brindlecove folder left there, or one with only
# Preferences.ini, does not hide the records in the documents folder.
earlier="$home/.local/share/brindlecove/drive/device/documents"
mkdir -p -- "$earlier/Brindlecove" "$home/Documents/Brindlecove/Data"
printf 'a task\r\n' >"$home/Documents/Brindlecove/Data/Tasks.txt"
expect_documents "an empty Brindlecove folder in the earlier default place" "$home/Documents" "$home"
mkdir -p -- "$earlier/Brindlecove/Data"
printf '[Settings]\r\n' >"$earlier/Brindlecove/Data/Preferences.ini"
expect_documents "only Preferences.ini in the earlier default place" "$home/Documents" "$home"
: >"$earlier/Brindlecove/Data/Tasks.txt"
expect_documents "a record file in the earlier default place" "$earlier" "$home"
[ "$(cat -- "$home/Documents/Brindlecove/Data/Tasks.txt")" = $'a task\r' ] ||
  fail "documents folder: the records in the documents folder changed"

# Relative XDG folders are ignored, as the XDG rules say: the per-user tree
# and user-dirs.dirs are those in HOME, and nothing is made in the folder the
# command was started from.
home="$tmp/home with relative XDG folders"
started_in="$tmp/started in"
mkdir -p -- "$home/.config" "$started_in/config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Relative papers"\n' >"$started_in/config/user-dirs.dirs"
printf 'XDG_DOCUMENTS_DIR="$HOME/Home papers"\n' >"$home/.config/user-dirs.dirs"
got=$(cd -- "$started_in" && documents_of "$home" XDG_DATA_HOME=data XDG_CONFIG_HOME=config) ||
  fail "relative XDG folders: the launcher failed"
[ "$got" = "$home/Home papers" ] || fail "relative XDG folders: the documents folder is $got"
[ -d "$home/.local/share/brindlecove/drive/device/exec" ] || fail "relative XDG folders: no per-user tree in HOME"
[ "$(find "$started_in" -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')" = "config config/user-dirs.dirs " ] ||
  fail "relative XDG folders: the launcher made folders where it was started"

# Starts the installed command as a new user would: with HOME and a runtime
# folder of its own (where the planner keeps its one-copy lock) and the given
# variables; the drive then is the default per-user tree in HOME. Sets `pid`
# (the launcher replaces itself by the program: it is the planner's process).
start_planner() {
  local home=$1
  shift
  mkdir -p -- "$home"
  mkdir -m 700 -- "$home.runtime"
  "${planner_env[@]}" HOME="$home" XDG_RUNTIME_DIR="$home.runtime" "$@" "$command" >>"$tmp/planner.log" 2>&1 &
  pid=$!
  pids+=("$pid")
}

# Sends the quit signal and checks an orderly end: status 0, the process
# marker removed, Preferences.ini written in the documents folder given.
quit_planner() {
  local drive=$1 documents=$2 what=$3
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: ended with status $status after the quit signal"
  [ ! -e "$drive/host/$pid.PID" ] || fail "$what: the process marker is still there"
  [ -f "$documents/Brindlecove/Data/Preferences.ini" ] || fail "$what: no Preferences.ini in $documents"
}

# Waits for the planner's process marker, then for its data folders in the
# documents folder given; false, after the failure, when the marker does not
# come.
started() {
  local drive=$1 documents=$2 what=$3
  if ! wait_until test -e "$drive/host/$pid.PID"; then
    cat "$tmp/planner.log" >&2
    fail "$what: no process marker $pid.PID within $wait_seconds seconds"
    return 1
  fi
  wait_until test -d "$documents/Brindlecove/Data/Backup" ||
    fail "$what: no data folders in $documents within $wait_seconds seconds"
}

# Offscreen, on a fresh home whose desktop names its documents folder: the
# launcher makes the four folders and copies the program's own files; the
# planner writes its marker, and its data folders in the documents folder.
home="$tmp/home"
drive="$home/.local/share/brindlecove/drive"
documents="$home/School papers"
mkdir -p -- "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/School papers"\n' >"$home/.config/user-dirs.dirs"
start_planner "$home" QT_QPA_PLATFORM=offscreen
before=$failures
if started "$drive" "$documents" offscreen; then
  [ -d "$drive/device" ] || fail "offscreen: no device folder"
  [ ! -e "$drive/device/documents" ] || fail "offscreen: a documents folder in the per-user tree"
  for name in "${own_files[@]}"; do
    cmp -s -- "$data_folder/$name" "$drive/device/exec/$name" || fail "offscreen: $name not copied to the exec folder"
  done
  kill -0 "$pid" 2>/dev/null || fail "offscreen: the planner ended by itself"
  quit_planner "$drive" "$documents" offscreen
fi
[ "$failures" -eq "$before" ] && pass "offscreen start on a fresh home, data in its documents folder, end on the quit signal"

# A home where the planner already keeps its data in the earlier default
# place: it stays there, untouched, and nothing is made in the documents
# folder.
home="$tmp/home with data"
drive="$home/.local/share/brindlecove/drive"
mkdir -p -- "$drive/device/documents/Brindlecove/Data" "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/School papers"\n' >"$home/.config/user-dirs.dirs"
printf '<p>an exported page</p>\n' >"$drive/device/documents/Brindlecove/Homework List.html"
: >"$drive/device/documents/Brindlecove/Data/Terms.txt"
start_planner "$home" QT_QPA_PLATFORM=offscreen
before=$failures
if started "$drive" "$drive/device/documents" "earlier data"; then
  quit_planner "$drive" "$drive/device/documents" "earlier data"
  [ "$(cat -- "$drive/device/documents/Brindlecove/Homework List.html")" = "<p>an exported page</p>" ] ||
    fail "earlier data: the exported page changed"
  [ ! -e "$home/School papers/Brindlecove" ] || fail "earlier data: a second tree in the documents folder"
fi
[ "$failures" -eq "$before" ] && pass "a home with data in the earlier default place keeps using it"

# On an X server, on a second fresh home, whose desktop names no documents
# folder (~/Documents then): the main window is shown, and the program ends in
# order when it is on the screen. The server runs with -noreset: one that
# resets when its last client leaves turns away a planner that connects
# while it does, and the cases below start one planner after another.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=("$!")
if ! wait_until test -s "$tmp/display"; then
  cat "$tmp/xvfb.log" >&2
  fail "Xvfb did not start"
else
  display=":$(head -n 1 "$tmp/display")"
  home="$tmp/home on X"
  drive="$home/.local/share/brindlecove/drive"
  before=$failures
  start_planner "$home" DISPLAY="$display"
  if window_shown 'Brindlecove Homework System' >/dev/null; then
    quit_planner "$drive" "$home/Documents" "on X"
  else
    cat "$tmp/planner.log" >&2
    fail "on X: the main window was not shown within $wait_seconds seconds"
  fi
  [ "$failures" -eq "$before" ] && pass "on X the main window shows, and the planner ends on the quit signal"
fi

# --- The launcher's failures --------------------------------------------------

# Where a folder cannot be made, the launcher makes none at all, says why on
# standard error and has the program show it in its Directory Error box,
# then ends with status 1. Each case is tried twice on the same home: with
# the installed launcher and a program that records its arguments (the
# message is the one argument after --directory-error), and, on the X
# server, with the installed command, whose box is answered with Return.
# Every home and every place a case names lies under one folder, which no
# try may change. The tries run in a locale every Debian system has, so that
# standard error holds the launcher's message alone.
cases="$tmp/failures"
mkdir -p -- "$cases" "$tmp/recorder" "$tmp/failures runtime"
chmod 700 -- "$tmp/failures runtime"
recorder="$tmp/recorder/program"
printf '#!/bin/sh\nprintf "%%s\\0" "$@" >"$0.arguments"\n' >"$recorder"
chmod +x -- "$recorder"
# The cases where a folder's mode matters run as a plain user, since root may
# open and make folders in any folder: as the test's own user, or, when the
# test runs as root, as nobody (through setpriv), who gets a runtime folder
# of its own, the homes of those cases (plain_home) and the recorder's
# folder. Such a case sets run_as to "${plain[@]}".
run_as=()
plain=()
plain_runtime="$tmp/failures runtime"
plain_home() { :; }
if [ "$(id -u)" -eq 0 ]; then
  plain_user=$(id -u nobody):$(id -g nobody)
  plain=(setpriv --reuid="${plain_user%:*}" --regid="${plain_user#*:}" --clear-groups --)
  plain_runtime="$tmp/plain runtime"
  mkdir -m 700 -- "$plain_runtime"
  chown -- "$plain_user" "$plain_runtime"
  chmod 755 -- "$tmp"
  chmod 777 -- "$tmp/recorder"
  plain_home() { chown -R -h -- "$plain_user" "$@"; }
fi
# records_in FOLDER [no-backup]: a data folder as an earlier run left it
# (without its Backup folder, as one copied by hand may be).
records_in() {
  mkdir -p -- "$1"
  [ "${2:-}" = no-backup ] || mkdir -- "$1/Backup"
  local name
  for name in Terms Classes Assignments StudySessions Notes Tasks Events; do : >"$1/$name.txt"; done
  printf '[Options]\r\nStartDayofWeek=Monday\r\n' >"$1/Preferences.ini"
  touch -d '2024-05-01 12:00' -- "$1"/* "$1"
}
# Every entry under the cases' folder, with its mode.
# fontconfig keeps a cache of its own in ~/.cache/fontconfig for any program
# that draws text where the system's font cache is older than a font folder
# (as in a root fresh from debootstrap): the library's doing, not the
# planner's, and passed over. A folder the user may not open (a case's, run
# as that user) is listed, not entered, before and after alike.
cases_tree() {
  { find "$cases" -path '*/.cache/fontconfig' -prune -o -printf '%M %p\n' 2>/dev/null || true; } |
    grep -v '/\.cache$' | sort
}
# changed_folders WHAT BEFORE: fails WHAT, saying what changed since BEFORE.
changed_folders() {
  fail "$1"
  diff <(printf '%s\n' "$2") <(cases_tree) >&2 || true
}
# answer_directory_error WHAT: waits for the "Brindlecove - Directory Error"
# box of the planner started as `pid` and answers it with Return (again,
# until the box is gone: it takes the key once it has the focus). False, with
# the process ended and WHAT failed, when no box comes or it does not close.
answer_directory_error() {
  local what=$1 wid
  if wid=$(window_shown 'Brindlecove - Directory Error'); then
    # Gone when two searches a moment apart do not find this box, since a
    # search that ends with an X error finds nothing too. Another box of
    # that title (the next message) is not this one.
    box_shown() {
      DISPLAY="$display" xdotool search --onlyvisible --name '^Brindlecove - Directory Error$' 2>/dev/null |
        grep -qx -- "$wid"
    }
    box_gone() {
      if ! box_shown; then
        sleep 0.1
        box_shown || return 0
      fi
      DISPLAY="$display" xdotool windowfocus --sync "$wid" key Return 2>/dev/null
      return 1
    }
    wait_until box_gone && return 0
    fail "$what: the box \"Brindlecove - Directory Error\" did not close on Return"
  else
    fail "$what: no window \"Brindlecove - Directory Error\" within $wait_seconds seconds"
    kill -0 "$pid" 2>/dev/null || echo "$what: the planner had ended" >&2
    DISPLAY="$display" xdotool search --name . getwindowname %@ >&2 2>/dev/null || true
    cat -- "$tmp/stderr.log" >&2
  fi
  kill -KILL "$pid" 2>/dev/null || true
  return 1
}
# expect_failure WHAT MESSAGE [env arguments: -u VAR, VAR=VALUE]...
expect_failure() {
  local what=$1 message=$2
  shift 2
  local before status runtime="$tmp/failures runtime"
  local -a arguments=()
  [ "${#run_as[@]}" -eq 0 ] || runtime=$plain_runtime
  before=$(cases_tree)
  rm -f -- "$recorder.arguments"
  status=0
  timeout "$wait_seconds" "${run_as[@]}" "${planner_env[@]}" "$@" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$exec_folder/launcher" "$recorder" "$own" >/dev/null 2>"$tmp/stderr.log" || status=$?
  [ -f "$recorder.arguments" ] && mapfile -d '' -t arguments <"$recorder.arguments"
  if [ "$status" -ne 1 ]; then
    fail "$what: the launcher ended with status $status, not 1"
  elif [ "${#arguments[@]}" -ne 2 ] || [ "${arguments[0]}" != --directory-error ]; then
    fail "$what: the program was not given --directory-error and a message: ${arguments[*]}"
  elif [ "${arguments[1]}" != "$message" ]; then
    fail "$what: the message is
${arguments[1]}
not
$message"
  elif [ "$(cat -- "$tmp/stderr.log")" != "brindlecove: $message" ]; then
    fail "$what: standard error is $(cat -- "$tmp/stderr.log")"
  fi
  [ "$(cases_tree)" = "$before" ] || changed_folders "$what: the launcher changed the folders" "$before"

  # On X, with a runtime folder and a session bus address of its own: the
  # desktop's libraries make nothing in the home either.
  [ -n "${display:-}" ] || return 0
  status=0
  "${run_as[@]}" "${planner_env[@]}" "$@" LC_ALL=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no bus" "$command" >/dev/null 2>"$tmp/stderr.log" &
  pid=$!
  pids+=("$pid")
  if answer_directory_error "$what, on X"; then
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || fail "$what, on X: the command ended with status $status, not 1"
    [[ "$(cat -- "$tmp/stderr.log")" == "brindlecove: $message"* ]] ||
      fail "$what, on X: standard error is $(cat -- "$tmp/stderr.log")"
  fi
  [ "$(cases_tree)" = "$before" ] || changed_folders "$what, on X: the command changed the folders" "$before"
}

before=$failures
unplugged=$'\n\nIf it is on a drive or a network that is not connected, connect it, then start Brindlecove again.'
home="$cases/home with Documents unplugged"
mkdir -p -- "$home"
ln -s -- "$cases/usb stick/Documents" "$home/Documents"
expect_failure "the documents folder a link to a folder that is not there" \
  "The folder $home/Documents is not there: it is a link to $cases/usb stick/Documents, which is not there.$unplugged" \
  HOME="$home"

home="$cases/home with a cloud folder"
mkdir -p -- "$home/.config"
ln -s -- "$cases/cloud not mounted" "$home/Cloud"
printf 'XDG_DOCUMENTS_DIR="$HOME/Cloud/School"\n' >"$home/.config/user-dirs.dirs"
expect_failure "a link to a folder that is not there on the way to the documents folder" \
  "The folder $home/Cloud/School is not there: $home/Cloud is a link to $cases/cloud not mounted, which is not there.$unplugged" \
  HOME="$home"

home="$cases/home with a long name"
mkdir -p -- "$home/.config"
long=$(printf 'Документы%.0s' {1..15}) # 270 bytes
printf 'XDG_DOCUMENTS_DIR="$HOME/%s/School"\n' "$long" >"$home/.config/user-dirs.dirs"
expect_failure "a documents folder named with over 255 bytes" \
  "Error creating the folder $home/ДокументыДокументыДокументыДокументыДоку.../School: a name in it is longer than the file system allows (255 bytes)." \
  HOME="$home"

home="$cases/home with a file Documents"
mkdir -p -- "$home"
: >"$home/Documents"
expect_failure "the documents folder a file" \
  "Error opening the folder $home/Documents: it is a file, not a folder." HOME="$home"

home="$cases/home with a file .local"
mkdir -p -- "$home"
: >"$home/.local"
expect_failure "a file on the way to the per-user tree" \
  "Error creating the folder $home/.local/share/brindlecove/drive/host: $home/.local is a file, not a folder." \
  HOME="$home"

# A path longer than the system allows, although every name fits: it is
# named with its long names shortened, as a long name is, and nothing is made.
home="$cases/home with a deep documents folder"
mkdir -p -- "$home"
deep=$home
shown=$home
for _ in {1..17}; do
  deep+=/$(printf 'd%.0s' {1..250})
  shown+=/$(printf 'd%.0s' {1..40})...
done
expect_failure "a documents folder with a path longer than the system allows" \
  "Error creating the folder $shown: its path is longer than the system allows (4096 bytes)." \
  HOME="$home" U3_DEVICE_DOCUMENT_PATH="$deep"

# The way inside the documents folder, down to Data, which the program makes.
home="$cases/home with Brindlecove unplugged"
mkdir -p -- "$home/Documents"
ln -s -- "$cases/usb stick/Brindlecove" "$home/Documents/Brindlecove"
expect_failure "Brindlecove a link to a folder that is not there" \
  "The folder $home/Documents/Brindlecove is not there: it is a link to $cases/usb stick/Brindlecove, which is not there.$unplugged" \
  HOME="$home"

home="$cases/home with a file Brindlecove"
mkdir -p -- "$home/Documents"
: >"$home/Documents/Brindlecove"
expect_failure "Brindlecove a file" \
  "Error opening the folder $home/Documents/Brindlecove: it is a file, not a folder." HOME="$home"

home="$cases/home with Data unplugged"
mkdir -p -- "$home/Documents/Brindlecove"
ln -s -- "$cases/usb stick/Data" "$home/Documents/Brindlecove/Data"
expect_failure "Data a link to a folder that is not there" \
  "The folder $home/Documents/Brindlecove/Data is not there: it is a link to $cases/usb stick/Data, which is not there.$unplugged" \
  HOME="$home"

# A chain of links is named by its last link and the target that is not
# there; a loop of links as a loop, by the link on the way that leads into it.
home="$cases/home with a chain of links"
mkdir -p -- "$home"
ln -s -- "docs link" "$home/Documents"
ln -s -- "$cases/media gone" "$home/docs link"
expect_failure "the documents folder a chain of links to a folder that is not there" \
  "The folder $home/Documents is not there: $home/docs link is a link to $cases/media gone, which is not there.$unplugged" \
  HOME="$home"

home="$cases/home with a link to itself"
mkdir -p -- "$home"
ln -s -- Documents "$home/Documents"
expect_failure "the documents folder a link to itself" \
  "Error opening the folder $home/Documents: it is a link that leads into a loop of links, never to a folder." \
  HOME="$home"

home="$cases/home with a loop of links"
mkdir -p -- "$home/.config"
ln -s -- "loop one" "$home/Cloud"
ln -s -- "loop two" "$home/loop one"
ln -s -- "loop one" "$home/loop two"
printf 'XDG_DOCUMENTS_DIR="$HOME/Cloud/School"\n' >"$home/.config/user-dirs.dirs"
expect_failure "a loop of links on the way to the documents folder" \
  "Error creating the folder $home/Cloud/School: $home/Cloud is a link that leads into a loop of links, never to a folder." \
  HOME="$home"

# As a plain user.
run_as=("${plain[@]}")
home="$cases/home with a locked folder"
mkdir -p -- "$home/locked"
plain_home "$home"
chmod 555 -- "$home/locked"
expect_failure "a folder the user may not make folders in" \
  "Error creating the folder $home/locked/device: you have no permission to make folders in $home/locked." \
  HOME="$home" U3_DEVICE_PATH="$home/locked/device"
chmod 755 -- "$home/locked"

home="$cases/home with Documents read-only"
mkdir -p -- "$home/Documents"
plain_home "$home"
chmod 555 -- "$home/Documents"
expect_failure "the documents folder the user may not make folders in" \
  "Error creating the folder $home/Documents/Brindlecove: you have no permission to make folders in $home/Documents." \
  HOME="$home"
chmod 755 -- "$home/Documents"

home="$cases/home with Documents closed"
mkdir -p -- "$home/Documents"
plain_home "$home"
chmod 000 -- "$home/Documents"
expect_failure "the documents folder the user may not open" \
  "Error opening the folder $home/Documents: you have no permission to open it." \
  HOME="$home"
chmod 755 -- "$home/Documents"

# A folder of the way down to Data that is there but may not be opened is
# named itself, first, not the folder beyond it that was looked for.
home="$cases/home with Data closed"
records_in "$home/Documents/Brindlecove/Data"
plain_home "$home"
chmod 000 -- "$home/Documents/Brindlecove/Data"
expect_failure "Data the user may not open" \
  "Error opening the folder $home/Documents/Brindlecove/Data: you have no permission to open it." \
  HOME="$home"
chmod 700 -- "$home/Documents/Brindlecove/Data"

# Reached through a link, a folder the user may not open is named as such,
# not as missing; the documents folder is there, as the link, and it is
# opening it that failed.
home="$cases/home with a link to a locked folder"
mkdir -p -- "$home" "$cases/locked/Docs"
ln -s -- "$cases/locked/Docs" "$home/Documents"
plain_home "$home"
chmod 000 -- "$cases/locked"
expect_failure "the documents folder a link into a folder the user may not open" \
  "Error opening the folder $home/Documents: you have no permission to open the folder $cases/locked." \
  HOME="$home"
chmod 755 -- "$cases/locked"

# A drive that can only be read is named as such, also where the folder's
# mode would let anyone make folders in it, for the documents folder and for
# the per-user tree.
read_only="$cases/read-only drive"
home="$cases/home with a read-only drive"
mkdir -p -- "$read_only" "$home/.config"
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$read_only" >"$home/.config/user-dirs.dirs"
plain_home "$home"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o ro,mode=777 tmpfs "$read_only"; then
  mounts+=("$read_only")
  expect_failure "the documents folder on a drive that can only be read" \
    "Error creating the folder $read_only/Brindlecove: $read_only is on a drive that can only be read." \
    HOME="$home"
  expect_failure "the per-user tree on a drive that can only be read" \
    "Error creating the folder $read_only/brindlecove/drive/host: $read_only is on a drive that can only be read." \
    HOME="$home" XDG_DATA_HOME="$read_only"
else
  echo "SKIP: a drive that can only be read: mounting one needs root"
fi
run_as=()

# A folder the system still refuses after the check (here a drive with no
# room for a third folder, out of room for new files rather than of space):
# the folders made before it are taken away again, and the words are those
# of any full drive.
full="$cases/full drive"
home="$cases/home with a full drive"
mkdir -p -- "$full" "$home"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=1m,nr_inodes=3 tmpfs "$full"; then
  mounts+=("$full")
  expect_failure "a drive with no room for the folders" \
    "Error creating the folder $full/drive/device: the drive is full." HOME="$home" BRINDLECOVE_DRIVE="$full/drive"
else
  echo "SKIP: a drive with no room for the folders: mounting one needs root"
fi

expect_failure "HOME not set" "Brindlecove cannot find your home folder: the variable HOME is not set." -u HOME
[ "$failures" -eq "$before" ] && pass "the launcher's failures: shown, status 1, no folder made"

# --- The program's own files on a full drive ---------------------------------

# The launcher copies the program's files whole or not at all: on a drive
# with no room the copies there before stay as they were (none is left short
# or empty), the failure is named on standard error and the start goes on;
# the next start with room replaces them, an empty copy (as an interrupted
# copy of earlier versions left it, newer than the program's file) too.
full="$tmp/full copy drive"
mkdir -p -- "$full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$full"; then
  mounts+=("$full")
  before=$failures
  own_copy="$tmp/own files at the copy"
  mkdir -p -- "$own_copy"
  for name in "${own_files[@]}"; do cp -- "$data_folder/$name" "$own_copy/$name"; done
  copy_to_full() {
    "${planner_env[@]}" HOME="$tmp" BRINDLECOVE_DRIVE="$full/drive" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
      "$exec_folder/launcher" true "$own_copy" 2>"$tmp/copy.log"
  }
  copy_to_full || fail "full drive: the first start failed"
  exec_copy="$full/drive/device/exec"
  : >"$exec_copy/BrindlecoveHelp.html" # an empty copy that an earlier version left
  touch -d '2030-01-01 00:00' -- "$exec_copy/BrindlecoveHelp.html"
  for name in "${own_files[@]}"; do printf '<!-- a newer version -->\n' >>"$own_copy/$name"; done
  find "$exec_copy" -type f -printf '%P %s %T@\n' | sort >"$tmp/copies before"
  (cd -- "$exec_copy" && md5sum -- *) >"$tmp/sums before"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  copy_to_full || fail "full drive: the start did not go on after the failed copy"
  grep -qF "brindlecove: Error copying the program's files into the folder $exec_copy: the drive is full." \
    "$tmp/copy.log" || fail "full drive: the failed copy is not named: $(cat -- "$tmp/copy.log")"
  find "$exec_copy" -type f -printf '%P %s %T@\n' | sort >"$tmp/copies after"
  (cd -- "$exec_copy" && md5sum -- *) >"$tmp/sums after"
  cmp -s -- "$tmp/copies before" "$tmp/copies after" && cmp -s -- "$tmp/sums before" "$tmp/sums after" ||
    fail "full drive: the copies there before changed (or a temporary file was left)"
  rm -- "$full/filler"
  copy_to_full || fail "full drive: the start with room failed"
  for name in "${own_files[@]}"; do
    cmp -s -- "$own_copy/$name" "$exec_copy/$name" || fail "full drive: $name not repaired at the start with room"
  done
  [ ! -s "$tmp/copy.log" ] || fail "full drive: the start with room told $(cat -- "$tmp/copy.log")"
  [ "$failures" -eq "$before" ] && pass "a full drive keeps the earlier copies whole; the next start repairs them"
else
  echo "SKIP: the program's files on a full drive: mounting one needs root"
fi

# --- A data folder that can be read but not written --------------------------

# Data at mode 500 (as a plain user), or behind a link on a drive that can
# only be read: the planner names the folder and the reason once, in its
# Directory Error box and on standard error, before anything can be typed,
# then opens on the records; at the end nothing in the folder has changed,
# Preferences.ini included.
# data_tree FOLDER: every entry with its mode, size and time, and the sums.
data_tree() {
  find "$1" -printf '%M %s %T@ %P\n' | sort
  find "$1" -type f -exec md5sum -- {} + | sort
}
# running PID: the process PID is there and has not ended (a child that
# ended is a zombie until it is waited for).
running() {
  local stat
  stat=$(cat -- "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
# answered_then_opened WHAT BOXES: answers BOXES Directory Error boxes of
# the planner started as `pid`, one after the other, then waits for its main
# window and ends it with the quit signal, which it must end on by itself,
# with status 0, showing no box: what it tells at exit goes to standard
# error alone, since the session that sent the signal may be ending. False,
# with the process ended, when a box does not come.
answered_then_opened() {
  local what=$1 boxes=$2 status=0 boxed=
  for ((; boxes > 0; boxes--)); do
    answer_directory_error "$what" || return 1
  done
  # The main window opens once the boxes are answered.
  if window_shown 'Brindlecove Homework System' >/dev/null; then
    kill -TERM "$pid"
    ended() {
      find_window 'Brindlecove - Directory Error' >/dev/null && boxed=yes
      ! running "$pid"
    }
    if ! wait_until ended; then
      fail "$what: the planner did not end on the quit signal within $wait_seconds seconds"
      kill -KILL "$pid" 2>/dev/null || true
    fi
    [ -z "$boxed" ] || fail "$what: the planner showed a box after the quit signal"
  else
    fail "$what: the main window did not open after the message"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: the planner ended with status $status"
}
# start_plain HOME: starts the installed command on HOME on $display as the
# plain user, as `pid`, its standard error in stderr.log.
start_plain() {
  "${plain[@]}" "${planner_env[@]}" HOME="$1" LC_ALL=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$plain_runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no bus" "$command" >/dev/null 2>"$tmp/stderr.log" &
  pid=$!
  pids+=("$pid")
}
# start_read_only WHAT HOME DATA REASON [env arguments]...
start_read_only() {
  local what=$1 home=$2 data=$3 reason=$4
  shift 4
  local before_tree runtime="$tmp/failures runtime"
  [ "${#run_as[@]}" -eq 0 ] || runtime=$plain_runtime
  before_tree=$(data_tree "$data")
  "${run_as[@]}" "${planner_env[@]}" HOME="$home" LC_ALL=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no bus" "$@" "$command" >/dev/null 2>"$tmp/stderr.log" &
  pid=$!
  pids+=("$pid")
  if answered_then_opened "$what" 1; then
    local expected="brindlecove: Brindlecove cannot save in its data folder

The folder $data can be read but not written: $reason."
    [[ "$(cat -- "$tmp/stderr.log")" == "$expected"* ]] || fail "$what: standard error is $(cat -- "$tmp/stderr.log")"
    [ "$(grep -c 'cannot save in its data folder' "$tmp/stderr.log")" -eq 1 ] || fail "$what: named more than once"
  fi
  [ "$(data_tree "$data")" = "$before_tree" ] || fail "$what: the data folder changed"
}
if [ -n "${display:-}" ]; then
  before=$failures
  run_as=("${plain[@]}")
  home="$cases/home with Data at mode 500"
  records_in "$home/Documents/Brindlecove/Data"
  plain_home "$home"
  chmod 500 -- "$home/Documents/Brindlecove/Data"
  start_read_only "Data at mode 500" "$home" "$home/Documents/Brindlecove/Data" \
    "you have no permission to write in it"
  chmod 700 -- "$home/Documents/Brindlecove/Data"
  # A Backup folder that cannot be made there stops nothing: the Data folder
  # is named, once, and nothing is made in it.
  home="$cases/home with Data at 500, no Backup"
  records_in "$home/Documents/Brindlecove/Data" no-backup
  plain_home "$home"
  chmod 500 -- "$home/Documents/Brindlecove/Data"
  start_read_only "Data at mode 500 without its Backup folder" "$home" "$home/Documents/Brindlecove/Data" \
    "you have no permission to write in it"
  chmod 700 -- "$home/Documents/Brindlecove/Data"
  run_as=()

  read_only_media="$tmp/read-only media"
  home="$tmp/home with records on a read-only drive"
  mkdir -p -- "$read_only_media" "$home/Documents"
  if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=1m tmpfs "$read_only_media"; then
    mounts+=("$read_only_media")
    records_in "$read_only_media/Brindlecove/Data"
    mount -o remount,ro -- "$read_only_media"
    ln -s -- "$read_only_media/Brindlecove" "$home/Documents/Brindlecove"
    start_read_only "Data on a drive that can only be read" "$home" "$home/Documents/Brindlecove/Data" \
      "it is on a drive that can only be read"
    mount -o remount,rw -- "$read_only_media"
    records_in "$read_only_media/without Backup/Brindlecove/Data" no-backup
    mount -o remount,ro -- "$read_only_media"
    home="$tmp/home with read-only records, no Backup"
    mkdir -p -- "$home/Documents"
    ln -s -- "$read_only_media/without Backup/Brindlecove" "$home/Documents/Brindlecove"
    start_read_only "Data on a drive that can only be read, without its Backup folder" "$home" \
      "$home/Documents/Brindlecove/Data" "it is on a drive that can only be read"
  else
    echo "SKIP: records on a drive that can only be read: mounting one needs root"
  fi
  [ "$failures" -eq "$before" ] && pass "a data folder that cannot be written is named once; nothing in it changes"

  # A first start on a full drive (HOME on a small drive, filled, with
  # ~/Documents made), as a plain user: the copy that failed says there
  # were no copies before, the data folder is named as full and holding no
  # records, nothing is made in it, and the main window opens.
  full_home="$tmp/home on a full drive"
  mkdir -p -- "$full_home"
  if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=384k,mode=755 tmpfs "$full_home"; then
    mounts+=("$full_home")
    before=$failures
    mkdir -- "$full_home/Documents"
    dd if=/dev/zero of="$full_home/filler" bs=4k 2>/dev/null || true
    plain_home "$full_home"
    start_plain "$full_home"
    if answered_then_opened "first start on a full drive" 2; then
      not_copied=$(printf '%s, ' "${own_files[@]}")
      expected="brindlecove: Error copying the program's files into the folder \
$full_home/.local/share/brindlecove/drive/device/exec: the drive is full.

Not copied: ${not_copied%, }. There were no copies there before.
brindlecove: Brindlecove cannot save in its data folder

The folder $full_home/Documents/Brindlecove/Data can be read but not written: the drive is full.

It holds no records yet. Brindlecove opens without any, and what you add may fail to save until Brindlecove can \
write in the folder."
      [ "$(cat -- "$tmp/stderr.log")" = "$expected" ] ||
        fail "first start on a full drive: standard error is $(cat -- "$tmp/stderr.log")"
    fi
    [ "$(find "$full_home/Documents" -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')" = \
      "Brindlecove Brindlecove/Data " ] ||
      fail "first start on a full drive: made in the documents folder: $(find "$full_home/Documents" -mindepth 1)"
    [ "$failures" -eq "$before" ] &&
      pass "a first start on a full drive says what is so, makes nothing in the data folder, and opens"
  else
    echo "SKIP: a first start on a full drive: mounting one needs root"
  fi

  # A Backup folder that cannot be used (at mode 000, or a file in its
  # place), as a plain user: the planner names it once, with what it means,
  # opens on the records and ends in order; the records are as they were.
  before=$failures
  for backup_case in "at mode 000" "a file"; do
    home="$cases/home with a Backup folder $backup_case"
    data="$home/Documents/Brindlecove/Data"
    records_in "$data"
    reason="you have no permission to open it"
    if [ "$backup_case" = "a file" ]; then
      rmdir -- "$data/Backup"
      printf 'not a folder\n' >"$data/Backup"
      reason="it is a file, not a folder"
    fi
    plain_home "$home"
    [ "$backup_case" = "a file" ] || chmod 000 -- "$data/Backup"
    sums=$(cd -- "$data" && md5sum -- *.txt)
    start_plain "$home"
    if answered_then_opened "a Backup folder $backup_case" 1; then
      expected="brindlecove: Brindlecove cannot keep backup copies of your records

Could not open the folder $data/Backup: $reason. Your records are opened and saved as usual, but no backup copies \
of them are kept until Brindlecove can use the folder."
      [ "$(cat -- "$tmp/stderr.log")" = "$expected" ] ||
        fail "a Backup folder $backup_case: standard error is $(cat -- "$tmp/stderr.log")"
    fi
    [ "$(cd -- "$data" && md5sum -- *.txt)" = "$sums" ] ||
      fail "a Backup folder $backup_case: the records changed"
    [ "$backup_case" = "a file" ] || chmod 700 -- "$data/Backup"
  done
  [ "$failures" -eq "$before" ] &&
    pass "a Backup folder that cannot be used is named once, with what it means; the planner opens on the records"

  # The quit signal with a save that fails (Preferences.ini marked
  # read-only), as a plain user: the planner tells what it could not save on
  # standard error, opens no box, and ends by itself.
  before=$failures
  home="$cases/home, Preferences.ini read-only"
  data="$home/Documents/Brindlecove/Data"
  records_in "$data"
  plain_home "$home"
  chmod 444 -- "$data/Preferences.ini"
  start_plain "$home"
  if answered_then_opened "the quit signal with a save that fails" 0; then
    expected="brindlecove: Brindlecove could not save everything as it closed

Could not save the file $data/Preferences.ini: you have no permission to write in it. The window's place and size \
and the other settings of this run are not kept for the next start."
    [ "$(cat -- "$tmp/stderr.log")" = "$expected" ] ||
      fail "the quit signal with a save that fails: standard error is $(cat -- "$tmp/stderr.log")"
  fi
  [ "$(cat -- "$data/Preferences.ini")" = "$(printf '[Options]\r\nStartDayofWeek=Monday\r\n')" ] ||
    fail "the quit signal with a save that fails: Preferences.ini changed"
  [ "$failures" -eq "$before" ] &&
    pass "on the quit signal a save that fails is told on standard error, no box waits, and the planner ends"

  # A first start with room for five more files on the drive of
  # ~/Documents/Brindlecove, as a plain user: the launcher makes Data and
  # Backup, the planner the record files it has room for and names the
  # others once, then at exit Preferences.ini, which has no room either;
  # what it made stays, whole.
  few_home="$tmp/home with few files' room"
  mkdir -p -- "$few_home/Documents/Brindlecove"
  if [ "$(id -u)" -eq 0 ] &&
    mount -t tmpfs -o size=1m,nr_inodes=40,mode=755 tmpfs "$few_home/Documents/Brindlecove"; then
    mounts+=("$few_home/Documents/Brindlecove")
    before=$failures
    mkdir -- "$few_home/Documents/Brindlecove/filler"
    i=0
    while [ "$(df --output=iavail -- "$few_home/Documents/Brindlecove" | tail -n 1 | tr -d ' ')" -gt 5 ]; do
      : >"$few_home/Documents/Brindlecove/filler/$i"
      i=$((i + 1))
    done
    plain_home "$few_home"
    start_plain "$few_home"
    data="$few_home/Documents/Brindlecove/Data"
    # At exit on the quit signal the message is told, not waited for.
    if answered_then_opened "a first start with few files' room" 1; then
      expected="brindlecove: Brindlecove could not make all of its files

Could not make the files Notes.txt, StudySessions.txt, Tasks.txt and Events.txt in the folder $data: the drive is \
full. Brindlecove opens without them, and what you add may fail to save until Brindlecove can write in the folder.
brindlecove: Brindlecove could not save everything as it closed

Could not save the file $data/Preferences.ini: the drive is full. The window's place and size and the other \
settings of this run are not kept for the next start."
      [ "$(cat -- "$tmp/stderr.log")" = "$expected" ] ||
        fail "a first start with few files' room: standard error is $(cat -- "$tmp/stderr.log")"
    fi
    [ "$(find "$data" -mindepth 1 -printf '%P %s\n' | sort | tr '\n' ' ')" = \
      "Assignments.txt 0 Backup 40 Classes.txt 0 Terms.txt 0 " ] ||
      fail "a first start with few files' room: the data folder holds $(find "$data" -mindepth 1 -printf '%P %s, ')"
    [ "$failures" -eq "$before" ] &&
      pass "a first start that runs out of room for files makes what it can and names the rest, once"
  else
    echo "SKIP: a first start with few files' room: mounting a small drive needs root"
  fi

  # A folder failure the program finds itself (started without the
  # launcher, here on a Brindlecove that is a file) is told on standard
  # error as well as in its box.
  before=$failures
  home="$tmp/home for the program alone"
  mkdir -p -- "$home/drive/host" "$home/drive/exec" "$home/Documents"
  : >"$home/Documents/Brindlecove"
  status=0
  "${planner_env[@]}" HOME="$home" LC_ALL=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$tmp/failures runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no bus" U3_HOST_EXEC_PATH="$home/drive/host" \
    U3_DEVICE_PATH="$home/drive" U3_DEVICE_EXEC_PATH="$home/drive/exec" U3_DEVICE_DOCUMENT_PATH="$home/Documents" \
    "$exec_folder/brindlecove" >/dev/null 2>"$tmp/stderr.log" &
  pid=$!
  pids+=("$pid")
  if answer_directory_error "the program's own folder failure"; then
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || fail "the program's own folder failure: status $status, not 1"
    expected="brindlecove: Error creating Brindlecove Data Directory

Please restart Brindlecove. If the error continues, please contact Brindlecove Software.

Could not make the folder $home/Documents/Brindlecove/Data: $home/Documents/Brindlecove is a file, not a folder."
    [ "$(cat -- "$tmp/stderr.log")" = "$expected" ] ||
      fail "the program's own folder failure: standard error is $(cat -- "$tmp/stderr.log")"
  fi
  [ "$failures" -eq "$before" ] && pass "the program's own folder failure is told on standard error too"
fi

# --- The packages' check -----------------------------------------------------

# scripts/install-deps.sh counts a package as installed in every state that
# has it configured, whatever is wanted of it next (held, say, or to be
# removed), also while the triggers of another apt run are still to run; one
# only unpacked, half configured or half installed, or removed, goes to
# apt-get. Run on a dpkg database of the test's own (DPKG_ADMINDIR), with
# stand-ins for apt-get (which records what it is asked) and sudo.
deps="$tmp/deps"
mkdir -p -- "$deps/bin" "$deps/admin/info" "$deps/admin/updates"
# apt-get also notes the frontend debconf gets; sudo, as the real one,
# passes on none of the caller's variables (but the test's database), and
# the user is not root (id).
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"$0.log"\nprintf "%%s\\n" "${DEBIAN_FRONTEND:-unset}" >>"$0.frontend"\n' \
  >"$deps/bin/apt-get"
printf '#!/bin/sh\nexec env -i PATH="$PATH" DPKG_ADMINDIR="$DPKG_ADMINDIR" "$@"\n' >"$deps/bin/sudo"
# The tests' locale is there: only the packages are checked.
printf '#!/bin/sh\nprintf "C\\nC.utf8\\nen_US.utf8\\nPOSIX\\n"\n' >"$deps/bin/locale"
printf '#!/bin/sh\necho 1000\n' >"$deps/bin/id"
chmod +x -- "$deps/bin/apt-get" "$deps/bin/sudo" "$deps/bin/locale" "$deps/bin/id"
# Writes the database: every package given installed, cmake in the state
# given; a package given as "name>provided" has that name and provides the
# other.
deps_database() {
  local package provides status
  for package in "${@:2}"; do
    provides=""
    [[ $package != *">"* ]] || { provides=${package#*>}; package=${package%%>*}; }
    status="install ok installed"
    [ "$package" != cmake ] || status=$1
    printf 'Package: %s\nStatus: %s\nPriority: optional\nSection: misc\n' "$package" "$status"
    [ -z "$provides" ] || printf 'Provides: %s (= 1.0)\n' "$provides"
    printf 'Maintainer: A Maintainer <maintainer@example.org>\nArchitecture: all\nVersion: 1.0\n'
    case $status in
      *triggers-pending) printf 'Triggers-Pending: ldconfig\n' ;;
      *triggers-awaited) printf 'Triggers-Awaited: man-db\n' ;;
    esac
    printf 'Description: a package\n\n'
  done >"$deps/admin/status"
}
# Runs install-deps.sh; what it asked apt-get to install, on one line.
deps_asked() {
  rm -f -- "$deps/bin/apt-get.log" "$deps/bin/apt-get.frontend"
  PATH="$deps/bin:$PATH" DPKG_ADMINDIR="$deps/admin" bash "$source/scripts/install-deps.sh" >/dev/null 2>&1 ||
    fail "install-deps.sh ended with an error"
  [ ! -f "$deps/bin/apt-get.log" ] || sed -n 's/^install -y -qq --no-install-recommends //p' "$deps/bin/apt-get.log"
}
before=$failures
: >"$deps/admin/status"
read -r -a needed < <(deps_asked)
[[ " ${needed[*]} " == *" cmake "* ]] || fail "install-deps.sh: on an empty database it does not ask for cmake: ${needed[*]}"
frontends=$(sort -u -- "$deps/bin/apt-get.frontend")
[ "$frontends" = noninteractive ] ||
  fail "install-deps.sh: apt-get ran through sudo with DEBIAN_FRONTEND $(echo $frontends), not noninteractive"
declare -A states=(
  ["install ok installed"]=""
  ["hold ok installed"]=""
  ["deinstall ok installed"]=""
  ["install ok triggers-pending"]=""
  ["install ok triggers-awaited"]=""
  ["install ok unpacked"]=cmake
  ["install ok half-configured"]=cmake
  ["install reinstreq half-installed"]=cmake
  ["deinstall ok config-files"]=cmake
)
for state in "${!states[@]}"; do
  deps_database "$state" "${needed[@]}"
  asked=$(deps_asked)
  [ "$asked" = "${states[$state]}" ] || fail "install-deps.sh with cmake \"$state\": asked apt-get for \"$asked\""
done
[ "$failures" -eq "$before" ] && pass "install-deps.sh counts every configured state as installed"

# A need is met by a package that provides it, as qt6-base-dev provides
# libqt6opengl6-dev on Debian 13, where no package has that name.
before=$failures
others=()
for package in "${needed[@]}"; do
  [ "$package" = libqt6opengl6-dev ] || [ "$package" = qt6-base-dev ] || others+=("$package")
done
deps_database "install ok installed" "${others[@]}" "qt6-base-dev>libqt6opengl6-dev"
asked=$(deps_asked)
[ -z "$asked" ] || fail "install-deps.sh with libqt6opengl6-dev provided by qt6-base-dev: asked apt-get for \"$asked\""
deps_database "install ok installed" "${others[@]}" qt6-base-dev
asked=$(deps_asked)
[ "$asked" = libqt6opengl6-dev ] ||
  fail "install-deps.sh with nothing providing libqt6opengl6-dev: asked apt-get for \"$asked\""
[ "$failures" -eq "$before" ] && pass "install-deps.sh counts a need as met by a package that provides it"

finish
