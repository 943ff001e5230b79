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
started=$(date +%s%N)
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
rc=$?
# Under load Wine now and then ends a start at once, with status 1 and not a
# line of output (seen twice in some fifteen whole runs, never in 1,950 runs
# of the quickest tests in a loop). No test program ends that way: a test
# prints before it exits, and a crash leaves Wine's fault line. Such a start
# is no result of the test, so it is made once more, and the log says so.
ms=$(( ($(date +%s%N) - started) / 1000000 ))
if (( rc != 0 && ms < 2000 )) && [[ ! -s "$out" ]]; then
  echo "wine-runner: Wine ended the start of $1 after $ms ms with status $rc and no output; starting it again"
  /usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
  rc=$?
fi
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
