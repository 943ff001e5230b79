#!/bin/bash
# Sets up the machine if needed, builds the program and starts Quorvin under
# Wine in the prefix $QV_CACHE/wineprefix (or QV_WINEPREFIX), on the current
# display, or on an Xvfb display of its own when there is none. Waits for
# Quorvin to end, then stops that Xvfb. Test runs use prefixes and displays of
# their own, so neither disturbs the other.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$QV_ROOT/scripts/prefix.sh"
source "$QV_ROOT/scripts/xvfb.sh"

# Build unless a test run is busy with the build folder; then start Quorvin
# from the build that run has just made, once it is done building.
exec 7<>"$(mkdir -p "$QV_BUILD" && echo "$QV_BUILD/.qv-build.lock")"
if flock -n 7; then
  echo "run.sh building (pid $$, from $QV_ROOT)" >"$QV_BUILD/.qv-build.lock"
  # Only what it runs: the two programs (Quorvin starts Tessalex from its own
  # folder), not the tests and benchmarks.
  QV_TARGETS="${QV_TARGETS:-Quorvin Tessalex}" bash "$QV_ROOT/scripts/configure.sh"
else
  echo "run: $(head -1 "$QV_BUILD/.qv-build.lock") has the build folder; starting Quorvin from its build"
  flock -s 7
fi
qv_unlock 7
qv_ensure_prefix "$QV_WINEPREFIX"
# A test run pointed at this prefix waits until Quorvin has ended.
qv_lock 8 "$(qv_prefix_lock_file "$QV_WINEPREFIX")" "Quorvin started by run.sh in $QV_WINEPREFIX" shared

QV_XVFB_PID=""
stop_xvfb() {
  [[ -n "$QV_XVFB_PID" ]] || return 0
  # Wine's desktop process lets go of the display when the prefix's server
  # ends, a few seconds after the last program.
  timeout 10 /usr/lib/wine/wineserver64 -w 2>/dev/null 7>&- 8>&- 9>&-
  kill "$QV_XVFB_PID" 2>/dev/null
  return 0
}
trap stop_xvfb EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
qv_display_up || qv_start_xvfb
echo "Quorvin is running on display $DISPLAY"
/usr/lib/wine/wine64 "$QV_BUILD/whiteboard/app/Quorvin.exe" "$@" 7>&- 8>&- 9>&-
