#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: apt-get skips what is there.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git ninja-build ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev
  libpng-dev libpixman-1-dev zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl
  libfribidi-dev libharfbuzz-dev libfreetype-dev
  libegl-dev libgl1-mesa-dri libegl1-mesa libgles2
  libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  espeak-ng librsvg2-bin librsvg2-dev libcairo2-dev libxml2-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-comfortaa
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
