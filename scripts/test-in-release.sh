#!/usr/bin/env bash
# Proves the README's test command on a fresh Debian root, as a new user would
# run it: makes a minimal root of the release named (debootstrap
# --variant=minbase), adds a plain user with sudo (and git, to clone with),
# clones the current commit of this checkout into the user's home (what is
# not committed is not in it) and runs scripts/test.sh there as that user.
# Prints a summary of each build's tests last. Not part of CI: it downloads
# and builds everything, three times.
#
# Usage (as root):
#   scripts/test-in-release.sh bookworm|trixie [ROOT]
#       makes the root, runs scripts/test.sh in it and prints the summary
#   scripts/test-in-release.sh --make bookworm|trixie [ROOT]
#       only makes the root: the user, the clone, and what install-deps.sh
#       installs (no build), for trying things on that release
#   scripts/test-in-release.sh --test ROOT
#       runs scripts/test.sh in a root --make made, and prints the summary
#   scripts/test-in-release.sh --test-as-root ROOT
#       the same as root, in a fresh clone of the user's in /root/brindlecove:
#       the tests that mount drives (tst_install, the folder tests' mount
#       rows) run only there
#   scripts/test-in-release.sh --package bookworm|trixie [ROOT]
#       makes the root as --make does and the Debian package in it
#       (scripts/package.sh), then a second fresh root, ROOT-installed, with
#       nothing but the package (apt install ./....deb) and an X server to
#       start it on; there the installed command starts as a plain user: the
#       main window opens, and the quit signal ends it with status 0
#   scripts/test-in-release.sh --enter ROOT [COMMAND...]
#       mounts what the tests need, runs COMMAND (default: a login shell) as
#       the user in ~/brindlecove, and unmounts again
#   ROOT                  the root's folder (default $BRINDLECOVE_ROOTS/RELEASE);
#                         one there already is removed first
#   BRINDLECOVE_ROOTS     where roots and the downloaded base system are kept
#                         (default /var/tmp/brindlecove-roots)
#   BRINDLECOVE_JOBS      build and test jobs inside the root (default: nproc);
#                         CMAKE_BUILD_PARALLEL_LEVEL, scripts/package.sh's
#   BRINDLECOVE_FUZZ_SECONDS
#   BRINDLECOVE_MIRROR    the package mirror the root is made from and updated
#                         from (default: the one the machine's own apt uses,
#                         the address of its first deb entry for main that is
#                         not for security: a URIs: line of a stanza in
#                         /etc/apt/sources.list.d/*.sources, or else a deb line
#                         of /etc/apt/sources.list)
# The root's security updates come from the address the machine's own apt
# sources give for them (an entry whose suite ends in -security); a machine
# whose sources give none makes a root without them. Only the addresses are
# taken: the root's entries name the root's release.
# The root is kept after the run, with nothing mounted in it.
set -euo pipefail
source_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
roots=${BRINDLECOVE_ROOTS:-/var/tmp/brindlecove-roots}
user=student

# --- Package sources ---------------------------------------------------------

# apt_entries DIR LIST: the machine's apt entries that are switched on, one a
# line as TYPES|URI|SUITES|COMPONENTS|FILE: the deb822 stanzas of DIR's
# .sources files first (a stanza with Enabled: no is off), then LIST's
# one-line entries. A commented line is no entry, nor is a file named
# otherwise (.disabled, .save).
apt_entries() {
  local file
  for file in "$1"/*.sources; do
    [ -f "$file" ] || continue
    awk -v file="$file" '
      function flush() {
        if (tolower(f["enabled"]) !~ /^(no|false|off|without|disable|0)$/) {
          uri = f["uris"]; sub(/ .*/, "", uri)
          print f["types"] "|" uri "|" f["suites"] "|" f["components"] "|" file
        }
        split("", f); field = ""
      }
      /^#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      # A value may go on over lines that start with a space.
      /^[[:space:]]/ { if (field != "") f[field] = f[field] " " clean($0); next }
      {
        field = tolower(substr($0, 1, index($0, ":") - 1))
        f[field] = clean(substr($0, index($0, ":") + 1))
      }
      function clean(value) { gsub(/[[:space:]]+/, " ", value); gsub(/^ | $/, "", value); return value }
      END { flush() }' "$file"
  done
  [ -f "$2" ] || return 0
  # deb [OPTIONS] URI SUITE COMPONENT...; "#" starts a comment anywhere.
  awk -v file="$2" '
    { sub(/#.*/, "") }
    $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      components = ""
      for (c = i + 2; c <= NF; c++) components = components (c > i + 2 ? " " : "") $c
      print "deb|" $i "|" $(i + 1) "|" components "|" file
    }' "$2"
}

