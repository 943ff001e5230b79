#!/bin/bash
# Runs a Windows program under Wine64 for CTest and bench.sh. The output goes
# to a temporary file first: Wine's helper processes inherit the pipe and
# would keep CTest waiting for seconds after the program has ended.
#
# A run that exits 0 still fails when a test case was skipped that this
# platform is not known to skip (tests/expected-skips.txt).
if [[ -z "${QV_WINEPREFIX:-}" ]]; then
  echo "wine-runner: no QV_WINEPREFIX; run the tests through scripts/test.sh, which gives them" \
    "a Wine prefix and a display of their own" >&2
  exit 125
fi
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
if [[ -z "${QV_TEST_DISPLAY:-}" || "${DISPLAY:-}" != "$QV_TEST_DISPLAY" ]] || ! qv_display_up; then
  echo "wine-runner: DISPLAY (${DISPLAY:-none}) is not the running Xvfb display of this test run; run the" \
    "tests through scripts/test.sh, which starts one" >&2
  exit 125
fi
out=$(mktemp) || exit 125
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
if (( rc == 0 )); then
  expected="$QV_ROOT/tests/expected-skips.txt"
  while read -r name; do
    if ! awk -v n="$name" '$1 == n {found = 1} END {exit !found}' "$expected" 2>/dev/null; then
      echo "wine-runner: $name was skipped, and tests/expected-skips.txt does not list it for this platform"
      rc=1
    fi
  done < <(sed -n 's/^\[  SKIPPED \] \([^ ]*\) ([0-9]* ms)\r\?$/\1/p' "$out")
fi
rm -f "$out"
exit $rc
