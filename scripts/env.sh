# Shared locations of the build set-up. Everything costly lives outside the
# clone so that a second clone (CI) reuses it.
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_CACHE="${QV_CACHE:-/var/cache/quorvin}"
# The prefix Quorvin runs in when started by run.sh. test.sh and bench.sh use
# one of their own unless QV_WINEPREFIX names one.
QV_RUN_WINEPREFIX="$QV_CACHE/wineprefix"
QV_WINEPREFIX_GIVEN="${QV_WINEPREFIX:-}"
QV_WINEPREFIX="${QV_WINEPREFIX:-$QV_RUN_WINEPREFIX}"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"
QV_LOCKS="$QV_CACHE/locks"
export CCACHE_DIR="${CCACHE_DIR:-$QV_CACHE/ccache}"
# Paths inside the clone are hashed relative to the build folder, so a clone
# at any other path (CI clones elsewhere) hits what this one compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$QV_ROOT}"
export CCACHE_NOHASHDIR=1
export WINEPREFIX="$QV_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Tests talk to loopback servers only; proxies would get in the way.
unset http_proxy https_proxy ftp_proxy HTTP_PROXY HTTPS_PROXY FTP_PROXY all_proxy ALL_PROXY

# Locks live on fixed descriptors so that every long-lived child (wineserver,
# Xvfb, Wine's own services) can be started with them closed (7>&- 8>&- 9>&-):
# a lock must end with the script that took it, not with the last process that
# inherited it.
#   7: the build folder   8: a Wine prefix   9: the shared caches

# qv_lock FD FILE HOLDER [shared]: locks FILE on descriptor FD. HOLDER says
# what this script does with it, for the message of whoever waits next. When
# another script holds the lock, says in one line who, then waits.
qv_lock() {
  local fd=$1 file=$2 holder=$3 mode=-x
  [[ "${4:-}" == shared ]] && mode=-s
  mkdir -p "$(dirname "$file")"
  eval "exec $fd<>\"\$file\""
  if ! flock -n $mode "$fd"; then
    local other
    other=$(head -1 "$file" 2>/dev/null)
    echo "$(basename "$0" .sh): waiting for ${other:-another run}"
    flock $mode "$fd"
  fi
  echo "$holder (pid $$, from $QV_ROOT)" >"$file"
}

# qv_unlock FD
qv_unlock() { eval "exec $1>&-"; }
