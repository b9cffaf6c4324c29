#!/usr/bin/env bash
# Installs the Debian packages that building, testing, fuzzing, benchmarking,
# installing (icon pictures, menu-entry and AppStream checks), packing and
# checking the Debian package (diffoscope tells how two builds of it differ),
# a headless screenshot of the planner, reading it as a screen reader does
# over AT-SPI (and hearing what Orca says of it: orca brings speech-dispatcher,
# which the test sends no sound to), trying it under a dark desktop style
# (Qt's GTK platform theme, qt6ct), and trying the launcher on drives that
# can only be read (mount) need.
# Quiet and quick when all is there; without root and without sudo it names
# what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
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
  clang libclang-rt-dev
)

# A package counts as installed when it is configured, whatever is asked
# of it next (install, hold, deinstall, purge): in state "installed", or
# "triggers-pending" or "triggers-awaited" (configured, with triggers of
# another package's install still to run, as while another apt run
# finishes), without an error. A package only unpacked or half configured
# has had no setup yet: apt-get finishes it. One line for each
# architecture the package is installed for.
installed() {
  dpkg-query -W -f='${db:Status-Eflag} ${db:Status-Status}\n' "$1" 2>/dev/null |
    grep -qE '^ok (installed|triggers-pending|triggers-awaited)$'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (su -c 'apt-get install ${missing[*]}'), or with sudo once it is set up, then run this again." >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
