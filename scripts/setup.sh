#!/bin/bash
# Prepares a Debian 12 machine: packages, the cross-built imaging libraries and
# the Wine prefix. Idempotent; quick when everything is already in place.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 libwine-dev xvfb xauth nasm ccache libz-mingw-w64-dev dpkg-dev cmake
  ninja-build googletest fonts-wine fonts-liberation libxrandr2 libxinerama1
  libxrender1 libxcomposite1 libxcursor1 libxi6 libxfixes3 python3 xdotool)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$QV_CACHE" "$CCACHE_DIR"
bash "$QV_ROOT/scripts/build-deps.sh"
bash "$QV_ROOT/scripts/wine-prefix.sh"
