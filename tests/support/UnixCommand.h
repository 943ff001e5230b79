// Programs of the X side (xdotool, import, a python script) run from a test
// under Wine, and waited for. Wine's `start /unix` hands such a program over
// and returns at once, even when asked to wait, so a test that slept after it
// guessed how long xdotool would take: a long drag on a large screen was
// still going when the test saved or clicked again. Here the command runs in
// a small shell script whose last act is to write its exit status to a
// marker file, and the call returns once that file is there.
#pragma once

#include <windows.h>

#include <string>

// Bounds only a command that hangs or never starts: a drag of a few hundred
// xdotool steps on a loaded machine takes seconds, not a minute.
const DWORD kUnixCommandTimeoutMs = 60000;

// Runs commandLine with /bin/sh on the Unix side and returns its exit status
// once it has ended; -1 when it could not be started or had not ended after
// timeoutMs. This thread's messages are handled meanwhile, so the caller's
// windows and hooks keep answering the input the command gives.
int RunUnixCommand(const std::wstring& commandLine, DWORD timeoutMs = kUnixCommandTimeoutMs);

// Real input on the X display, when xdotool is there. Xdotool returns once
// xdotool has ended, true when it exited with 0: its input is then with the
// X server, though the receiving program may still be handling it.
bool HaveXdotool();
bool Xdotool(const std::wstring& arguments);
