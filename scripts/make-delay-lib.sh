#!/bin/bash
# Makes a delay-load import library: every function the system import library
# IMPORT_LIB exports from DLL, bound on its first call instead of when the
# program is loaded. Data exports cannot be bound late and are left out.
# Usage: make-delay-lib.sh IMPORT_LIB DLL OUTPUT
set -euo pipefail
import_lib=$1 dll=$2 out=$3
def="$out.def"
# A function has a thunk (T) beside its import pointer (I __imp_X); data has
# only the pointer.
{
  echo "LIBRARY $dll"
  echo "EXPORTS"
  x86_64-w64-mingw32-nm -g --defined-only "$import_lib" 2>/dev/null \
    | awk '$2 == "T" {thunk[$3] = 1}
           $2 == "I" && $3 ~ /^__imp_/ {pointer[substr($3, 7)] = 1}
           END {for (name in pointer) if (name in thunk) print name}' | sort
} >"$def.tmp"
(($(wc -l <"$def.tmp") > 2)) || { echo "make-delay-lib: no functions in $import_lib"; exit 1; }
mv "$def.tmp" "$def"
x86_64-w64-mingw32-dlltool --input-def "$def" --dllname "$dll" --output-delaylib "$out.tmp"
mv "$out.tmp" "$out"
