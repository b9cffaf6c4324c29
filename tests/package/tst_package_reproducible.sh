#!/usr/bin/env bash
# Makes the Debian package twice with scripts/package.sh, from two copies of
# the source tree as two clones would hold them: in two folders (the second
# with blanks in its name), their files carrying different times, built one
# after the other. The two .deb files are the same bytes (where they are
# not, diffoscope, where it is installed, says what differs), and no file in
# the package names a folder of either build, the home folder, the user or
# the host. Ends with status 77 (skipped) where Debian's package tools are
# missing.
# Usage: tst_package_reproducible.sh SOURCE-DIR
set -euo pipefail

source=$1

for tool in dpkg-deb dpkg-buildflags dpkg-parsechangelog lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing: the Debian package is made with dpkg-dev and checked with lintian"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

source "$(dirname -- "${BASH_SOURCE[0]}")/../support/checks.sh"

# Copies the source tree into `to` as a clone holds it: the files git tracks
# or would track (without git, all but the build folders), each timed
# `stamp`.
copy_source() {
  local to=$1 stamp=$2
  mkdir -p -- "$to"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
      tar -C "$source" --null --files-from=- --ignore-failed-read -cf - | tar -C "$to" -xf -
  else
    tar -C "$source" --exclude='./build*' --exclude=./.drive -cf - . | tar -C "$to" -xf -
  fi
  find "$to" -exec touch -h -d "$stamp" -- {} +
}

# Runs the copy's scripts/package.sh; prints the path of the .deb. Further
# arguments are variables for it.
package() {
  local copy=$1 deb
  if ! deb=$(cd "$copy" && env "${@:2}" bash scripts/package.sh 2>"$tmp/package.log"); then
    cat "$tmp/package.log" >&2
    echo "FAIL: scripts/package.sh in $copy" >&2
    exit 1
  fi
  printf '%s\n' "$deb"
}

first="$tmp/first"
second="$tmp/second copy, at another time"
copy_source "$first" "$(date '+%F %T')"
first_deb=$(package "$first")
copy_source "$second" '2024-02-29 12:00:00'
# lintian has checked the first: the second is checked by being the same bytes.
second_deb=$(package "$second" BRINDLECOVE_LINTIAN=no)

if cmp -s -- "$first_deb" "$second_deb"; then
  pass "two builds give the same bytes: ${first_deb##*/}, $(stat -c %s -- "$first_deb") bytes, sha256 $(sha256sum -- "$first_deb" | cut -c1-16)..."
else
  fail "two builds give two different packages:"
  if command -v diffoscope >/dev/null; then
    diffoscope --text - --max-text-report-size 200000 -- "$first_deb" "$second_deb" >&2 || true
  else
    cmp -- "$first_deb" "$second_deb" >&2 || true
    echo "(install diffoscope, or run scripts/install-deps.sh, to see what differs)" >&2
  fi
fi

# No file of the package, unpacked and uncompressed, names a folder of the
# builds or the home folder, nor the user or the host as a word (root owns
# every file of a package, and so is passed over). The words are looked for
# in the file's texts, runs of six or more printable characters: a short
# host name such as "vm" turns up as two bytes of machine code in any
# program, where it names nothing. A name the program's own sources (not its
# tests) use as a word (a user named "student") says nothing when the package
# has it too: it is passed over, and its home folder is still looked for.
root="$tmp/root"
dpkg-deb -x "$first_deb" "$root"
names=(-e "$tmp")
[ "${HOME:-/}" = / ] || names+=(-e "$HOME")
words=()
for word in "$(uname -n)" "$(id -un)"; do
  [ "$word" != root ] || continue
  if grep -rqwF --exclude-dir=build-package --exclude-dir=tests -- "$word" "$first"; then
    echo "the program's sources use \"$word\" as a word: it is not looked for in the package"
  else
    words+=(-e "$word")
  fi
done
[ "${#words[@]}" -gt 0 ] || words=(-e "$tmp")
before=$failures
while IFS= read -r -d '' file; do
  content=(cat --)
  [[ $file != *.gz ]] || content=(gzip -dc --)
  if "${content[@]}" "$file" | grep -aqF "${names[@]}"; then
    fail "${file#"$root"} names a folder of the build"
  elif "${content[@]}" "$file" | strings -a -n 6 | grep -qwF "${words[@]}"; then
    fail "${file#"$root"} names the user or the host"
  fi
done < <(find "$root" -type f -print0)
[ "$failures" -eq "$before" ] && pass "no file names a folder of the build, the user or the host"

finish
