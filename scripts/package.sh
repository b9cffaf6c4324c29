#!/usr/bin/env bash
# Makes the planner's Debian package, brindlecove_<version>_<architecture>.deb,
# in build-package: installs what is missing (scripts/install-deps.sh brings
# dpkg-dev and lintian too), builds a Release tree there with Debian's
# compiler and linker flags (dpkg-buildflags, all hardening on), lets CPack's
# DEB generator pack what the install rules install under /usr, and has
# lintian check it. The package is reproducible, as Debian asks: the same
# sources give the same bytes wherever and whenever they are built (every
# time in it is the time of the changelog's latest entry, SOURCE_DATE_EPOCH;
# no folder, user or host name of the build is in any file). Everything is
# told on standard error, but for the last line, the path of the .deb, on
# standard output. CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs;
# BRINDLECOVE_LINTIAN=no leaves lintian out (a package known to be the same
# bytes as one it checked).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
exec 3>&1 1>&2
bash scripts/install-deps.sh

tree=build-package
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/doc/changelog -STimestamp)
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no preprocessor flags of its own: they go with the compiler's.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
umask 022
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBRINDLECOVE_TESTS=OFF -DBRINDLECOVE_BENCH=OFF -DBRINDLECOVE_REPRODUCIBLE=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$tree"

rm -f -- "$tree"/*.deb
cpack --config "$tree/CPackConfig.cmake" -B "$tree" | tee "$tree/cpack.log"
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$tree/cpack.log")
[ -f "$deb" ] || { echo "package.sh: CPack made no package" >&2; exit 1; }

if [ "${BRINDLECOVE_LINTIAN:-yes}" != no ]; then
  lintian --fail-on error -- "$deb" || { echo "package.sh: lintian found errors in $deb" >&2; exit 1; }
  echo "lintian: no errors; any warnings are listed above"
fi
echo "$deb" >&3
