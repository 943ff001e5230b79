# Shared locations of the build set-up. Everything costly lives outside the
# clone so that a second clone (CI) reuses it.
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_CACHE="${QV_CACHE:-/var/cache/quorvin}"
QV_WINEPREFIX="${QV_WINEPREFIX:-$QV_CACHE/wineprefix}"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"
export CCACHE_DIR="${CCACHE_DIR:-$QV_CACHE/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-/}"
export CCACHE_NOHASHDIR=1
export WINEPREFIX="$QV_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Tests talk to loopback servers only; proxies would get in the way.
unset http_proxy https_proxy ftp_proxy HTTP_PROXY HTTPS_PROXY FTP_PROXY all_proxy ALL_PROXY
