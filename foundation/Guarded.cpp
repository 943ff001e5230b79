#include "foundation/Guarded.h"

#include "foundation/FAppVantor.h"
#include "framework/Exceptions.h"

#include <string>

namespace {

// Texts handed to the debugger output are kept below the system's path size.
const size_t kMaxExceptionText = 259;

std::wstring AnsiToWide(const char* text)
{
    if (!text || !*text)
        return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return std::wstring();
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], n);
    out.resize(n - 1);
    return out;
}

void Emit(std::wstring text)
{
    if (text.size() > kMaxExceptionText) {
        text.resize(kMaxExceptionText);
        if (IS_HIGH_SURROGATE(text.back()))
            text.pop_back();
    }
    OutputDebugStringW(text.c_str());
    g_pAppVantor->Log(LogException, text.c_str(), nullptr, nullptr);
}

std::wstring At(LPCWSTR className, LPCWSTR methodName)
{
    return std::wstring(className ? className : L"") + L"::" + (methodName ? methodName : L"");
}

} // namespace

void LogSehException(const seh_exception_base& e, LPCWSTR className, LPCWSTR methodName) noexcept
{
    if (!g_pAppVantor)
        return;
    try {
        CString text;
        FormatSehException(e, text);
        OutputDebugStringW(text);
        // Unlike the other two, this line names the class and method in its
        // head and carries the exception text as its value.
        g_pAppVantor->Log(LogException, text, className, methodName);
    } catch (...) {
        // Out of memory while logging: the method still returns its failure value.
    }
}

void LogStdException(const std::exception& e, LPCWSTR className, LPCWSTR methodName) noexcept
{
    if (!g_pAppVantor)
        return;
    try {
        Emit(L"Exception Reason: " + AnsiToWide(e.what()) + L"; At: " + At(className, methodName) + L"\n");
    } catch (...) {
    }
}

void LogUnknownException(LPCWSTR className, LPCWSTR methodName) noexcept
{
    if (!g_pAppVantor)
        return;
    try {
        Emit(L"Exception At: " + At(className, methodName) + L"\n");
    } catch (...) {
    }
}

void LogCurrentException(LPCWSTR className, LPCWSTR methodName) noexcept
{
    try {
        throw;
    } catch (const seh_exception_base& e) {
        LogSehException(e, className, methodName);
    } catch (const std::exception& e) {
        LogStdException(e, className, methodName);
    } catch (CException* e) {
        LogUnknownException(className, methodName);
        // The framework throws its exceptions by pointer; the catcher frees them.
        if (e)
            e->Delete();
    } catch (...) {
        LogUnknownException(className, methodName);
    }
}
