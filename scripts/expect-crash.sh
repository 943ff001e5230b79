#!/bin/bash
# The crash guard's own test: passes only when the program dies of the access
# violation it commits. Wine then exits with the low byte of the exception
# code (0xC0000005 -> 5) and prints its fault line. Any other failure, such as
# a program Wine cannot start (0xC0000135 -> 53) or a plain non-zero exit,
# fails, so that a broken harness cannot pass for a working crash guard.
out=$(bash "$(dirname "${BASH_SOURCE[0]}")/wine-runner.sh" "$@")
rc=$?
echo "$out"
if (( rc != 5 )); then
  echo "expect-crash: exit status $rc, not 5 (access violation)"
  exit 1
fi
if ! grep -q '^wine: Unhandled page fault on write access to 0*0 ' <<<"$out"; then
  echo "expect-crash: no fault line from Wine for the write through a null pointer"
  exit 1
fi
echo "expect-crash: crashed as it should"
