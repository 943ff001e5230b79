#include "foundation/SehException.h"

#include <cinttypes>
#include <cstdio>

seh_exception_base::seh_exception_base(const EXCEPTION_RECORD& record)
    : m_record(record)
{
    // Only the record's own fields are kept: the chained record and the
    // parameters' targets belong to the system and die with the handler.
    m_record.ExceptionRecord = nullptr;
}

seh_exception_base::~seh_exception_base() = default;

const char* seh_exception_base::reason() const
{
    switch (m_record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:    return "Access violation";
    case EXCEPTION_STACK_OVERFLOW:      return "Stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:  return "Integer divide by zero";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:  return "Floating-point divide by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "Illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:    return "Privileged instruction";
    case EXCEPTION_IN_PAGE_ERROR:       return "In-page error";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "Array bounds exceeded";
    default:                            return "Unknown exception";
    }
}

unsigned int seh_exception_base::code() const
{
    return m_record.ExceptionCode;
}

const EXCEPTION_RECORD& seh_exception_base::record() const
{
    return m_record;
}

void FormatSehException(const seh_exception_base& e, CString& text)
{
    text.Empty();
    const char* reason = e.reason();
    // 255 characters at most; snprintf cuts the rest. The address is printed
    // at its full width so that 64-bit addresses are not cut to 32 bits.
    char buffer[256];
    snprintf(buffer, sizeof buffer, "Caught SEH_Exception. Reason: %s; Erro Code: %x\n; Address: %" PRIxPTR,
             reason ? reason : "", e.code(), (uintptr_t)e.record().ExceptionAddress);
    int n = MultiByteToWideChar(CP_THREAD_ACP, 0, buffer, -1, nullptr, 0);
    if (n <= 0)
        return;
    wchar_t* out = text.GetBuffer(n);
    if (MultiByteToWideChar(CP_THREAD_ACP, 0, buffer, -1, out, n) <= 0) {
        text.ReleaseBuffer(0);
        return;
    }
    text.ReleaseBuffer();
}
