#!/bin/bash
# Fails when a program's operator new finds the thread's heap through mingw's
# emulated thread-local storage: every allocation would then pay a call to
# __emutls_get_address (a pthread key lookup under a lock). The allocation
# entry points must be present, so that a program that lost them (or a
# stripped one) fails rather than passes unseen.
status=0
for exe in "$@"; do
  name=$(basename "$exe")
  dump=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$exe") || { echo "$name: cannot be read"; status=1; continue; }
  for fn in mi_new mi_malloc mi_heap_get_default; do
    body=$(awk -v fn="<$fn>:" '$2 == fn {on = 1; next} on && /^$/ {exit} on' <<<"$dump")
    if [[ -z "$body" ]]; then
      echo "$name: no $fn"; status=1
    elif grep -q '__emutls_get_address' <<<"$body"; then
      echo "$name: $fn reads the default heap through emulated TLS"; status=1
    fi
  done
  if x86_64-w64-mingw32-nm "$exe" | grep -q '__emutls_v\._mi_heap_default$'; then
    echo "$name: holds the default heap in an emulated TLS variable"; status=1
  fi
done
[[ $status == 0 ]] && echo "$# programs find the default heap without emulated TLS"
exit $status
