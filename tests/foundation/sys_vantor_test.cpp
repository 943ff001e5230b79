// System utilities: splitting text, version strings of a module and the
// text of the last error.
#include "LogTestSupport.h"

#include "foundation/FSysVantor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace logtest;

namespace {

// Checks text splitting, the reading of version strings and the last error text. Version reading
// is tried on the running test program itself, then on copies of it in a temporary folder whose
// resources CopyWithVersion has replaced or removed. Output strings are filled with a marker
// before the failing calls, so a test can tell an untouched string from one that was emptied.
// Pieces turns a string list into a vector so that whole results can be compared at once.
std::vector<std::wstring> Pieces(const CStringList& list)
{
    std::vector<std::wstring> out;
    // GetNext returns the current entry and moves pos on; pos turns null after the last entry, and
    // is null at once for an empty list.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos).GetString());
    return out;
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

} // namespace

TEST(SplitString, CutsTheTextAtEveryDelimiter)
{
    // Each delimiter closes a piece, even an empty one, but the rest after the last delimiter
    // counts only if it is not empty: ",a" gives an empty piece and "a", while "a," gives just
    // "a". The delimiter is matched as a whole string, so "--" does not cut at a single dash.
    const struct { LPCWSTR text; LPCWSTR delimiter; std::vector<std::wstring> pieces; } cases[] = {
        {L"", L",", {}},
        {nullptr, L",", {}},
        {L"abc", L",", {L"abc"}},
        {L"a,b,c", L",", {L"a", L"b", L"c"}},
        {L",a", L",", {L"", L"a"}},
        {L"a,", L",", {L"a"}},
        {L"a,,b", L",", {L"a", L"", L"b"}},
        {L",", L",", {L""}},
        {L"1, 3, 0, 0", L", ", {L"1", L"3", L"0", L"0"}},
        {L"a--b-c", L"--", {L"a", L"b-c"}},
        // Without a delimiter the text stays whole instead of looping forever.
        {L"abc", L"", {L"abc"}},
        {L"abc", nullptr, {L"abc"}},
    };
    CFSysVantor sys;
    for (const auto& c : cases) {
        // A fresh list for each case, because splitting adds to what is already there.
        CStringList list;
        sys.SplitString(c.text, c.delimiter, list);
        EXPECT_EQ(c.pieces, Pieces(list)) << (c.text ? c.text : L"(null)");
    }
}

TEST(SplitString, AppendsToWhatTheListHolds)
{
    CStringList list;
    list.AddTail(CString(L"kept"));
    CFSysVantor().SplitString(L"x;y", L";", list);
    std::vector<std::wstring> expected = {L"kept", L"x", L"y"};
    EXPECT_EQ(expected, Pieces(list));
}

TEST(ModuleVersionInfo, ReadsTheFirstTranslationOfTheProgram)
{
    // Three ways to name the same program; with neither path nor module, the running program is
    // meant.
    const struct { const char* name; std::wstring path; HMODULE module; } cases[] = {
        {"no path, no module", L"", nullptr},
        {"no path, own module", L"", GetModuleHandleW(nullptr)},
        {"own path", OwnPath(), nullptr},
    };
    for (const auto& c : cases) {
        CString product, internal, version;
        CFSysVantor sys;
        EXPECT_TRUE(sys.GetModuleVersionInfo(c.path.empty() ? nullptr : c.path.c_str(), c.module,
                                             product, internal, version)) << c.name;
        EXPECT_EQ(CString(L"Quorvin Test"), product) << c.name;
        EXPECT_EQ(CString(L"foundation_tests"), internal) << c.name;
        EXPECT_EQ(CString(L"1, 3, 0, 0"), version) << c.name;
    }
}

namespace {

// A copy of this program whose resources are changed: with replacement
// bytes the version block becomes those bytes, without all resources go.
bool CopyWithVersion(const std::wstring& target, const void* bytes, DWORD size)
{
    if (!CopyFileW(OwnPath().c_str(), target.c_str(), FALSE))
        return false;
    // The second argument drops all existing resources, which is wanted only when there are no
    // bytes to put in.
    HANDLE update = BeginUpdateResourceW(target.c_str(), bytes == nullptr);
    if (!update)
        return false;
    if (bytes && !UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), (LPVOID)bytes, size)) {
        // TRUE discards the pending change; the call is still needed to end the update and release
        // its handle.
        EndUpdateResourceW(update, TRUE);
        return false;
    }
    // Nothing reaches the file until this call; FALSE means write the changes.
    return EndUpdateResourceW(update, FALSE) != FALSE;
}

} // namespace

TEST(ModuleVersionInfo, StopsAtTheFirstMissingString)
{
    // The program carries a second version block, number 2, that lacks some strings. The copy gets
    // its bytes as number 1.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(2), RT_VERSION);
    ASSERT_NE(nullptr, found);
    TempFolder folder;
    std::wstring copy = folder.Path() + L"\\partial.exe";
    ASSERT_TRUE(CopyWithVersion(copy, LockResource(LoadResource(nullptr, found)), SizeofResource(nullptr, found)));

    // The strings are read in the order product, internal name, version, so a gap at the second
    // leaves the last two markers in place.
    CString product(L"keep"), internal(L"keep"), version(L"keep");
    EXPECT_FALSE(CFSysVantor().GetModuleVersionInfo(copy.c_str(), nullptr, product, internal, version));
    // What was read before the missing string stays; the rest is untouched.
    EXPECT_EQ(CString(L"Partial"), product);
    EXPECT_EQ(CString(L"keep"), internal);
    EXPECT_EQ(CString(L"keep"), version);
}

TEST(ModuleVersionInfo, FailsWithoutAVersionResource)
{
    TempFolder folder;
    std::wstring bare = folder.Path() + L"\\bare.exe";
    ASSERT_TRUE(CopyWithVersion(bare, nullptr, 0));
    std::wstring text = folder.Path() + L"\\notes.txt";
    // Opened with no sharing, so the handle must be closed before anything else can read the file.
    HANDLE file = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, "plain", 5, &written, nullptr);
    CloseHandle(file);

    // A program without resources, a file that is no program, and a path that does not exist: each
    // must fail with all three strings untouched.
    for (const std::wstring& path : {bare, text, folder.Path() + L"\\missing.exe"}) {
        CString product(L"keep"), internal(L"keep"), version(L"keep");
        EXPECT_FALSE(CFSysVantor().GetModuleVersionInfo(path.c_str(), nullptr, product, internal, version))
            << path.c_str();
        EXPECT_EQ(CString(L"keep"), product);
        EXPECT_EQ(CString(L"keep"), internal);
        EXPECT_EQ(CString(L"keep"), version);
    }
}

TEST(LastErrorText, StoresTheCodeAndGivesTheSystemsText)
{
    CString text(L"old");
    DWORD code = 0;
    // Set directly before the call under test, since other system calls in between could change
    // the value.
    SetLastError(ERROR_FILE_NOT_FOUND);
    GetLastErrorText(text, code);
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, code);
    EXPECT_FALSE(text.IsEmpty());

    // An application-defined code has no system text.
    SetLastError(0x2000ABCD);
    // Bit 29, set in 0x2000ABCD, marks codes reserved for applications. The text from the first
    // call must be cleared, not left standing.
    GetLastErrorText(text, code);
    EXPECT_EQ(0x2000ABCDu, code);
    EXPECT_TRUE(text.IsEmpty());
}
