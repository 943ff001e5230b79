// The guarded-method convention: no exception leaves a method. A guarded
// method runs its body through Guarded, which logs whatever escapes the body
// and hands back the method's failure value:
//
//     BOOL CDlgItemResizer::Add(HWND hwnd, UINT flags)
//     {
//         return Guarded(L"CDlgItemResizer", L"Add", FALSE, [&] {
//             ...
//             return TRUE;
//         });
//     }
//
// A method without a result omits the failure value.
#pragma once

#include "foundation/SehException.h"

#include <exception>
#include <type_traits>
#include <utility>

// The convention's three log texts. Each goes to the debugger output and to
// the log (type LogException); nothing happens while no log object lives.
void LogSehException(const seh_exception_base& e, LPCWSTR className, LPCWSTR methodName) noexcept;
void LogStdException(const std::exception& e, LPCWSTR className, LPCWSTR methodName) noexcept;
void LogUnknownException(LPCWSTR className, LPCWSTR methodName) noexcept;

// Logs the exception being handled with the matching text; a framework
// exception (thrown as a pointer) is deleted. Call only inside a catch block.
void LogCurrentException(LPCWSTR className, LPCWSTR methodName) noexcept;

template<class F>
auto Guarded(LPCWSTR className, LPCWSTR methodName,
             std::decay_t<std::invoke_result_t<F&>> failureValue, F&& body)
    -> std::decay_t<std::invoke_result_t<F&>>
{
    try {
        return body();
    } catch (...) {
        LogCurrentException(className, methodName);
    }
    return failureValue;
}

template<class F>
void Guarded(LPCWSTR className, LPCWSTR methodName, F&& body)
{
    try {
        body();
    } catch (...) {
        LogCurrentException(className, methodName);
    }
}
