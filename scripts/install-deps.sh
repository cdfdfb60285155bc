#!/usr/bin/env bash
# Installs every Debian package the project needs. Does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache python3
  libtinyxml-dev
  libcairo2-dev libpixman-1-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev libstb-dev
  liblua5.4-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev
  fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev lld
  libx11-dev libxext-dev libxrender-dev libxcursor-dev libxfixes-dev
  xvfb xdotool x11-apps xcompmgr
  libwebkit2gtk-4.1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
