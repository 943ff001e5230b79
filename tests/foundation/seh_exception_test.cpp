// The text of a structured exception, and the fatal filter that writes it
// when nothing handled the exception.
#include "LogTestSupport.h"

#include "foundation/FatalExceptionFilter.h"
#include "foundation/SehException.h"

#include <gtest/gtest.h>

#include <string>

using namespace logtest;

namespace {

// Checks the text made from structured exceptions without raising any: each test fills in an
// exception record by hand and passes it to the formatter or straight to the fatal filter.
// ReasonedException replaces the reason text, so the layout, a null reason and the length limit
// can be tested apart from the built-in descriptions. The last test follows the whole path, from
// installing the filter to the line in the log file.
class ReasonedException : public seh_exception_base
{
public:
    ReasonedException(const char* why) : seh_exception_base(Record(0xE0000001, 0xAB)), m_why(why) {}
    const char* reason() const override { return m_why; }

private:
    const char* m_why;
};

} // namespace

TEST(SehException, KeepsCodeAndAddressOfTheRecord)
{
    seh_exception_base e(Record(EXCEPTION_INT_DIVIDE_BY_ZERO, 0x401000));
    EXPECT_EQ(0xC0000094u, e.code());
    EXPECT_EQ((PVOID)0x401000, e.record().ExceptionAddress);
    EXPECT_STREQ("Integer divide by zero", e.reason());
    // This code has no description of its own, so the fallback text is expected.
    EXPECT_STREQ("Unknown exception", seh_exception_base(Record(0xE0000001, 0)).reason());
}

TEST(SehException, FormatsReasonCodeAndAddress)
{
    // A null reason must read like an empty one. Code and address are lower-case hex without a
    // prefix, and the line break after the code is part of the text.
    const struct { const char* reason; std::wstring expected; } cases[] = {
        {"Boom", L"Caught SEH_Exception. Reason: Boom; Erro Code: e0000001\n; Address: ab"},
        {nullptr, L"Caught SEH_Exception. Reason: ; Erro Code: e0000001\n; Address: ab"},
        {"", L"Caught SEH_Exception. Reason: ; Erro Code: e0000001\n; Address: ab"},
    };
    for (const auto& c : cases) {
        CString text(L"old");
        FormatSehException(ReasonedException(c.reason), text);
        EXPECT_EQ(c.expected, std::wstring(text.GetString()));
    }
}

TEST(SehException, PrintsAWideAddressWhole)
{
    // The address below needs more than 32 bits and would be cut by the cast to ULONG_PTR.
    if (sizeof(void*) < 8)
        GTEST_SKIP() << "32-bit build";
    CString text;
    FormatSehException(seh_exception_base(Record(EXCEPTION_ACCESS_VIOLATION, (ULONG_PTR)0x7ff612345678ull)), text);
    EXPECT_EQ(L"Caught SEH_Exception. Reason: Access violation; Erro Code: c0000005\n; Address: 7ff612345678",
              std::wstring(text.GetString()));
}

TEST(SehException, CutsTheTextTo255Characters)
{
    std::string reason(300, 'r');
    CString text;
    FormatSehException(ReasonedException(reason.c_str()), text);
    // The prefix takes 30 characters, so 225 of the 300 letters fit and the code and address drop
    // out entirely.
    std::wstring expected = L"Caught SEH_Exception. Reason: " + std::wstring(300, L'r');
    EXPECT_EQ(expected.substr(0, 255), std::wstring(text.GetString()));
}

namespace {
int s_previousCalls = 0;
LONG WINAPI PreviousFilter(EXCEPTION_POINTERS*)
{
    ++s_previousCalls;
    // A value the test can recognise when the fatal filter passes it on.
    return EXCEPTION_EXECUTE_HANDLER;
}
} // namespace

TEST(FatalExceptionFilter, LogsAFatalLineAndHandsOnToTheFilterBefore)
{
    TempFolder base;
    TestVantor v(base.Path());
    LPTOP_LEVEL_EXCEPTION_FILTER original = SetUnhandledExceptionFilter(PreviousFilter);
    InstallFatalExceptionFilter();
    // A second installation must not chain the filter to itself.
    InstallFatalExceptionFilter();
    // One call does two things: it puts the process's own filter back and returns the one that was
    // installed.
    LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(original);
    EXPECT_EQ(&FatalExceptionFilter, installed);

    EXCEPTION_RECORD record = Record(EXCEPTION_STACK_OVERFLOW, 0xabc);
    CONTEXT context = {};
    EXCEPTION_POINTERS info = {&record, &context};
    s_previousCalls = 0;
    // Called directly, since a real unhandled exception would end the test program. The count of 1
    // below shows that the earlier filter was reached once, even after two installations.
    EXPECT_EQ(EXCEPTION_EXECUTE_HANDLER, FatalExceptionFilter(&info));
    EXPECT_EQ(1, s_previousCalls);
    std::vector<std::wstring> expected = {
        L"[Fatal]=Caught SEH_Exception. Reason: Stack overflow; Erro Code: c00000fd\n; Address: abc"};
    EXPECT_EQ(expected, Records(ReadLog(base.Path())));
}
