#!/bin/bash
# Sets up the machine if needed, builds everything and runs every test under
# Wine, in a Wine prefix and on an Xvfb display of the run's own: a Quorvin
# started by run.sh, and other test runs, go on undisturbed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
QV_WHAT="test run"
start=$(date +%s)
# The build folder: built by one script at a time, and not rebuilt under
# tests that are running from it.
qv_lock 7 "$QV_BUILD/.qv-build.lock" "the test run building and testing in $QV_BUILD"
bash "$QV_ROOT/scripts/configure.sh"
flock -s 7
echo "build ready after $(( $(date +%s) - start )) s"

source "$QV_ROOT/scripts/test-env.sh"
echo "testing in the Wine prefix $QV_WINEPREFIX on display $DISPLAY"

jobs=${QV_JOBS:-$(nproc)}; (( jobs > 8 )) && jobs=8
ctest --test-dir "$QV_BUILD" -j "$jobs" --output-on-failure --no-tests=error "$@" 7>&- 8>&- 9>&-

# Skips that this platform expects pass the run; say which they were (but for
# the harness's own check of skips).
skipped=$(sed -n 's/^\[  SKIPPED \] \([^ ]*\) ([0-9]* ms)\r\?$/\1/p' "$QV_BUILD/Testing/Temporary/LastTest.log" \
  | grep -v '^HarnessSkips\.' | sort -u || true)
[[ -z "$skipped" ]] || echo "skipped as expected on this platform:" $skipped
echo "all done after $(( $(date +%s) - start )) s"
