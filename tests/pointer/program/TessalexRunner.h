// Runs the real Tessalex.exe of the build for the program tests: starts it
// with switches, finds a running instance the way a second start does, and
// ends what a test left running.
#pragma once

#include "PointerTestSupport.h"

#include <windows.h>

#include <string>

namespace tessalex {

std::wstring ExePath();

// Runs the program with the arguments and waits for it to end; returns its
// exit code, or -1 when it did not end within timeoutMs (it is then killed).
int RunTessalex(const std::wstring& arguments, DWORD timeoutMs = 20000);

// Starts the program and returns its process handle (the caller closes it).
HANDLE Start(const std::wstring& arguments);

// The running instance's main window, asked like a second start asks;
// waits up to timeoutMs for one to answer.
HWND FindInstance(DWORD timeoutMs = 0);
// Waits until no instance answers any more.
bool WaitNoInstance(DWORD timeoutMs);

// Waits until a Tessalex process runs (running true) or none runs any more.
bool WaitForProcess(bool running, DWORD timeoutMs);

// Closes a running instance ("/u") and waits for its process to end.
void CloseRunningInstance();

// The user's data folder of the program in this prefix.
std::wstring DataFolder();

using pointertest::PumpFor;
using pointertest::PumpUntil;

// A REG_SZ value, empty with found false when missing.
std::wstring ReadString(HKEY root, const std::wstring& key, const wchar_t* name, bool* found = nullptr);
bool KeyExists(HKEY root, const std::wstring& key);

} // namespace tessalex
