#!/bin/bash
# Sets up the machine if needed, builds everything and runs every test under
# Wine on an Xvfb display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
start=$(date +%s)
bash "$QV_ROOT/scripts/configure.sh"
echo "build ready after $(( $(date +%s) - start )) s"

QV_XVFB_PID=""
source "$QV_ROOT/scripts/xvfb.sh"
cleanup() {
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  [[ -n "$QV_XVFB_PID" ]] && kill "$QV_XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
# One persistent wineserver for the whole run keeps each program start short.
/usr/lib/wine/wineserver64 -p
/usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 || true

jobs=${QV_JOBS:-$(nproc)}; (( jobs > 8 )) && jobs=8
ctest --test-dir "$QV_BUILD" -j "$jobs" --output-on-failure --no-tests=error "$@"
echo "all done after $(( $(date +%s) - start )) s"
