// The clocks the tools read: the tick count of the hot-key debounce and the
// local time of the desktop clock. Tests put in clocks of their own.
#pragma once

#include "framework/Types.h"

DWORD ToolsTickCount();
void ToolsLocalTime(SYSTEMTIME* pTime);

// Null puts the system's clock back.
void SetToolsTickCount(DWORD (*fn)());
void SetToolsLocalTime(void (*fn)(SYSTEMTIME*));
