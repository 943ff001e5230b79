// The run-at-logon value "Tessaly" under the current user's Run key, which
// starts the program with "/m" when the user logs on.
#pragma once

#include "framework/String.h"

// The value's text for a program folder ending with a backslash: the
// program's path quoted, so that a folder with spaces starts this program
// and nothing else.
CString RunAtLogonCommand(const CString& programFolder);
// TRUE when the value is there and not empty.
BOOL IsRunAtLogonSet();
// Writes (on) or deletes the value; registry failures are silent.
void WriteRunAtLogon(BOOL on);
void RemoveRunAtLogon();
