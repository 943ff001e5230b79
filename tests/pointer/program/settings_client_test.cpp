// What a client's calls do to the program's own windows: the settings pages
// show options a client set, the advanced live-draw dialog a client opens,
// and the live-zoom tool bar following a zoom the client switches.
#include "ServerClient.h"
#include "TessalexRunner.h"
#include "TessalyIdl.h"
#include "pointer/res/SettingsRes.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace tessalex;

namespace {

struct ChildSearch
{
    int id;
    const wchar_t* textStart; // null: any text
    HWND found;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

// A control of the settings window (any page) by its id, and by how its
// text begins where pages share an id.
HWND FindControl(HWND window, int id, const wchar_t* textStart = nullptr)
{
    ChildSearch search = {id, textStart, nullptr};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM lp) -> BOOL {
            ChildSearch* s = reinterpret_cast<ChildSearch*>(lp);
            if (::GetDlgCtrlID(child) != s->id)
                return TRUE;
            if (s->textStart && TextOf(child).rfind(s->textStart, 0) != 0)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct TopSearch
{
    DWORD pid;
    const wchar_t* title; // null: a captionless dialog
    HWND found;
};

// A shown dialog of the program by its title, or the captionless one.
HWND FindProgramDialog(DWORD pid, const wchar_t* title)
{
    TopSearch search = {pid, title, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            TopSearch* s = reinterpret_cast<TopSearch*>(lp);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            wchar_t cls[16] = {};
            ::GetClassNameW(hwnd, cls, 16);
            if (pid != s->pid || !::IsWindowVisible(hwnd) || wcscmp(cls, L"#32770") != 0)
                return TRUE;
            const bool captioned = (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
            if (s->title ? TextOf(hwnd) != s->title : captioned)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class ClientWindows : public ServerClient
{
protected:
    void SetUp() override
    {
        ServerClient::SetUp();
        if (HasFatalFailure())
            return;
        m_window = FindInstance(5000);
        ASSERT_NE(nullptr, m_window);
        ::GetWindowThreadProcessId(m_window, &m_pid);
    }

    void TearDown() override
    {
        if (m_pointer)
            m_pointer->DeActivateAll();
        ServerClient::TearDown();
    }

    HWND m_window = nullptr;
    DWORD m_pid = 0;
};

} // namespace

TEST_F(ClientWindows, OptionsAClientSetsShowOnTheOpenSettingsPages)
{
    ASSERT_EQ(S_OK, m_pointer->OpenSettings());
    int level = 0;
    char drawWithZoom = 0;
    tHotkey unchanged = {}; // no valid flag: the keys stay
    tHotkey zoomKey = {}, clearKey = {}, drawKey = {};
    ASSERT_EQ(S_OK, m_pointer->GetOptLiveZoom(&level, &drawWithZoom, &zoomKey));
    LONG colour = 0;
    int pen = 0, opacity = 0;
    ASSERT_EQ(S_OK, m_pointer->GetOptLiveDraw(&colour, &pen, &opacity, &clearKey, &drawKey));

    HWND zoomLevel = FindControl(m_window, IDC_ZOOM_LEVEL);
    HWND penSize = FindControl(m_window, IDC_DRAW_PEN_SLIDER);
    ASSERT_NE(nullptr, zoomLevel);
    ASSERT_NE(nullptr, penSize);
    // Values within their ranges, so no clamp is what changes the page.
    const struct
    {
        int zoom;
        int pen;
    } steps[] = {{350, 17}, {level, pen}};
    for (const auto& step : steps) {
        ASSERT_EQ(S_OK, m_pointer->SetOptLiveZoom(step.zoom, drawWithZoom, &unchanged));
        EXPECT_EQ(step.zoom, ::SendMessageW(zoomLevel, TBM_GETPOS, 0, 0));
        ASSERT_EQ(S_OK, m_pointer->SetOptLiveDraw(colour, step.pen, opacity, &unchanged, &unchanged));
        EXPECT_EQ(step.pen, ::SendMessageW(penSize, TBM_GETPOS, 0, 0));
    }
    ::SendMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST_F(ClientWindows, LiveDrawAdvancedShowsTheDialogAndThePageNamesTheChosenKeys)
{
    ASSERT_EQ(S_OK, m_pointer->OpenSettings());
    // The freehand row's first key, by its place in the list: Alt, then back
    // to the default Ctrl.
    const struct
    {
        int item;
        const wchar_t* shown;
    } choices[] = {{3, L"<Alt> key and then move"}, {1, L"<Ctrl> key and then move"}};
    for (const auto& choice : choices) {
        // The call is modal: it returns once the dialog is closed, so another
        // thread of this process makes it.
        std::atomic<bool> returned(false);
        std::atomic<long> result(E_FAIL);
        std::thread caller([&] {
            if (SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
                IMvPointer* other = nullptr;
                if (SUCCEEDED(::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                                 reinterpret_cast<void**>(&other)))) {
                    result = other->LiveDrawAdvanced();
                    other->Release();
                }
                ::CoUninitialize();
            }
            returned = true;
        });
        HWND dialog = nullptr;
        EXPECT_TRUE(PumpUntil(10000, [&] {
            return returned || (dialog = FindProgramDialog(m_pid, L"Advanced Live Draw Options")) != nullptr;
        }));
        if (dialog) {
            ::SendDlgItemMessageW(dialog, IDC_ADV_FREEHAND1, CB_SETCURSEL, choice.item, 0);
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }
        EXPECT_TRUE(PumpUntil(10000, [&] { return returned.load(); }));
        caller.join();
        ASSERT_NE(nullptr, dialog) << "no dialog showed";
        EXPECT_EQ(S_OK, result.load());
        HWND tips = FindControl(m_window, IDC_PAGE_TIPS, L"Tips: Hold down");
        ASSERT_NE(nullptr, tips);
        EXPECT_NE(std::wstring::npos, TextOf(tips).find(choice.shown)) << TextOf(tips).c_str();
    }
    ::SendMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST_F(ClientWindows, TheLiveZoomToolBarFollowsAZoomSwitchedFromOutside)
{
    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(0, -1));
    // Full-screen zoom brings the small pane; a click on it swaps in the bar.
    HWND pane = nullptr;
    ASSERT_TRUE(PumpUntil(5000, [&] { return (pane = FindProgramDialog(m_pid, nullptr)) != nullptr; }))
        << "live zoom did not start";
    ::SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND bar = nullptr;
    ASSERT_TRUE(PumpUntil(5000, [&] { return (bar = FindProgramDialog(m_pid, L"Live Zoom")) != nullptr; }));
    HWND zoomOut = ::GetDlgItem(bar, ID_LZ_ZOOM_OUT);
    ASSERT_NE(nullptr, zoomOut);

    // Each switch from the client shows on the open bar by itself.
    const bool zoomOutEnabled[] = {true, false, true, false};
    for (size_t i = 0; i < sizeof zoomOutEnabled / sizeof zoomOutEnabled[0]; ++i) {
        if (i > 0) {
            ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(0, -1));
        }
        EXPECT_TRUE(PumpUntil(5000, [&] { return (::IsWindowEnabled(zoomOut) != FALSE) == zoomOutEnabled[i]; }))
            << "step " << i << ": Zoom Out should be " << (zoomOutEnabled[i] ? "enabled" : "grey");
    }
}
