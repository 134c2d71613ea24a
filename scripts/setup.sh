#!/usr/bin/env bash
# Installs every Debian 12 package morvelian needs to build, run, test and benchmark.
# Safe to run again: apt skips what is already installed.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang lld
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev libqt6opengl6-dev libqt6openglwidgets6
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils libegl-dev libxcb1-dev
  libvtk9-dev libproj-dev proj-data libliquid-dev libarchive-dev zlib1g-dev libcereal-dev
  libgtest-dev libgmock-dev googletest
  xvfb xauth x11-utils fonts-dejavu-core
  python3 python3-numpy python3-scipy python3-segyio
  libarchive-tools libxml2-utils poppler-utils valgrind locales
)

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers are read and written alike on a desktop whose
# locale uses a decimal comma; generate one if the machine has none.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  $SUDO localedef -i it_IT -f UTF-8 it_IT.UTF-8 || echo "note: it_IT.UTF-8 could not be generated; its tests will skip"
fi
