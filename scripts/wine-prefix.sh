#!/bin/bash
# Makes the private Wine prefix the programs and tests run in, once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

STAMP="$WINEPREFIX/.quorvin-prefix-v1"
[[ -f "$STAMP" ]] && exit 0

echo "setup: creating the Wine prefix $WINEPREFIX"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
DISPLAY= /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver64 -w

reg() { /usr/lib/wine/wine64 reg add "$@" /f >/dev/null 2>&1; }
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
