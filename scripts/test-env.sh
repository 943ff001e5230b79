# Sourced by test.sh and bench.sh after the build: gives the run a Wine prefix,
# an Xvfb display and a wineserver of its own, none of which a user's program
# or another run touches, and stops at the end exactly what it started.
#
# The prefix is QV_WINEPREFIX when that is set (locked for the run, so a
# second run on it waits), else the first free one of a few test prefixes
# copied from the base prefix, so that runs side by side each get their own.
source "$QV_ROOT/scripts/prefix.sh"
source "$QV_ROOT/scripts/xvfb.sh"

# Enough for a few runs side by side on a busy machine; a run takes the first
# free one and queues only when all are busy.
QV_TEST_SLOTS=8
QV_XVFB_PID=""
QV_OWN_SERVER=""

qv_test_cleanup() {
  if [[ -n "$QV_OWN_SERVER" ]]; then
    $QV_WINESERVER -k 2>/dev/null || true
    QV_OWN_SERVER=""
  fi
  if [[ -n "$QV_XVFB_PID" ]]; then
    kill "$QV_XVFB_PID" 2>/dev/null || true
    wait "$QV_XVFB_PID" 2>/dev/null || true
    QV_XVFB_PID=""
  fi
}
trap qv_test_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ -n "${QV_WINEPREFIX_GIVEN:-}" ]]; then
  if [[ "$(realpath -m "$QV_WINEPREFIX")" == "$(realpath -m "$QV_RUN_WINEPREFIX")" ]]; then
    echo "$QV_WHAT: $QV_WINEPREFIX is the prefix Quorvin runs in (run.sh); tests need another one"
    exit 2
  fi
  qv_lock 8 "$(qv_prefix_lock_file "$QV_WINEPREFIX")" "the $QV_WHAT in the Wine prefix $QV_WINEPREFIX"
else
  mkdir -p "$QV_LOCKS"
  key=$(qv_prefix_key)
  QV_WINEPREFIX=""
  for slot in $(seq 1 $QV_TEST_SLOTS); do
    p="$QV_CACHE/wine-test-$key-$slot"
    exec 8<>"$(qv_prefix_lock_file "$p")"
    if flock -n 8; then
      echo "the $QV_WHAT in the Wine prefix $p (pid $$, from $QV_ROOT)" >"$(qv_prefix_lock_file "$p")"
      QV_WINEPREFIX=$p
      break
    fi
    exec 8>&-
  done
  if [[ -z "$QV_WINEPREFIX" ]]; then
    # Every test prefix is busy: queue for the first one.
    QV_WINEPREFIX="$QV_CACHE/wine-test-$key-1"
    qv_lock 8 "$(qv_prefix_lock_file "$QV_WINEPREFIX")" "the $QV_WHAT in the Wine prefix $QV_WINEPREFIX"
  fi
fi
export QV_WINEPREFIX WINEPREFIX="$QV_WINEPREFIX"
qv_ensure_prefix "$QV_WINEPREFIX"

# Downloads of an earlier run must not answer this one.
rm -rf "$QV_WINEPREFIX"/drive_c/users/*/AppData/Local/Microsoft/Windows/INetCache/* \
  "$QV_WINEPREFIX"/drive_c/users/*/AppData/Local/Microsoft/Windows/INetCookies/*

# Never the user's display: input tests type keys and move the pointer.
unset WAYLAND_DISPLAY
qv_start_xvfb
# The runner refuses any other display, so a test started by hand from a
# desktop session cannot click and type on the user's screen.
export QV_TEST_DISPLAY="$DISPLAY"

# One persistent wineserver for the whole run keeps each program start short.
# The prefix is locked for this run, so a server already there was left by an
# interrupted run of this set-up (test prefixes) or started by hand: the first
# is ended, the second shared and left running.
if ! $QV_WINESERVER -p 7>&- 8>&- 9>&-; then
  if [[ -z "${QV_WINEPREFIX_GIVEN:-}" ]]; then
    $QV_WINESERVER -k 2>/dev/null || true
    $QV_WINESERVER -w
    $QV_WINESERVER -p 7>&- 8>&- 9>&-
    QV_OWN_SERVER=1
  else
    echo "$QV_WHAT: a wineserver already runs on $QV_WINEPREFIX; sharing it and leaving it running"
  fi
else
  QV_OWN_SERVER=1
fi
$QV_WINE64 cmd /c exit </dev/null >/dev/null 2>&1 7>&- 8>&- 9>&- || true
