// Starting the real program: the registration switches, single instance,
// the uninstaller's switches and the first start's data folder.
#include "TessalexTest.h"

#include <gtest/gtest.h>

using namespace tessalex;

namespace {

// Runs Tessalex as separate processes and judges each run by its result and by what it leaves in
// the registry, the data folder and its window. Each test first brings the entries it checks into
// a known state, so that a later finding can only come from the run under test. Tests that start
// an instance end it through a second run with a closing switch, then wait on the process handle
// before closing it. The registration is shared by the whole system, so the fixture writes it
// again after each test.
const wchar_t kClassKey[] = L"CLSID\\{647DBEDD-CA0C-4E3A-94D4-E43DC7E35500}";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool Registered()
{
    return KeyExists(HKEY_CLASSES_ROOT, kClassKey);
}

// The size is in bytes and takes in the terminating null: a text of 2 characters gives (2 + 1) * 2
// = 6. Failure is not reported, so callers that depend on the value check it with RunValueSet.
void SetRunValue(const wchar_t* text)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Tessaly", REG_SZ, text,
                      static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

bool RunValueSet()
{
    bool found = false;
    // The text itself is dropped; only the flag tells whether the value is there.
    ReadString(HKEY_CURRENT_USER, kRunKey, L"Tessaly", &found);
    return found;
}

// Works depth first, because RemoveDirectoryW removes only an empty folder. A missing folder skips
// the loop, and no failure is reported, so the caller has to check the outcome.
void DeleteTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Following "." would enter the same folder again without end, and ".." would delete
            // the parent's contents.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

bool Exists(const std::wstring& path)
{
    // True for files and folders alike; a failed query of whatever kind counts as absent.
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class TessalexStart : public TessalexTest
{
protected:
    void TearDown() override
    {
        TessalexTest::TearDown();
        // Several tests remove the entries, so they are put back last, once the base class has
        // finished its own cleanup.
        RunTessalex(L"/RegServer");
    }
};

} // namespace

TEST_F(TessalexStart, RegistrationSwitchesWriteAndRemoveTheEntriesWithoutAWindow)
{
    // Starting from no entries shows that those found after /RegServer were written by it and not
    // left from before.
    ASSERT_EQ(0, RunTessalex(L"-UNREGSERVER"));
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L"Tessaly.MvPointer.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L"AppID\\{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L"TypeLib\\{FC5F1419-2D6E-4DAC-9B53-3500AE28E1BC}\\1.0"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"AppID")) << "the parent key stays";

    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    EXPECT_EQ(nullptr, FindInstance()) << "registration ends without a window";
    const std::wstring clsid = kClassKey;
    EXPECT_EQ(L"MvPointer Class", ReadString(HKEY_CLASSES_ROOT, clsid, nullptr));
    // The path is stored in quotes, so that a folder name with a space does not split the command
    // line.
    EXPECT_EQ(L"\"" + ExePath() + L"\"", ReadString(HKEY_CLASSES_ROOT, clsid + L"\\LocalServer32", nullptr));
    EXPECT_EQ(L"Tessaly.MvPointer.1", ReadString(HKEY_CLASSES_ROOT, clsid + L"\\ProgID", nullptr));
    EXPECT_EQ(L"Tessaly.MvPointer", ReadString(HKEY_CLASSES_ROOT, clsid + L"\\VersionIndependentProgID", nullptr));
    EXPECT_EQ(L"{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}", ReadString(HKEY_CLASSES_ROOT, clsid, L"AppID"));
    EXPECT_EQ(L"{FC5F1419-2D6E-4DAC-9B53-3500AE28E1BC}", ReadString(HKEY_CLASSES_ROOT, clsid + L"\\TypeLib", nullptr));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, clsid + L"\\Programmable"));
    // The name without a version leads through CurVer to the versioned one, whose CLSID key leads
    // back to the class.
    EXPECT_EQ(L"Tessaly.MvPointer.1", ReadString(HKEY_CLASSES_ROOT, L"Tessaly.MvPointer\\CurVer", nullptr));
    EXPECT_EQ(L"{647DBEDD-CA0C-4E3A-94D4-E43DC7E35500}",
              ReadString(HKEY_CLASSES_ROOT, L"Tessaly.MvPointer.1\\CLSID", nullptr));
    EXPECT_EQ(L"Tessaly", ReadString(HKEY_CLASSES_ROOT, L"AppID\\{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}", nullptr));
    EXPECT_EQ(L"{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}",
              ReadString(HKEY_CLASSES_ROOT, L"AppID\\Tessalex.EXE", L"AppID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"TypeLib\\{FC5F1419-2D6E-4DAC-9B53-3500AE28E1BC}\\1.0"));
    // The interface is marshalled through the registered type library.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"Interface\\{19351C41-ABA0-47A6-891F-9AC0E065DE97}\\TypeLib"));
}

TEST_F(TessalexStart, APlainStartRewritesTheRegistrationAndCreatesTheDataFolder)
{
    ASSERT_EQ(0, RunTessalex(L"-unregserver"));
    DeleteTree(DataFolder());
    // DeleteTree reports nothing, so this keeps a folder that survived from passing as newly
    // created below.
    ASSERT_FALSE(Exists(DataFolder()));

    HANDLE process = nullptr;
    HWND window = nullptr;
    ASSERT_TRUE(StartedTessalex(L"", process, window));
    EXPECT_FALSE(::IsWindowVisible(window)) << "the settings window starts hidden";
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(Exists(DataFolder()));

    EXPECT_EQ(0, RunTessalex(L"/u"));
    // The /u run is a process of its own; its return does not prove that the first one has ended,
    // so the handle is waited on for up to ten seconds.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
    ::CloseHandle(process);
    // The options are saved at the end of a completed start.
    EXPECT_TRUE(Exists(DataFolder() + L"\\pointeroption.data"));
}

// When the class's server key was last written.
static ULONGLONG ServerKeyWritten()
{
    HKEY key = nullptr;
    const std::wstring name = std::wstring(kClassKey) + L"\\LocalServer32";
    // A return of 0 means the key could not be opened. Callers must rule it out, or two failed
    // reads would compare as equal times.
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    FILETIME written = {};
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &written);
    ::RegCloseKey(key);
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<ULONGLONG>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

TEST_F(TessalexStart, APlainStartRegistersOnlyWhatIsMissingOrNamesAnotherCopy)
{
    const std::wstring server = std::wstring(kClassKey) + L"\\LocalServer32";
    const std::wstring here = L"\"" + ExePath() + L"\"";
    const struct
    {
        const char* name;
        const wchar_t* storedServer; // null: as /RegServer left it
        bool rewritten;
    } cases[] = {
        {"right entries", nullptr, false},
        {"a moved program", L"\"C:\\elsewhere\\Tessalex.exe\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from right entries, so the path planted by one case cannot reach the
        // next.
        ASSERT_EQ(0, RunTessalex(L"/RegServer"));
        if (c.storedServer) {
            // The null value name addresses the key's default value, which holds the server's
            // command line.
            ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CLASSES_ROOT, server.c_str(), nullptr, REG_SZ,
                                                       c.storedServer,
                                                       static_cast<DWORD>((wcslen(c.storedServer) + 1) * 2)));
        }
        // Read after the planting, which itself changes the time; any later difference is then due
        // to the plain start.
        const ULONGLONG before = ServerKeyWritten();
        ASSERT_NE(0u, before);

        HANDLE process = nullptr;
        HWND window = nullptr;
        ASSERT_TRUE(StartedTessalex(L"", process, window));
        EXPECT_EQ(here, ReadString(HKEY_CLASSES_ROOT, server, nullptr));
        // Comparing the text could not tell an untouched entry from one written again with the
        // same content; the key's write time can.
        if (c.rewritten)
            EXPECT_NE(before, ServerKeyWritten());
        else
            EXPECT_EQ(before, ServerKeyWritten()) << "entries that were right were written again";
        EXPECT_EQ(0, RunTessalex(L"/u"));
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
        ::CloseHandle(process);
    }
}

