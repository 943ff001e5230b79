#!/bin/bash
# Sets up the machine if needed, builds everything and starts Quorvin under Wine,
# on an Xvfb display when there is no display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$QV_ROOT/scripts/configure.sh"
QV_XVFB_PID=""
source "$QV_ROOT/scripts/xvfb.sh"
echo "Quorvin is running on display $DISPLAY"
exec /usr/lib/wine/wine64 "$QV_BUILD/whiteboard/app/Quorvin.exe" "$@"
