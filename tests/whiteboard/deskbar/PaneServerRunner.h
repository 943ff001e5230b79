// The pointer program as the pane's tests run it: started with switches,
// found the way its second start finds it, ended as its user ends it.
#pragma once

#include "PointerTestSupport.h"

#include <windows.h>

#include <string>

namespace panetest {

std::wstring ExePath();
// Runs the program with the arguments and waits; its exit code, or -1.
int RunTessalex(const std::wstring& arguments, DWORD timeoutMs = 20000);
// The running instance's main window, or null.
HWND FindInstance();
bool WaitNoInstance(DWORD timeoutMs);
// The user's data folder of the program in this prefix.
std::wstring DataFolder();
bool KeyExists(HKEY root, const std::wstring& key);

using pointertest::PumpFor;
using pointertest::PumpUntil;

} // namespace panetest
