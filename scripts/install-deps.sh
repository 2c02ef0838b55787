#!/usr/bin/env bash
# Installs everything Tessmoor Sniper needs to build, run and test on Debian.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libglm-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libstb-dev fonts-dejavu-core libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libgles2 mesa-utils
  sox espeak-ng clang xvfb xdotool imagemagick libx11-dev
  dpkg-dev file desktop-file-utils
)
# --web: the browser build (scripts/build-web.sh) and its test in headless Chromium.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium python3 gzip make)
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: run as root or install sudo" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
