# Sourced after env.sh: the Wine prefixes. One base prefix per Wine version
# and set-up (keyed like the imaging libraries) is made once with wineboot and
# never run again; every prefix a program runs in is a copy of it. Set-up only
# ever deletes what it made itself and has not finished.

QV_WINE64=/usr/lib/wine/wine64
QV_WINESERVER=/usr/lib/wine/wineserver64
# Marks a prefix that set-up made (copies of the base carry it along).
QV_PREFIX_STAMP=.quorvin-prefix-v1

# The lock of a prefix: held by a test or benchmark run for its whole run
# (alone), and by run.sh while Quorvin runs (shared).
qv_prefix_lock_file() { echo "$QV_LOCKS/prefix-$(realpath -m "$1" | sha1sum | cut -c1-12).lock"; }

# The key covers Wine's version and what goes into a prefix (the two functions
# below as bash reads them, so comments do not count).
qv_prefix_key() {
  ( dpkg-query -W -f='${Version}' wine64 libwine 2>/dev/null; declare -f qv_make_prefix qv_prefix_settings ) \
    | sha1sum | cut -c1-12
}

# qv_prefix_settings PREFIX: what the programs and tests need of a prefix,
# each step once, recorded by its own stamp so that older prefixes catch up.
qv_prefix_settings() {
  local p=$1
  reg() { WINEPREFIX=$p $QV_WINE64 reg add "$@" /f >/dev/null 2>&1 7>&- 8>&- 9>&-; }
  if [[ ! -f "$p/.quorvin-settings-v2" ]]; then
    # There is no window manager: unmanaged windows spare the two-second wait
    # Wine otherwise spends on every hidden or destroyed active window.
    reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
    WINEPREFIX=$p $QV_WINESERVER -w
    touch "$p/.quorvin-settings-v2"
  fi
}

# qv_make_prefix DIR: a new prefix in the empty folder DIR.
qv_make_prefix() {
  export WINEPREFIX=$1
  DISPLAY= $QV_WINE64 wineboot --init >/dev/null 2>&1 7>&- 8>&- 9>&- || true
  $QV_WINESERVER -w
  reg() { $QV_WINE64 reg add "$@" /f >/dev/null 2>&1 7>&- 8>&- 9>&-; }
  # A crashing program must exit with its exception code instead of waiting
  # in a debugger dialog.
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d no-such-debugger.exe
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1
  # Dialog and GDI+ text needs real fonts behind the usual Windows names.
  local R='HKCU\Software\Wine\Fonts\Replacements'
  reg "$R" /v Arial /t REG_SZ /d "Liberation Sans"
  reg "$R" /v "Microsoft Sans Serif" /t REG_SZ /d "Liberation Sans"
  reg "$R" /v "Times New Roman" /t REG_SZ /d "Liberation Serif"
  reg "$R" /v "Courier New" /t REG_SZ /d "Liberation Mono"
  $QV_WINESERVER -w
  cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/" 2>/dev/null || true
  touch "$1/$QV_PREFIX_STAMP"
  qv_prefix_settings "$1"
}

# qv_base_prefix: makes the base prefix once (under the cache lock) and sets
# QV_BASE_PREFIX to it.
qv_base_prefix() {
  QV_BASE_PREFIX="$QV_CACHE/wine-base-$(qv_prefix_key)"
  [[ -f "$QV_BASE_PREFIX/$QV_PREFIX_STAMP" ]] && return 0
  qv_lock 9 "$QV_LOCKS/setup.lock" "the set-up of $QV_CACHE"
  if [[ ! -f "$QV_BASE_PREFIX/$QV_PREFIX_STAMP" ]]; then
    if [[ -e "$QV_BASE_PREFIX" ]]; then
      echo "setup: $QV_BASE_PREFIX exists but set-up did not finish it; remove it to have it made again"
      return 1
    fi
    echo "setup: creating the base Wine prefix $QV_BASE_PREFIX"
    local tmp
    tmp=$(mktemp -d "$QV_BASE_PREFIX.new.XXXXXX")
    ( qv_make_prefix "$tmp" ) || { rm -rf "$tmp"; echo "setup: making the Wine prefix failed"; return 1; }
    chmod 755 "$tmp"
    mv -T "$tmp" "$QV_BASE_PREFIX"
  fi
  qv_unlock 9
}

# qv_ensure_prefix PREFIX: a prefix set-up made is brought up to date; a
# missing one is copied from the base; anything else is refused, never removed.
qv_ensure_prefix() {
  local p=$1
  if [[ -f "$p/$QV_PREFIX_STAMP" ]]; then
    qv_prefix_settings "$p"
    return
  fi
  if [[ -e "$p" ]]; then
    echo "setup: $p is not a Wine prefix made by this set-up (no $QV_PREFIX_STAMP in it);" \
      "it is left alone: name another folder in QV_WINEPREFIX, or remove it to have it made"
    return 1
  fi
  qv_base_prefix || return 1
  echo "setup: creating the Wine prefix $p"
  mkdir -p "$(dirname "$p")"
  local tmp
  tmp=$(mktemp -d "$p.new.XXXXXX")
  cp -a "$QV_BASE_PREFIX/." "$tmp/" || { rm -rf "$tmp"; return 1; }
  mv -T "$tmp" "$p" || { rm -rf "$tmp"; [[ -f "$p/$QV_PREFIX_STAMP" ]]; }
}
