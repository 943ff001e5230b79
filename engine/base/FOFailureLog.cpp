#include "engine/base/FOFailureLog.h"

#include "foundation/FAppVantor.h"

#include <string>

void FOLogFailure(LPCWSTR className, LPCWSTR methodName, LPCWSTR text) noexcept
{
    try
    {
        std::wstring line = std::wstring(className ? className : L"") + L"::" + (methodName ? methodName : L"") +
                            L": " + (text ? text : L"");
        ::OutputDebugStringW(line.c_str());
        if (g_pAppVantor)
            g_pAppVantor->Log(LogOtherError, text, className, methodName);
    }
    catch (...)
    {
        // Out of memory while reporting: the caller still returns its failure.
    }
}
