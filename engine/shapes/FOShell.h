// The one way the engine reaches the shell: opening targets, running the
// registered web-page program and reading its registration. Tests put
// recorders in place of the real calls, so no test starts a program.
#pragma once

#include "framework/String.h"

struct FOShellCalls
{
    // The shell's verb on target; its result (above 32 is success).
    INT_PTR (*Execute)(HWND hParent, LPCWSTR lpszVerb, LPCWSTR lpszTarget, int nShow);
    // The shell's default verb on target, resolved through the item list.
    BOOL (*ExecuteDefault)(HWND hParent, LPCWSTR lpszTarget, int nShow);
    // The default value of a key under HKEY_CLASSES_ROOT.
    BOOL (*ReadClassValue)(LPCWSTR lpszSubKey, CString& strValue);
    // Starts a command line; above 31 is success.
    INT_PTR (*Run)(LPCWSTR lpszCommandLine, int nShow);
};

// The calls in force.
const FOShellCalls& FOGetShellCalls();
// Puts calls in place and returns those that were; FOSystemShellCalls()
// puts the real ones back.
FOShellCalls FOSetShellCalls(const FOShellCalls& calls);
FOShellCalls FOSystemShellCalls();

// Opens target with the shell's "open"; when the shell cannot, starts the
// program registered for web pages with target as one quoted argument.
// The result of the call that decided (above 32 is success).
INT_PTR FOShellOpen(LPCWSTR lpszTarget, int nShow);
