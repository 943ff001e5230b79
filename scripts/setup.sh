#!/bin/bash
# Prepares a Debian 12 machine: packages, the cross-built imaging libraries and
# the base Wine prefix. Idempotent; quick when everything is already in place.
# Work on the shared caches is done under a lock, so set-ups of several clones
# (or run.sh and test.sh at once) wait for each other instead of colliding.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$QV_ROOT/scripts/prefix.sh"

# imagemagick: the program tests read what the display shows with its import.
PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 libwine-dev xvfb xauth nasm ccache libz-mingw-w64-dev dpkg-dev cmake
  ninja-build googletest fonts-wine fonts-liberation libxrandr2 libxinerama1
  libxrender1 libxcomposite1 libxcursor1 libxi6 libxfixes3 python3 xdotool
  imagemagick)

# One dpkg query for all packages: those not listed as installed are missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null \
  | awk '/ ok installed$/ {sub(/:.*/, "", $1); print $1}' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
mkdir -p "$QV_CACHE" "$CCACHE_DIR"
if ((${#missing[@]})); then
  qv_lock 9 "$QV_LOCKS/setup.lock" "the set-up of $QV_CACHE (installing packages)"
  echo "setup: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" </dev/null
  qv_unlock 9
fi

bash "$QV_ROOT/scripts/build-deps.sh"
qv_base_prefix
