#!/bin/bash
# Starts and closes the real Quorvin many times, each time on a fresh Xvfb
# display with a fresh wineserver, as a user's first start of the day is:
#
#   QV_WINEPREFIX=<own prefix> bash scripts/start-stress.sh [rounds] [--early|--no-display]
#
# 200 rounds by default. With --early the program starts at once beside a
# display that is still starting up; with --no-display its display has no X
# server at all. A start that finds no display must end cleanly (code 0, no
# window), never crash. Needs a build
# (scripts/test.sh or configure.sh). The output of every failed round is kept
# under $QV_BUILD/start-stress/. Ends with a metric line.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
rounds=200
early=0
nodisplay=0
for arg in "$@"; do
  case $arg in
    --early) early=1 ;;
    --no-display) early=1; nodisplay=1 ;;
    *) rounds=$arg ;;
  esac
done
helper="$QV_BUILD/stress/quorvin_start_stop.exe"
program="$QV_BUILD/whiteboard/app/Quorvin.exe"
[[ -f $helper && -f $program ]] || { echo "build first: $helper or $program is missing"; exit 2; }
logs="$QV_BUILD/start-stress"
rm -rf "$logs"; mkdir -p "$logs"

# The stress owns its prefix: it stops that prefix's wineserver every round.
wineserver=/usr/lib/wine/wineserver64
$wineserver -k 2>/dev/null; $wineserver -w 2>/dev/null

free_display() {
  for n in $(seq 150 250); do
    [[ -e /tmp/.X$n-lock || -S /tmp/.X11-unix/X$n ]] || { echo "$n"; return; }
  done
  return 1
}

failed=0
windowless=0
start=$(date +%s)
for ((i = 1; i <= rounds; i++)); do
  n=$(free_display) || { echo "no free display"; exit 2; }
  xvfb=""
  if (( ! nodisplay )); then
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
  fi
  if (( ! early )); then
    for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done
  fi
  out="$logs/round-$i.txt"
  DISPLAY=":$n" /usr/lib/wine/wine64 "$helper" "$program" 1 </dev/null >"$out" 2>&1
  rc=$?
  $wineserver -k 2>/dev/null; $wineserver -w 2>/dev/null
  [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  if (( rc == 0 )); then
    rm -f "$out"
  elif (( rc == 3 && early )); then
    windowless=$((windowless + 1))
    rm -f "$out"
  else
    failed=$((failed + 1))
    echo "round $i failed (exit $rc), output in $out:"
    sed 's/^/    /' "$out" | head -20
  fi
  (( i % 20 == 0 )) && echo "$i rounds, $failed failed, $windowless without a window, $(( $(date +%s) - start )) s"
done
echo "$((rounds - failed)) of $rounds starts passed ($windowless of them found no display) in $(( $(date +%s) - start )) s"
echo "metric quorvin_failed_starts $failed count target == 0"

(( failed == 0 ))
