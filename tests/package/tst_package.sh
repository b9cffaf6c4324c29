#!/usr/bin/env bash
# Packs the build with CPack's DEB generator, as scripts/package.sh does, and
# checks the package: its name and control fields; that it holds exactly what
# the install rules install under /usr, with their modes, owned by root, and
# the same bytes; that it has no maintainer scripts, so that installing and
# removing it touch nothing but its own files (never the student's data);
# that its changelog is of its version; that every time in it (members,
# files, folders) is the time of the changelog's latest entry, which also
# dates the manual page, whatever the time of the build; and that Depends
# names the package of
# every library a program in it links and of what the planner needs at run
# time that no link shows (the platform plugin, the fonts it substitutes,
# xdg-open, the launcher's interpreter). Essential packages need no naming.
# Where lintian is installed, it finds no error and no warning.
# Ends with status 77 (skipped) where Debian's package tools are missing.
# Usage: tst_package.sh CPACK CMAKE BUILD-DIR VERSION
set -euo pipefail

cpack=$1
cmake=$2
build=$3
version=$4
name=brindlecove

for tool in dpkg dpkg-deb dpkg-query dpkg-shlibdeps dpkg-parsechangelog file readelf ar; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing: the Debian package is made and checked with dpkg-dev, file and binutils"
    exit 77
  fi
