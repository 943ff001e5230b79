#!/bin/bash
# Fails when a program imports a DLL that a plain Windows does not have (a
# mingw runtime DLL, or zlib1.dll, which Wine would quietly supply).
status=0
for exe in "$@"; do
  while read -r dll; do
    case "${dll,,}" in
      kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|\
      comctl32.dll|comdlg32.dll|shlwapi.dll|version.dll|winmm.dll|wininet.dll|gdiplus.dll|\
      msimg32.dll|winspool.drv|imm32.dll|uxtheme.dll|dinput8.dll|oleacc.dll|ws2_32.dll|\
      api-ms-win-*.dll|urlmon.dll|rpcrt4.dll|crypt32.dll|psapi.dll|dwmapi.dll|usp10.dll) ;;
      *) echo "$(basename "$exe") imports $dll"; status=1 ;;
    esac
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/{print $3}')
done
[[ $status == 0 ]] && echo "imports of $# programs are all system DLLs"
exit $status