# package_sources DIR LIST: sets mirror to BRINDLECOVE_MIRROR or else the
# first deb entry of main the machine's apt has (see apt_entries) not for
# security, and security to the first such entry's address for security, or
# nothing. Stops, naming both places, when neither gives a mirror.
package_sources() {
  local types uri suites components file suite
  mirror=${BRINDLECOVE_MIRROR:-}
  mirror_from=${mirror:+BRINDLECOVE_MIRROR}
  security=
  while IFS='|' read -r types uri suites components file; do
    [[ " $types " = *" deb "* && " $components " = *" main "* && -n $uri ]] || continue
    for suite in $suites; do
      case $suite in
        *-security) security=${security:-$uri} ;;
        *) [ -n "$mirror" ] || { mirror=$uri; mirror_from=$file; } ;;
      esac
    done
  done < <(apt_entries "$1" "$2")
  if [ -z "$mirror" ]; then
    echo "test-in-release.sh: no package mirror: neither $1/*.sources (a URIs: line) nor $2" \
      "(a deb line) gives one; name one in BRINDLECOVE_MIRROR" >&2
    return 1
  fi
}

usage() {
  echo "usage: $0 [--make|--package] bookworm|trixie [ROOT]  |  $0 --test|--test-as-root ROOT  |  $0 --enter ROOT [COMMAND...]" >&2
  exit 2
}
[ "$(id -u)" -eq 0 ] || { echo "test-in-release.sh: run it as root (it makes and enters a root)" >&2; exit 1; }

# --- Mounts ------------------------------------------------------------------

mounted=()
mount_in() { # mount_in ROOT TARGET MOUNT-ARGS...
  local target=$1/$2
  mkdir -p -- "$target"
  mount "${@:3}" "$target"
  mounted+=("$target")
}
mount_all() {
  mount_in "$1" proc -t proc proc
  mount_in "$1" sys -t sysfs -o ro sysfs
  mount_in "$1" dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
  mount_in "$1" dev/shm -t tmpfs -o mode=1777 tmpfs
  mount_in "$1" tmp -t tmpfs -o mode=1777 tmpfs
  ln -sf pts/ptmx "$1/dev/ptmx"
}
# Ends what is still running inside the root (a server a test left behind),
# then unmounts in the reverse order.
leave() {
  local root=$1 proc i
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "${proc#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -- "${mounted[i]}" 2>/dev/null || umount -l -- "${mounted[i]}"
  done
  mounted=()
}
# Runs a command as the user inside the root, with a new user's environment.
as_user() {
  local root=$1
  shift
  chroot "$root" runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin TERM="${TERM:-dumb}" \
    ${BRINDLECOVE_JOBS:+BRINDLECOVE_JOBS=$BRINDLECOVE_JOBS} \
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
    ${BRINDLECOVE_FUZZ_SECONDS:+BRINDLECOVE_FUZZ_SECONDS=$BRINDLECOVE_FUZZ_SECONDS} \
    bash -lc "$*"
}
# The same as root, with a new root login's environment.
as_root() {
  local root=$1
  shift
  chroot "$root" env -i HOME=/root USER=root LOGNAME=root \
    SHELL=/bin/bash PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}" \
    ${BRINDLECOVE_JOBS:+BRINDLECOVE_JOBS=$BRINDLECOVE_JOBS} \
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
    ${BRINDLECOVE_FUZZ_SECONDS:+BRINDLECOVE_FUZZ_SECONDS=$BRINDLECOVE_FUZZ_SECONDS} \
    bash -lc "$*"
}