done
command -v fc-match >/dev/null || { echo "FAIL: fc-match is missing: run scripts/install-deps.sh" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

source "$(dirname -- "${BASH_SOURCE[0]}")/../support/checks.sh"

# --- Packing -----------------------------------------------------------------

# Compressed with gzip, several times faster than the package's xz on a
# sanitizer build's program; what is packed is the same. Packed without a
# SOURCE_DATE_EPOCH of the caller's: the package's own configuration gives
# the time.
arch=$(dpkg --print-architecture)
if ! env -u SOURCE_DATE_EPOCH "$cpack" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip --config "$build/CPackConfig.cmake" -B "$tmp/pack" \
  >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
deb="$tmp/pack/${name}_${version}_$arch.deb"
if [ ! -f "$deb" ]; then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: no ${deb##*/} made; the packages made: $(cd "$tmp/pack" && echo *.deb)" >&2
  exit 1
fi

# --- Control fields ----------------------------------------------------------

field() { dpkg-deb -f "$deb" "$1"; }
before=$failures
[ "$(field Package)" = "$name" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not the project's $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
for f in Section Priority; do
  [ -n "$(field "$f")" ] || fail "no $f"
done
name_and_address='^[^<>@]+ <[^<>@ ]+@[^<>@ ]+>$'
[[ "$(field Maintainer)" =~ $name_and_address ]] || fail "Maintainer '$(field Maintainer)' is not a name and an address"
[ -z "$(field Homepage)" ] || fail "a Homepage, and the program has none: $(field Homepage)"
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
extended=$(tail -n +2 <<<"$description")
[ -n "$synopsis" ] && [ "${#synopsis}" -le 80 ] || fail "the synopsis is empty or longer than 80 characters: '$synopsis'"
shopt -s nocasematch
[[ "$synopsis" != "$name"* ]] || fail "the synopsis starts with the package's name: '$synopsis'"
shopt -u nocasematch
[ "$(grep -c '[[:alpha:]]' <<<"$extended")" -ge 3 ] || fail "the extended description has fewer than three lines"
[ "$failures" -eq "$before" ] && pass "control fields of ${deb##*/}"

# Installing and removing the package runs nothing of its own: no maintainer
# scripts, no conffiles, no triggers.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed -e 's|^\./||' -e '/^$/d' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] && pass "control members: control and md5sums only" ||
  fail "control members other than control and md5sums: $control"

# --- Files: exactly those of the install rules -------------------------------

# The install rules' tree under /usr, as `cmake --install` makes it.
stage="$tmp/stage"
if ! DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
# "mode /path" of every file and folder, in the package and in the tree.
dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner >"$tmp/tar.txt"
sed -E -e 's|^([^ ]+) [^ ]+ +[^ ]+ [^ ]+ [^ ]+ \./|\1 /|' -e 's|/$||' -e '/^[^ ]+ $/d' "$tmp/tar.txt" | sort >"$tmp/packed.txt"
(cd "$stage" && find . -mindepth 1 -printf '%M /%P\n') | sort >"$tmp/installed.txt"
if cmp -s "$tmp/packed.txt" "$tmp/installed.txt"; then
  pass "the package holds what the install rules install, with their modes ($(wc -l <"$tmp/installed.txt") files and folders)"
else
  fail "the package and the install rules differ (< package, > install rules):"
  diff "$tmp/packed.txt" "$tmp/installed.txt" | grep '^[<>]' >&2 || true
fi
awk '$2 != "0/0" { print; bad = 1 } END { exit bad }' "$tmp/tar.txt" >&2 || fail "entries not owned by root"
grep -qx -- "-rwxr-xr-x /usr/bin/$name" "$tmp/packed.txt" || fail "no command /usr/bin/$name"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
elf=()
before=$failures
while IFS= read -r -d '' file; do
  path=${file#"$stage"}
  if [ "$(head -c 4 -- "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
    elf+=("$root$path")
  else
    cmp -s -- "$file" "$root$path" || fail "$path in the package differs from the installed file"
  fi
done < <(find "$stage" -type f -print0)
[ "$failures" -eq "$before" ] && pass "every file but the programs is packed as installed; programs: ${#elf[@]}"
[ "${#elf[@]}" -gt 0 ] || fail "no program in the package"

changelog=$(gzip -dc -- "$root/usr/share/doc/$name/changelog.gz" 2>/dev/null | head -n 1) || true
[[ "$changelog" == "$name ($version) "* ]] && pass "the changelog's latest entry is $version" ||
  fail "the changelog's latest entry is not of version $version: $changelog"

# --- Times -------------------------------------------------------------------

# Every member of the .deb and every entry of its two archives carries the
# time of the changelog's latest entry, as Debian's tools read it, and the
# manual page is dated by its day.
before=$failures
gzip -dc -- "$root/usr/share/doc/$name/changelog.gz" >"$tmp/changelog" 2>/dev/null || true
if ! epoch=$(dpkg-parsechangelog -l "$tmp/changelog" -STimestamp 2>/dev/null); then
  fail "the packaged changelog has no date dpkg-parsechangelog reads"
else
  # "seconds name" of each member (its ar header: the name in 16 bytes, the
  # seconds in the next 12, the size at byte 48) and of each archive entry.
  {
    offset=8
    while [ "$offset" -lt "$(stat -c %s -- "$deb")" ]; do
      header=$(dd if="$deb" iflag=skip_bytes,count_bytes skip="$offset" count=60 status=none)
      size=${header:48:10}
      printf '%s %s\n' "${header:16:12}" "${header:0:16}" | tr -s ' '
      offset=$((offset + 60 + size + size % 2))
    done
    for archive in --ctrl-tarfile --fsys-tarfile; do
      dpkg-deb "$archive" "$deb" | TZ=UTC tar -tv --full-time --numeric-owner |
        while read -r _ _ _ day time entry; do
          printf '%s %s\n' "$(TZ=UTC date -d "$day $time" +%s)" "$entry"
        done
    done
  } >"$tmp/times.txt"
  awk -v epoch="$epoch" '$1 != epoch { print; bad = 1 } END { exit bad }' "$tmp/times.txt" >"$tmp/other times.txt" ||
    fail "entries not timed $epoch ($(date -u -d "@$epoch" '+%F %T')), the changelog's latest entry: $(head -n 5 "$tmp/other times.txt")"
  page_date=$(gzip -dc -- "$root/usr/share/man/man1/$name.1.gz" | sed -n 's/^\.TH [^ ]* [^ ]* "\([^"]*\)".*/\1/p')
  [ "$page_date" = "$(date -u -d "@$epoch" +%F)" ] ||
    fail "the manual page is dated '$page_date', not $(date -u -d "@$epoch" +%F), the changelog's latest entry"
fi
[ "$failures" -eq "$before" ] &&
  pass "every time in the package is the changelog's latest entry, $(date -u -d "@$epoch" '+%F %T') ($(wc -l <"$tmp/times.txt") members and entries); so is the manual page's date"

# --- Depends -----------------------------------------------------------------

# The package names in Depends, alternatives too, without versions.
declare -A depends=()
IFS=',|' read -r -a terms <<<"$(field Depends)"
for term in "${terms[@]}"; do
  term=${term%%(*}
  term=${term//[[:space:]]/}
  depends[${term%%:*}]=1
done

# Packages that own the files matching a dpkg-query pattern, one a line.
owners() {
  dpkg-query -S "$1" 2>/dev/null | grep -v '^diversion ' | sed -n 's|^\(.*\): /.*$|\1|p' | tr ',' '\n' |
    sed -e 's/^ *//' -e 's/:.*//' | sort -u
}

# Passes when a package that owns what the pattern names is in Depends or is
# essential.
depended_on() {
  local what=$1 pattern=$2 owner list
  list=$(owners "$pattern")
  if [ -z "$list" ]; then
    fail "$what: no installed package owns $pattern (run scripts/install-deps.sh)"
    return
  fi
  for owner in $list; do
    [ -n "${depends[$owner]+set}" ] && return
    [ "$(dpkg-query -W -f='${Essential}' "$owner" 2>/dev/null)" = yes ] && return
  done
  fail "$what comes from $(echo $list), which Depends does not name"
}

before=$failures
needed=0
for program in "${elf[@]}"; do
  while IFS= read -r soname; do
    needed=$((needed + 1))
    depended_on "${program#"$root"} links $soname" "*lib*/$soname"
  done < <(readelf -d -- "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
done
[ "$needed" -gt 0 ] || fail "no linked library found"
[ "$failures" -eq "$before" ] && pass "Depends names the package of each of the $needed linked libraries"

before=$failures
depended_on "the X11 platform plugin" "*/plugins/platforms/libqxcb.so"
for family in "Liberation Sans" "DejaVu Sans"; do
  { IFS= read -r found && IFS= read -r font; } < <(fc-match --format '%{family[0]}\n%{file}\n' "$family") || true
  if [ "$found" != "$family" ]; then
    fail "the font $family is not installed (run scripts/install-deps.sh)"
  else
    depended_on "the font $family" "$font"
  fi
done
depended_on "xdg-open" "*/bin/xdg-open"
while IFS= read -r -d '' file; do
  [ "$(head -c 2 -- "$file")" = '#!' ] || continue
  read -r first <"$file" || true
  read -r -a interpreter <<<"${first#'#!'}"
  depended_on "the interpreter of ${file#"$root"}" "*/bin/${interpreter[0]##*/}"
  [ "${interpreter[0]##*/}" != env ] || depended_on "the interpreter of ${file#"$root"}" "*/bin/${interpreter[1]}"
done < <(find "$root" -type f -perm -u+x -print0)
[ "$failures" -eq "$before" ] && pass "Depends names what the planner needs at run time that no link shows"

# --- lintian -----------------------------------------------------------------

if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning -- "$deb" >"$tmp/lintian.log" 2>/dev/null; then
    pass "lintian: no error, no warning"
  else
    cat "$tmp/lintian.log" >&2
    fail "lintian"
  fi
else
  echo "SKIP: lintian is missing: the package was not checked by it"
fi

finish
