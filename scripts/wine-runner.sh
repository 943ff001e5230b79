#!/bin/bash
# Runs a Windows program under Wine64 for CTest. The output goes to a temporary
# file first: Wine's helper processes inherit the pipe and would keep CTest
# waiting for seconds after the program has ended.
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
out=$(mktemp) || exit 125
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
