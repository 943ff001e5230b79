// The question asked before a board page goes with everything drawn on it:
// a removed page cannot be brought back, so one misclick must not lose it.
#pragma once

#include "framework/String.h"

#include <windows.h>

// TRUE when the presenter answers Yes; No is the default answer.
BOOL AskRemovePage(HWND hOwner, const CString& caption);
