#!/bin/bash
# Fails when a program's sections do not start on page boundaries in its file
# as they do in memory. With any other layout (the linker's default is 512
# bytes) Wine's CreateProcess takes about 4.5 ms longer per MB of image before
# the program's first line runs (see qv_program in cmake/QvTargets.cmake).
# Usage: check-image-layout.sh EXE...
status=0
for exe in "$@"; do
  name=$(basename "$exe")
  header=$(x86_64-w64-mingw32-objdump -p "$exe") || { echo "$name: cannot be read"; status=1; continue; }
  file=$(awk '$1 == "FileAlignment" {print $2}' <<<"$header")
  section=$(awk '$1 == "SectionAlignment" {print $2}' <<<"$header")
  if [[ -z "$file" || -z "$section" ]]; then
    echo "$name: no alignment in its header"; status=1
  elif ((16#$file != 16#$section || 16#$file % 4096 != 0)); then
    echo "$name: sections aligned to 0x$file in the file, 0x$section in memory"; status=1
  fi
done
[[ $status == 0 ]] && echo "sections of $# programs start on pages in their files"
exit $status
