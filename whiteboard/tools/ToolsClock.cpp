/*
 * Each read goes through a replaceable function pointer, and the system's clock answers for as
 * long as that pointer is null.
 */
#include "whiteboard/tools/ToolsClock.h"

namespace {
DWORD (*s_tickCount)() = nullptr;
void (*s_localTime)(SYSTEMTIME*) = nullptr;
} // namespace

DWORD ToolsTickCount()
{
    return s_tickCount ? s_tickCount() : ::GetTickCount();
}

void ToolsLocalTime(SYSTEMTIME* pTime)
{
    if (s_localTime)
        s_localTime(pTime);
    else
        ::GetLocalTime(pTime);
}

void SetToolsTickCount(DWORD (*fn)())
{
    s_tickCount = fn;
}

void SetToolsLocalTime(void (*fn)(SYSTEMTIME*))
{
    s_localTime = fn;
}