TEST_F(TessalexStart, RegistrationSwitchesLeaveARunningInstanceAlone)
{
    HANDLE process = nullptr;
    HWND window = nullptr;
    ASSERT_TRUE(StartedTessalex(L"/m", process, window));

    EXPECT_EQ(0, RunTessalex(L"-UNREGSERVER"));
    EXPECT_FALSE(Registered());
    EXPECT_EQ(0, RunTessalex(L"/RegServer"));
    EXPECT_TRUE(Registered());
    // A wait of 0 only polls: WAIT_TIMEOUT means that the process has not ended.
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(process, 0)) << "the instance still runs";
    EXPECT_EQ(window, FindInstance());

    // A second plain start brings the settings window up and ends.
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(0, RunTessalex(L""));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(process, 0));

    EXPECT_EQ(0, RunTessalex(L"/uninstall"));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
    ::CloseHandle(process);
}

TEST_F(TessalexStart, OnlyTheFirstSwitchCounts)
{
    // Start hands back only the process, so the test itself waits for the window, up to 15
    // seconds.
    HANDLE process = Start(L"/m /u");
    ASSERT_NE(nullptr, process);
    EXPECT_NE(nullptr, FindInstance(15000)) << "\"/m /u\" starts normally";
    EXPECT_EQ(0, RunTessalex(L"-U"));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
    ::CloseHandle(process);
}

TEST_F(TessalexStart, CleanRemovesTheRunValueWithOrWithoutAnInstance)
{
    // The value names a copy in another folder, so its removal cannot depend on a match with this
    // program's path.
    SetRunValue(L"\"C:\\somewhere\\Tessalex.exe\" /m");
    // Without this check a value that was never written would pass as removed.
    ASSERT_TRUE(RunValueSet());
    EXPECT_EQ(0, RunTessalex(L"/clean"));
    EXPECT_FALSE(RunValueSet());

    HANDLE process = nullptr;
    HWND window = nullptr;
    ASSERT_TRUE(StartedTessalex(L"", process, window));
    // Set only once the instance is up, so that nothing done during the start can decide the
    // result.
    SetRunValue(L"\"C:\\somewhere\\Tessalex.exe\" /m");
    EXPECT_EQ(0, RunTessalex(L"-CLEANUP"));
    EXPECT_FALSE(RunValueSet());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000)) << "clean also closes the instance";
    ::CloseHandle(process);
}
