// The monitor-switch hook library "Caldrune.dll": loaded on demand, only from
// the program's own folder, at most once per run, and kept loaded until the
// program ends.
#pragma once

#include <windows.h>

// Loads the library when needed and calls its SetMonitorSwitchHook; FALSE
// when the library or the export is missing.
BOOL EnableMonitorSwitchHook();
// Calls ClearMonitorSwitchHook when the library is loaded; always TRUE.
BOOL DisableMonitorSwitchHook();
// Whether this program has loaded the library.
BOOL IsMonitorSwitchHookLoaded();
// The library's module, or null.
HMODULE MonitorSwitchHookModule();
// For tests: the library's full path in place of the program folder's copy
// (null: the program folder's again); a loaded library is released.
void SetMonitorSwitchHookPath(LPCWSTR path);
