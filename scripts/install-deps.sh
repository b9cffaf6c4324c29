#!/usr/bin/env bash
# Installs the Debian packages that building, testing, fuzzing, benchmarking,
# installing (icon pictures, menu-entry and AppStream checks), packing and
# checking the Debian package (diffoscope tells how two builds of it differ),
# a headless screenshot of the planner, and reading it as a screen reader does
# over AT-SPI (and hearing what Orca says of it: orca brings speech-dispatcher,
# which the test sends no sound to) need.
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
  dbus-daemon at-spi2-core python3-pyatspi orca
  librsvg2-bin desktop-file-utils appstream
  dpkg-dev file lintian diffoscope-minimal xdg-utils fontconfig man-db
  clang-format
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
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