if [ "${1:-}" = --enter ]; then
  [ -n "${2:-}" ] && [ -d "$2/home/$user" ] || usage
  root=$(cd "$2" && pwd)
  shift 2
  trap 'leave "$root"' EXIT
  mount_all "$root"
  if [ $# -eq 0 ]; then as_user "$root" 'cd ~/brindlecove && exec bash -i'; else as_user "$root" "cd ~/brindlecove && $*"; fi
  exit
fi

mode=all
case ${1:-} in
  --make) mode=make; shift ;;
  --package) mode=package; shift ;;
  --test) mode=test ;;
  --test-as-root) mode=test tester=root ;;
esac
tester=${tester:-$user}

if [ "$mode" = test ]; then
  [ -n "${2:-}" ] && [ -d "$2/home/$user/brindlecove" ] || usage
  root=$(cd "$2" && pwd)
  release=$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")
  commit=$(git -c safe.directory="$root/home/$user/brindlecove" -C "$root/home/$user/brindlecove" rev-parse HEAD)
  log=$root.log
  exec > >(tee -a "$log") 2>&1
else
  release=${1:-}
  case $release in bookworm | trixie) ;; *) usage ;; esac
  package_sources /etc/apt/sources.list.d /etc/apt/sources.list || exit 1
  root=${2:-$roots/$release}
  mkdir -p -- "$roots" "$(dirname "$root")"
  root=$(cd "$(dirname "$root")" && pwd)/$(basename "$root")
  case $root in /*/?*) ;; *) echo "test-in-release.sh: not a root's folder: $root" >&2; exit 1 ;; esac
  if [ -e "$root" ]; then
    if grep -qF " $root/" /proc/mounts; then
      echo "test-in-release.sh: something is mounted inside $root: not removing it" >&2
      exit 1
    fi
    rm -rf --one-file-system -- "$root"
  fi
  log=$root.log
  commit=$(git -C "$source_tree" rev-parse HEAD)
  exec > >(tee "$log") 2>&1
fi
started=$(date +%s)
trap 'leave "$root"' EXIT

# --- The root ----------------------------------------------------------------

# fresh_root FOLDER: a minimal root of the release, its apt sources, names.
fresh_root() {
  echo "== making a fresh $release root in $1"
  debootstrap --variant=minbase --unpack-tarball="$base" "$release" "$1" "$mirror" >/dev/null
  {
    printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$release" "$mirror" "$release"
    [ -z "$security" ] || printf 'deb %s %s-security main\n' "$security" "$release"
  } >"$1/etc/apt/sources.list"
  cp -- /etc/resolv.conf "$1/etc/resolv.conf"
  # The root shares the machine's host name: sudo looks it up.
  printf '127.0.0.1 localhost\n127.0.1.1 %s\n' "$(hostname)" >"$1/etc/hosts"
}

if [ "$mode" != test ]; then
  echo "== packages from $mirror ($mirror_from); security updates from" \
    "${security:-nowhere (the apt sources of this machine name none)}"
  # The base system's packages are downloaded once a week and kept; the root
  # itself is made afresh from them each time.
  base=$roots/$release-minbase.tgz
  if [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +6)" ]; then
    echo "== downloading the $release base system"
    if ! command -v debootstrap >/dev/null; then
      echo "== installing debootstrap"
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
    fi
    rm -rf --one-file-system -- "$root"
    debootstrap --variant=minbase --make-tarball="$base.new" "$release" "$root" "$mirror" >/dev/null
    mv -- "$base.new" "$base"
  fi
  fresh_root "$root"
  mount_all "$root"

  echo "== a user with sudo: $user"
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    sudo git ca-certificates >/dev/null
  chroot "$root" useradd --create-home --shell /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 0440 "$root/etc/sudoers.d/$user"

  echo "== cloning $commit"
  git -C "$source_tree" bundle create "$root/tmp/brindlecove.bundle" HEAD 2>/dev/null
  as_user "$root" "cd ~ && git -c init.defaultBranch=main -c advice.detachedHead=false clone -q /tmp/brindlecove.bundle brindlecove && git -C brindlecove log -1 --format='%h %s'"
  if [ "$mode" = make ]; then
    echo "== scripts/install-deps.sh as $user"
    as_user "$root" 'cd ~/brindlecove && scripts/install-deps.sh'
    echo "== made $root: $0 --test $root runs the test command in it, $0 --enter $root a shell"
    exit
  fi
  if [ "$mode" = package ]; then
    echo "== scripts/package.sh as $user"
    deb=$(as_user "$root" 'cd ~/brindlecove && scripts/package.sh') || { echo "test-in-release.sh: scripts/package.sh failed" >&2; exit 1; }
    deb=$root$deb
    echo "== made ${deb##*/}: $(dpkg-deb -f "$deb" Depends)"
    leave "$root"
    installed=$root-installed
    rm -rf --one-file-system -- "$installed"
    fresh_root "$installed"
    trap 'leave "$installed"' EXIT
    mount_all "$installed"
    cp -- "$deb" "$installed/tmp/"
    echo "== apt install ./${deb##*/} (and xvfb, xauth and x11-utils to start it on)"
    chroot "$installed" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    chroot "$installed" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "/tmp/${deb##*/}" xvfb xauth x11-utils >/dev/null
    chroot "$installed" useradd --create-home --shell /bin/bash "$user"
    echo "== brindlecove as $user, on an X server of its own"
    chroot "$installed" runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
      SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 xvfb-run -a sh -c '
        brindlecove 2>"$HOME/brindlecove.err" &
        pid=$!
        i=0
        until xwininfo -root -tree | grep -q "\"Brindlecove Homework System\""; do
          i=$((i + 1))
          if [ "$i" -gt 1200 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "FAIL: no main window within 120 s"; cat "$HOME/brindlecove.err"; exit 1
          fi
          sleep 0.1
        done
        echo "the main window opened after about $((i / 10)) s:"
        xwininfo -root -tree | grep "\"Brindlecove"
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        echo "the quit signal ended it with status $status; its data folder:"
        ls "$HOME/Documents/Brindlecove/Data"
        [ "$status" -eq 0 ]'
    exit
  fi
else
  mount_all "$root"
fi

echo "== scripts/test.sh as $tester"
status=0
if [ "$tester" = root ]; then
  # Through a bundle the user makes: git reads no repository that is not
  # root's own as root.
  as_user "$root" 'git -C ~/brindlecove bundle create -q /tmp/brindlecove-root.bundle HEAD' || status=$?
  [ "$status" -ne 0 ] || as_root "$root" "rm -rf /root/brindlecove &&
    git -c init.defaultBranch=main -c advice.detachedHead=false clone -q /tmp/brindlecove-root.bundle /root/brindlecove &&
    cd /root/brindlecove && git log -1 --format='%h %s' && scripts/test.sh" || status=$?
else
  as_user "$root" 'cd ~/brindlecove && scripts/test.sh' || status=$?
fi

# --- Summary -----------------------------------------------------------------

leave "$root"
trap - EXIT
summary() {
  local qt from
  qt=$(chroot "$root" dpkg-query -W -f='${Version}\n' libqt6core6t64 libqt6core6 2>/dev/null | awk 'NF { print; exit }' || true)
  echo "== $release: Qt $qt, $(chroot "$root" g++ --version | head -n 1), commit ${commit:0:12}," \
    "$(( ($(date +%s) - started) / 60 )) min"
  # This run's part of the log.
  from=$(grep -n "^== scripts/test.sh as $tester" "$log" | tail -n 1 | cut -d: -f1)
  local builds=(build build-asan build-fuzz) lines i
  mapfile -t lines < <(tail -n +"$from" "$log" | grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+')
  for i in "${!builds[@]}"; do
    echo "${builds[i]}: ${lines[i]:-not reached}"
  done
  tail -n +"$from" "$log" |
    grep -E '^fuzz: |^[[:space:]]+[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run)\)' || true
  echo "scripts/test.sh: exit status $status (the whole log: $log)"
}
summary | tee "$root.summary"
exit "$status"
