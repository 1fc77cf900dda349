#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the build, the game and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core
  xvfb xdotool python3
  clang libclang-rt-14-dev
  help2man desktop-file-utils appstream dpkg-dev file
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
