// The real program on a system without DirectInput: the input watcher cannot
// start, so the program says so once, writes the reason to its log and runs
// on with its settings window alone: no effect window, no hot key, no pane.
// Wine is told not to load dinput8.dll for Tessalex while it starts (the
// program's own Wine setting; every test that starts Tessalex holds the
// same lock, so none starts one meanwhile).
#include "TessalexTest.h"

#include "pointer/app/TessalyOption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tessalex;

namespace {

struct TopWindow
{
    HWND hwnd;
    std::wstring className;
    std::wstring title;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// Every top-level window of the process, shown or hidden; with ownOnly,
// those the system makes for any program (combo boxes' drop-down lists,
// the input method's window) are left out.
std::vector<TopWindow> WindowsOf(DWORD pid, bool ownOnly = false)
{
    struct Search
    {
        DWORD pid;
        bool ownOnly;
        std::vector<TopWindow> found;
    } search = {pid, ownOnly, {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->pid) {
                wchar_t cls[128] = {};
                ::GetClassNameW(hwnd, cls, 128);
                const bool system = wcscmp(cls, L"ComboLBox") == 0 || wcscmp(cls, L"IME") == 0;
                if (!system || !s->ownOnly)
                    s->found.push_back({hwnd, cls, TextOf(hwnd)});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring Describe(const std::vector<TopWindow>& windows)
{
    std::wstring text;
    for (const TopWindow& w : windows)
        text += L"[" + w.className + L" \"" + w.title + L"\"] ";
    return text;
}

// The shown message box of the process whose text is message.
HWND FindMessageBox(DWORD pid, const wchar_t* message)
{
    for (const TopWindow& w : WindowsOf(pid)) {
        if (w.className != L"#32770" || !::IsWindowVisible(w.hwnd))
            continue;
        for (HWND child = ::GetWindow(w.hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (TextOf(child) == message)
                return w.hwnd;
    }
    return nullptr;
}

// The hot keys the program registers from its options (those it would
// load in this prefix), tried from this process: a combination another
// process holds cannot be registered again.
std::vector<int> HotKeysTakenElsewhere()
{
    CTessalyOption option;
    option.Load(DataFolder().c_str());
    std::vector<int> taken;
    for (int id = HotKeySpotlight; id <= HotKeyLiveZoom; ++id) {
        const CHotKey* key = option.GetHotKey(id);
        if (!key || !key->m_nEnabled)
            continue;
        UINT modifiers = (key->m_nCtrl ? MOD_CONTROL : 0) | (key->m_nShift ? MOD_SHIFT : 0)
                       | (key->m_nAlt ? MOD_ALT : 0) | (key->m_nWin ? MOD_WIN : 0);
        const int probeId = 0xB000 + id;
        if (::RegisterHotKey(nullptr, probeId, modifiers, (UINT)key->m_nVirtualKey))
            ::UnregisterHotKey(nullptr, probeId);
        else if (::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED)
            taken.push_back(id);
    }
    return taken;
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every line of the program's logs in this prefix.
std::string ReadLogs()
{
    const std::wstring folder = DataFolder() + L"\\Log";
    std::string all;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\Tessaly_*.log").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return all;
    do
        all += ReadAll(folder + L"\\" + data.cFileName);
    while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return all;
}

void DeleteLogs()
{
    const std::wstring folder = DataFolder() + L"\\Log";
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\Tessaly_*.log").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
        ::DeleteFileW((folder + L"\\" + data.cFileName).c_str());
    while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

// Tessalex started while this lives gets no dinput8.dll from Wine.
class NoDirectInputForTessalex
{
public:
    NoDirectInputForTessalex()
    {
        m_set = ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"dinput8", REG_SZ, L"", sizeof(wchar_t)) == ERROR_SUCCESS;
    }
    ~NoDirectInputForTessalex() { Lift(); }
    bool IsSet() const { return m_set; }
    void Lift()
    {
        if (m_set)
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"dinput8");
        m_set = false;
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Wine\\AppDefaults\\Tessalex.exe\\DllOverrides";
    bool m_set = false;
};

const char kWatcherLine[] = "[Call Fail]CTessalyMain::OnInitDialog=the input watcher cannot start; no effect runs";

class WatcherFailure : public TessalexTest
{
};

} // namespace

TEST_F(WatcherFailure, WithoutDirectInputOnlyTheSettingsWindowIsMadeAndTheReasonIsSaidAndLogged)
{
    const struct
    {
        const char* name;
        bool watcherStarts;
    } cases[] = {
        {"an ordinary start", true},
        {"no DirectInput", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteLogs();
        std::unique_ptr<NoDirectInputForTessalex> noDirectInput;
        if (!c.watcherStarts) {
            noDirectInput.reset(new NoDirectInputForTessalex);
            ASSERT_TRUE(noDirectInput->IsSet());
        }
        HANDLE process = Start(L"");
        ASSERT_NE(nullptr, process);
        const DWORD pid = ::GetProcessId(process);
        if (!c.watcherStarts) {
            // The box is up while the window's start waits for it; nothing
            // of the effects exists yet, and the reason is already logged.
            HWND box = nullptr;
            ASSERT_TRUE(PumpUntil(20000, [&] { return (box = FindMessageBox(pid, L"Fatal Error Occur!")) != nullptr; }))
                << "no error box; windows: " << ::testing::PrintToString(Describe(WindowsOf(pid)));
            EXPECT_EQ(L"", TextOf(box)) << "the box has an empty caption";
            EXPECT_NE(std::string::npos, ReadLogs().find(kWatcherLine));
            noDirectInput->Lift();
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        HWND window = FindInstance(20000);
        ASSERT_NE(nullptr, window) << "the program does not run on";
        EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(process, 0));
        // The start is complete once the hot keys are in (the last step of
        // an ordinary start) or, without a watcher, once the box is gone.
        if (c.watcherStarts) {
            EXPECT_TRUE(PumpUntil(10000, [&] { return !HotKeysTakenElsewhere().empty(); }));
        } else {
            EXPECT_TRUE(PumpUntil(10000, [&] { return !FindMessageBox(pid, L"Fatal Error Occur!"); }));
        }

        // The settings window's own pop-ups (a page's picker) belong to it;
        // effects and the pane stand alone.
        std::vector<TopWindow> standAlone;
        for (const TopWindow& w : WindowsOf(pid, true))
            if (w.hwnd != window && ::GetWindow(w.hwnd, GW_OWNER) != window)
                standAlone.push_back(w);
        const std::vector<int> taken = HotKeysTakenElsewhere();
        if (c.watcherStarts) {
            EXPECT_FALSE(standAlone.empty());
            EXPECT_FALSE(taken.empty());
            EXPECT_EQ(std::string::npos, ReadLogs().find(kWatcherLine));
        } else {
            EXPECT_TRUE(standAlone.empty()) << Describe(standAlone).c_str();
            EXPECT_TRUE(taken.empty()) << "hot key " << taken.front() << " is registered";
        }
        EXPECT_EQ(0, RunTessalex(L"/u"));
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000)) << "the program does not end";
        ::CloseHandle(process);
    }
}
