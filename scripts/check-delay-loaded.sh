#!/bin/bash
# Fails when a program loads one of the named DLLs before its first line runs
# instead of on its first call (see cmake/QvDelayLoad.cmake), or when it no
# longer reaches the DLL at all (a program that lost the calls would pass the
# first check unseen).
# Usage: check-delay-loaded.sh EXE DLL...
exe=$1
shift
name=$(basename "$exe")
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/{print tolower($3)}') || { echo "$name: cannot be read"; exit 1; }
status=0
if ! x86_64-w64-mingw32-nm "$exe" | grep -q ' __delayLoadHelper2$'; then
  echo "$name: has no delay-load helper"; status=1
fi
for dll in "$@"; do
  if grep -qxF "${dll,,}" <<<"$imports"; then
    echo "$name: loads $dll at start"; status=1
  elif ! grep -qaiF "$dll" "$exe"; then
    echo "$name: does not name $dll"; status=1
  fi
done
[[ $status == 0 ]] && echo "$name binds $# DLLs on first call"
exit $status
