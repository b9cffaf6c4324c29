#!/usr/bin/env bash
# Installs the Debian packages that building (LLVM's linker links the test
# builds), testing, fuzzing, benchmarking,
# installing (icon pictures, menu-entry and AppStream checks), packing and
# checking the Debian package (diffoscope tells how two builds of it differ),
# a headless screenshot of the planner, reading it as a screen reader does
# over AT-SPI (and hearing what Orca says of it: orca brings speech-dispatcher,
# which the test sends no sound to), trying it under a dark desktop style
# (Qt's GTK platform theme, qt6ct), and trying the launcher on drives that
# can only be read (mount) need; and the en_US.UTF-8 locale that the tests
# run in.
# Quiet and quick when all is there; without root and without sudo it names
# what is missing. Works the same on Debian 12 and 13.
set -euo pipefail

# What the build needs, by the name that a package has or provides: a need is
# met by any installed package that has that name or provides it (on Debian
# 13, qt6-base-dev provides libqt6opengl6-dev, which is no package of its own
# there). apt-get installs a name that only one package provides through that
# package, so one list serves Debian 12 and 13.
needs=(
  g++ binutils cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6opengl6-dev
  libgl-dev
  libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth x11-apps imagemagick openbox xdotool
  qt6-gtk-platformtheme qt6ct
  dbus-daemon at-spi2-core python3-pyatspi orca
  librsvg2-bin desktop-file-utils appstream
  dpkg-dev file lintian diffoscope-minimal xdg-utils fontconfig man-db mount
  clang-format
  clang libclang-rt-dev lld
  locales
)
# The locale the tests set (LANG and LC_ALL), as `locale -a` names it.
test_locale=en_US.UTF-8
test_locale_listed=en_US.utf8

# The names that installed packages have and provide, one a line. A package
# counts as installed when it is configured, whatever is asked of it next
# (install, hold, deinstall, purge): in state "installed", or
# "triggers-pending" or "triggers-awaited" (configured, with triggers of
# another package's install still to run, as while another apt run
# finishes), without an error. A package only unpacked or half configured
# has had no setup yet: apt-get finishes it.
have=$(dpkg-query -W -f='${db:Status-Eflag} ${db:Status-Status}\t${Package}\t${Provides}\n' 2>/dev/null |
  awk -F'\t' '$1 ~ /^ok (installed|triggers-pending|triggers-awaited)$/ {
      print $2
      n = split($3, provided, /, */)
      for (i = 1; i <= n; i++) { sub(/ .*/, "", provided[i]); if (provided[i] != "") print provided[i] }
    }' | sort -u)

missing=()
for need in "${needs[@]}"; do
  grep -qxF -- "$need" <<<"$have" || missing+=("$need")
done
locale_missing=false
locale -a 2>/dev/null | grep -qixF -- "$test_locale_listed" || locale_missing=true

[ ${#missing[@]} -eq 0 ] && ! $locale_missing && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    [ ${#missing[@]} -eq 0 ] ||
      echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    ! $locale_missing ||
      echo "install-deps.sh: the locale $test_locale is missing (the tests run in it)" >&2
    echo "Install and generate them as root (su -c 'bash scripts/install-deps.sh'), or with sudo once it is set up, then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
# sudo resets the environment: the variable goes on apt-get's command line.
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${apt_get[@]}" update -qq >/dev/null
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qixF -- "$test_locale_listed"; then
  # Through /etc/locale.gen, so that locale-gen keeps it when the locales
  # package is upgraded.
  echo "Generating the locale $test_locale" >&2
  grep -qxF "$test_locale UTF-8" /etc/locale.gen 2>/dev/null ||
    echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
