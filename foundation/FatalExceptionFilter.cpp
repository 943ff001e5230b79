#include "foundation/FatalExceptionFilter.h"

#include "foundation/FAppVantor.h"
#include "foundation/SehException.h"

namespace {
LPTOP_LEVEL_EXCEPTION_FILTER s_previousFilter = nullptr;
}

void InstallFatalExceptionFilter()
{
    LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(FatalExceptionFilter);
    // Installing twice must not make the filter call itself.
    if (previous != FatalExceptionFilter)
        s_previousFilter = previous;
}

LONG WINAPI FatalExceptionFilter(EXCEPTION_POINTERS* info)
{
    if (g_pAppVantor && info && info->ExceptionRecord) {
        try {
            CString text;
            FormatSehException(seh_exception_base(*info->ExceptionRecord), text);
            OutputDebugStringW(text);
            g_pAppVantor->Log(LogFatal, text, nullptr, nullptr);
        } catch (...) {
            // The process is already failing; the system's handling goes on.
        }
    }
    if (s_previousFilter)
        return s_previousFilter(info);
    return EXCEPTION_CONTINUE_SEARCH;
}
