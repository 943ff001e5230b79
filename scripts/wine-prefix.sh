#!/bin/bash
# Makes the private Wine prefix the programs and tests run in, once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

STAMP="$WINEPREFIX/.quorvin-prefix-v1"
SETTINGS_STAMP="$WINEPREFIX/.quorvin-settings-v2"
[[ -f "$STAMP" && -f "$SETTINGS_STAMP" ]] && exit 0
reg() { /usr/lib/wine/wine64 reg add "$@" /f >/dev/null 2>&1; }

if [[ ! -f "$STAMP" ]]; then
  echo "setup: creating the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  DISPLAY= /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver64 -w

  # A crashing program must exit non-zero instead of waiting in a debugger dialog.
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d no-such-debugger.exe
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1
  # Dialog and GDI+ text needs real fonts behind the usual Windows names.
  R='HKCU\Software\Wine\Fonts\Replacements'
  reg "$R" /v Arial /t REG_SZ /d "Liberation Sans"
  reg "$R" /v "Microsoft Sans Serif" /t REG_SZ /d "Liberation Sans"
  reg "$R" /v "Times New Roman" /t REG_SZ /d "Liberation Serif"
  reg "$R" /v "Courier New" /t REG_SZ /d "Liberation Mono"
  /usr/lib/wine/wineserver64 -w
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  touch "$STAMP"
fi

if [[ ! -f "$SETTINGS_STAMP" ]]; then
  # There is no window manager: unmanaged windows spare the two-second wait Wine
  # otherwise spends on every hidden or destroyed active window.
  reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
  /usr/lib/wine/wineserver64 -w
  touch "$SETTINGS_STAMP"
fi
