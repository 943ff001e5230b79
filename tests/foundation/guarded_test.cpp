// The guarded-method convention: whatever escapes a guarded body is logged
// with the matching text, and the method answers its failure value.
#include "LogTestSupport.h"

#include "foundation/Guarded.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace logtest;

namespace {

// A standard exception whose text is missing altogether.
class NoTextError : public std::exception
{
public:
    // A null text is legal C++ here, so the catcher has to check it before formatting. The
    // "standard without text" case expects an empty reason rather than a crash.
    const char* what() const noexcept override { return nullptr; }
};

// A framework exception that reports its own deletion.
class TestFrameworkException : public CException
{
public:
    // Holds a reference to the caller's flag, so that flag has to outlive the exception object,
    // which is created with new and destroyed by whoever catches it.
    explicit TestFrameworkException(bool& deleted) : m_deleted(deleted) {}
    ~TestFrameworkException() { m_deleted = true; }

private:
    bool& m_deleted;
};

} // namespace

TEST(Guarded, LogsEachKindOfExceptionWithItsTextAndAnswersTheFailureValue)
{
    bool frameworkExceptionDeleted = false;
    // A structured exception names class and method in the head of the line, before "=". The
    // others leave the head empty and name them after "At:". Only standard exceptions add a
    // reason.
    const struct { const char* name; std::function<void()> raise; std::wstring expected; } cases[] = {
        {"structured", [] { throw seh_exception_base(Record(EXCEPTION_ACCESS_VIOLATION, 0x1234)); },
         L"[Exception]CDlgItemResizer::Add=Caught SEH_Exception. Reason: Access violation; "
         L"Erro Code: c0000005\n; Address: 1234"},
        {"standard", [] { throw std::runtime_error("disk full"); },
         L"[Exception]=Exception Reason: disk full; At: CDlgItemResizer::Add\n"},
        {"standard without text", [] { throw NoTextError(); },
         L"[Exception]=Exception Reason: ; At: CDlgItemResizer::Add\n"},
        {"framework", [&] { throw new TestFrameworkException(frameworkExceptionDeleted); },
         L"[Exception]=Exception At: CDlgItemResizer::Add\n"},
        {"other", [] { throw 42; },
         L"[Exception]=Exception At: CDlgItemResizer::Add\n"},
    };
    for (const auto& c : cases) {
        // A new folder and log object for each case, so exactly one record can be expected below.
        TempFolder base;
        TestVantor v(base.Path());
        // The body returns TRUE only if raise() comes back, so FALSE can only come from the
        // failure value.
        BOOL result = Guarded(L"CDlgItemResizer", L"Add", FALSE, [&] {
            c.raise();
            return TRUE;
        });
        EXPECT_EQ(FALSE, result) << c.name;
        std::vector<std::wstring> records = Records(ReadLog(base.Path()));
        ASSERT_EQ(1u, records.size()) << c.name;
        EXPECT_EQ(c.expected, records[0]) << c.name;
    }
    // The catcher owns an exception thrown by pointer.
    EXPECT_TRUE(frameworkExceptionDeleted);
}

TEST(Guarded, AnswersTheBodysResultWhenNothingIsThrown)
{
    TempFolder base;
    TestVantor v(base.Path());
    int target = 5;
    EXPECT_EQ(TRUE, Guarded(L"C", L"M", FALSE, [&] { return TRUE; }));
    // The failure value is a bare nullptr while the body yields int*, so the result must take the
    // body's pointer type.
    EXPECT_EQ(&target, Guarded(L"C", L"M", nullptr, [&] { return &target; }));
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    EXPECT_EQ(nullptr, Guarded(L"C", L"M", nullptr, [&]() -> int* { throw 1; }));
    EXPECT_EQ(CString(L"text"), Guarded(L"C", L"M", CString(), [&] { return CString(L"text"); }));
    // Only the throwing call left a line.
    EXPECT_EQ(1u, Records(ReadLog(base.Path())).size());
}

TEST(Guarded, AMethodWithoutResultJustReturns)
{
    TempFolder base;
    TestVantor v(base.Path());
    bool ranToEnd = false;
    // This form takes no failure value. The assignment after the throw is never reached, so
    // ranToEnd stays false until the second call sets it.
    Guarded(L"CTasksWnd", L"OnRemove", [&] {
        throw std::logic_error("bad index");
        ranToEnd = true;
    });
    EXPECT_FALSE(ranToEnd);
    Guarded(L"CTasksWnd", L"OnRemove", [&] { ranToEnd = true; });
    EXPECT_TRUE(ranToEnd);
    std::vector<std::wstring> expected = {L"[Exception]=Exception Reason: bad index; At: CTasksWnd::OnRemove\n"};
    EXPECT_EQ(expected, Records(ReadLog(base.Path())));
}

TEST(Guarded, AnEmptyClassNameLeavesOnlyTheSeparator)
{
    TempFolder base;
    TestVantor v(base.Path());
    // A null class name and an empty one must give the same result: the "::" stays, with nothing
    // before it.
    Guarded(nullptr, L"Serialize", [] { throw 1; });
    Guarded(L"", L"bInitialize", [] { throw std::runtime_error("x"); });
    std::vector<std::wstring> expected = {L"[Exception]=Exception At: ::Serialize\n",
                                          L"[Exception]=Exception Reason: x; At: ::bInitialize\n"};
    EXPECT_EQ(expected, Records(ReadLog(base.Path())));
}

TEST(Guarded, CutsTheExceptionTextTo259Characters)
{
    TempFolder base;
    TestVantor v(base.Path());
    // The text before the method is 28 characters, so with 400 more it passes the limit. Of the
    // 259 kept, 231 are "m", and the closing line break is cut off too. The "[Exception]=" head
    // does not count towards the 259.
    std::wstring method(400, L'm');
    Guarded(L"C", method.c_str(), [] { throw std::runtime_error("r"); });
    std::wstring text = L"Exception Reason: r; At: C::" + method;
    std::vector<std::wstring> expected = {L"[Exception]=" + text.substr(0, 259)};
    EXPECT_EQ(expected, Records(ReadLog(base.Path())));
}

TEST(Guarded, WritesNothingWithoutALogObject)
{
    TempFolder base;
    // Creating and deleting an object leaves the global log pointer null, which the next line
    // makes sure of before anything is thrown.
    delete new TestVantor(base.Path());
    ASSERT_EQ(nullptr, g_pAppVantor);
    bool deleted = false;
    EXPECT_EQ(-1, Guarded(L"C", L"M", -1, [&]() -> int { throw std::runtime_error("x"); }));
    EXPECT_EQ(-1, Guarded(L"C", L"M", -1, [&]() -> int { throw new TestFrameworkException(deleted); }));
    EXPECT_EQ(-1, Guarded(L"C", L"M", -1, [&]() -> int { throw seh_exception_base(Record(1, 2)); }));
    // Freeing a framework exception must not depend on whether there is a log to write to.
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(Exists(base.Path() + L"\\Log"));
}
