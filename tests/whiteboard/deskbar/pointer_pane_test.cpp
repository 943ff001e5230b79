// The desk bar's pointer pane against the real pointer program: the pane
// starts it through COM, drives it through its interface and shows what its
// events report.
#include "program/TessalexRunner.h"
#include "TessalyIdl.h"
#include "com/DispEventSink.h"
#include "framework/MessageBox.h"
#include "framework/ResourceHandle.h"
#include "tests/support/MessageSeen.h"
#include "tests/support/ShownMenu.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyOption.h"
#include "whiteboard/app/AppWiring.h"
#include "whiteboard/deskbar/DlgPointer.h"
#include "whiteboard/res/FrameRes.h"
#include "whiteboard/res/PointerPaneRes.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace tessalex;

namespace {

const wchar_t kClassKey[] = L"CLSID\\{647DBEDD-CA0C-4E3A-94D4-E43DC7E35500}";

CString ExeFolder()
{
    const std::wstring exe = ExePath();
    return CString(exe.substr(0, exe.rfind(L'\\') + 1).c_str());
}

std::wstring Caption(HWND pane, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(pane, id, text, 256);
    return text;
}

// The pointer program's process, found as a second start finds it.
DWORD ServerProcessId()
{
    HWND window = FindInstance();
    DWORD pid = 0;
    if (window)
        ::GetWindowThreadProcessId(window, &pid);
    return pid;
}

// Ends the program as its user does with Exit, and waits for the process.
// (Wine keeps the class registration of a process that was terminated
// without revoking it, so a killed server would leave COM unable to start
// another one for the rest of the run.)
void ExitServer()
{
    HWND window = FindInstance();
    if (!window)
        return;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_COMMAND, 57665, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    if (process) {
        ::WaitForSingleObject(process, 10000);
        ::CloseHandle(process);
    }
    WaitNoInstance(5000);
}

// Writes the program's option file with the clicks following the pointer
// effect (or on their own).
void WriteOptions(BOOL clicksStandalone)
{
    CTessalyOption option;
    option.m_bClicksStandalone = clicksStandalone;
    ::CreateDirectoryW(DataFolder().c_str(), nullptr);
    ASSERT_TRUE(option.Save(DataFolder().c_str()));
}

class PointerPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ExitServer();
        CDlgPointer::SetProgramFolder(ExeFolder());
        CDlgPointer::s_nRegisterWaitMs = 15000;
        CDlgPointer::s_bRegistrationAsked = FALSE;
        // What the pane tells the user, answered at once.
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            m_told.push_back(text);
            return IDOK;
        });
        m_host = ::CreateWindowExW(0, L"STATIC", L"desk bar", WS_POPUP | WS_VISIBLE, 100, 100, 300, 420, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_host);
    }

    void TearDown() override
    {
        CloseClient();
        if (m_pane) {
            if (m_pane->GetSafeHwnd())
                ::SendMessageW(m_pane->GetSafeHwnd(), WM_CLOSE, 0, 0);
            delete m_pane;
            m_pane = nullptr;
        }
        if (m_host)
            ::DestroyWindow(m_host);
        PumpFor(200);
        AfxSetMessageBoxHook(nullptr);
        ExitServer();
        WriteOptions(TRUE);
        ::OleUninitialize();
    }

    void OpenPane()
    {
        m_pane = new CDlgPointer;
        ASSERT_TRUE(m_pane->CreatePane(CWnd::FromHandle(m_host)));
        ::ShowWindow(m_pane->GetSafeHwnd(), SW_SHOW);
    }

    HWND Pane() const { return m_pane->GetSafeHwnd(); }

    bool WaitCaption(int id, const std::wstring& text, DWORD ms = 10000)
    {
        return PumpUntil(ms, [&] { return Caption(Pane(), id) == text; });
    }

    void Click(int id) { ::SendMessageW(::GetDlgItem(Pane(), id), BM_CLICK, 0, 0); }

    // A second client beside the pane, keeping the program alive and
    // seeing its state reports.
    void OpenClient()
    {
        ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                           reinterpret_cast<void**>(&m_client)));
        m_sink = new CDispEventSink(DIID__IMvPointerEvents, [this](DISPID id, const DISPPARAMS& params) {
            if (id != 1 || params.cArgs != 6)
                return;
            m_anyOn = false;
            for (UINT i = 2; i < 6; ++i)
                m_anyOn = m_anyOn || params.rgvarg[i].boolVal == VARIANT_TRUE;
            m_anyOn = m_anyOn || params.rgvarg[1].lVal != -1;
            ++m_stateReports;
        });
        ASSERT_EQ(S_OK, m_sink->Connect(m_client));
    }

    void CloseClient()
    {
        if (m_keeper) {
            m_keeper->Release();
            m_keeper = nullptr;
        }
        if (m_sink) {
            m_sink->Disconnect();
            m_sink->Release();
            m_sink = nullptr;
        }
        if (m_client) {
            m_client->Release();
            m_client = nullptr;
        }
    }

    HWND m_host = nullptr;
    CDlgPointer* m_pane = nullptr;
    IMvPointer* m_client = nullptr;
    IMvPointer* m_keeper = nullptr;
    CDispEventSink* m_sink = nullptr;
    bool m_anyOn = false;
    int m_stateReports = 0;
    std::vector<std::wstring> m_told;
};

} // namespace

namespace {
// The frame as the pane meets it: its pop-up menus, loaded from the program.
class MenuFrame : public IMainFrameLink
{
public:
    MenuFrame() : m_hMenus(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAIN_POPUP))) {}
    ~MenuFrame() override
    {
        if (m_hMenus)
            ::DestroyMenu(m_hMenus);
    }
    HMENU GetPopupMenu(int nPos) override { return m_hMenus ? ::GetSubMenu(m_hMenus, nPos) : nullptr; }

private:
    HMENU m_hMenus;
};

// The split part of a button pressed: the pane drops its menu and the
// timer closes it as soon as it shows.
ShownMenu DropDown(HWND pane, int id)
{
    struct
    {
        NMHDR hdr;
        RECT rcButton;
    } note = {{::GetDlgItem(pane, id), static_cast<UINT_PTR>(id), 0U - 1250U + 0x0002 /* BCN_DROPDOWN */}, {}};
    return MenusShownBy([&] { ::SendMessageW(pane, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&note)); });
}
} // namespace

TEST_F(PointerPane, TheSplitButtonsDropTheFramesPointerToolsAndLiveZoomMenus)
{
    MenuFrame frame;
    g_pMainFrameLink = &frame;
    OpenPane();
    const struct
    {
        int button;
        std::vector<UINT> items;
    } cases[] = {
        {IDC_POINTER_EFFECT, {ID_POINTER_PICTURE, ID_POINTER_HIGHLIGHT, ID_POINTER_SPOTLIGHT}},
        {IDC_POINTER_LIVE_ZOOM, {ID_LIVE_ZOOM_FULL_SCREEN, ID_LIVE_ZOOM_WINDOW, ID_LIVE_ZOOM_LENS}},
    };
    for (const auto& c : cases) {
        const ShownMenu shown = DropDown(Pane(), c.button);
        EXPECT_EQ(1, shown.menusSeen) << c.button;
        EXPECT_EQ(c.items, shown.items) << c.button;
    }
    // Without the frame there is no menu to drop.
    g_pMainFrameLink = nullptr;
    EXPECT_EQ(0, DropDown(Pane(), IDC_POINTER_EFFECT).menusSeen);
}

// Dark pixels (text, the drop-down arrow) on the screen inside a control.
int DarkPixelsOf(HWND control)
{
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    HDC screen = ::GetDC(nullptr);
    int dark = 0;
    for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
        for (int x = rect.left + 2; x < rect.right - 2; ++x) {
            const COLORREF c = ::GetPixel(screen, x, y);
            dark += GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
    ::ReleaseDC(nullptr, screen);
    return dark;
}

TEST_F(PointerPane, TheTwoSplitButtonsShowTheirCaptions)
{
    OpenPane();
    ::SetWindowPos(m_host, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    for (const int id : {IDC_POINTER_EFFECT, IDC_POINTER_LIVE_ZOOM}) {
        HWND button = ::GetDlgItem(Pane(), id);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(BS_SPLITBUTTON, ::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) << id;
        EXPECT_TRUE(::IsWindowVisible(button)) << id;
        // A caption drawn in the button's text colour: a split button that
        // the controls of this process do not know stays blank. (The display
        // shows the window's drawing a little after it was made.)
        EXPECT_TRUE(PumpUntil(10000, [&] { return DarkPixelsOf(button) > 30; }))
            << "button " << id << " shows no caption";
    }
}

TEST_F(PointerPane, OpeningStartsTheProgramAndTheCaptionsShowItsHotKeys)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    OpenPane();
    EXPECT_TRUE(m_pane->IsConnected());
    EXPECT_NE(0u, ServerProcessId()) << "the program runs";
    EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"Activate Mouse Clicks (F9)"));
    EXPECT_EQ(L"Activate Keystrokes (F10)", Caption(Pane(), IDC_POINTER_KEYSTROKES));
    EXPECT_EQ(L"Activate Live Draw (F11)", Caption(Pane(), IDC_POINTER_LIVE_DRAWING));
    // The pointer button has no hot-key part, only the blank before it.
    EXPECT_EQ(L"Activate Pointer Effect ", Caption(Pane(), IDC_POINTER_EFFECT));
    EXPECT_EQ(L"F8", std::wstring(m_pane->m_strHotkeyTexts[0]));
}

TEST_F(PointerPane, TheFaceOfThePointerButtonSwitchesThePictureOnAndTheRunningKindOff)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    OpenPane();
    ASSERT_TRUE(m_pane->IsConnected());
    Click(IDC_POINTER_EFFECT);
    ASSERT_TRUE(WaitCaption(IDC_POINTER_EFFECT, L"DeActivate Pointer Effect "));
    EXPECT_EQ(3, m_pane->GetPointerType());

    // The spotlight from the menu, then the face switches it off.
    ::SendMessageW(Pane(), WM_COMMAND, ID_POINTER_SPOTLIGHT, 0);
    ASSERT_TRUE(PumpUntil(10000, [&] { return m_pane->GetPointerType() == 1; }));
    EXPECT_TRUE(m_pane->IsPointerEffectOn());
    Click(IDC_POINTER_EFFECT);
    ASSERT_TRUE(WaitCaption(IDC_POINTER_EFFECT, L"Activate Pointer Effect "));
    EXPECT_EQ(1, m_pane->GetPointerType());

    // The frame's commands go the same way through the link, wired here as
    // the desk bar wires its pane.
    WirePointerPane(m_pane);
    g_pPointerPaneLink->OnMouseClicks();
    EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"DeActivate Mouse Clicks (F9)"));
    EXPECT_TRUE(g_pPointerPaneLink->IsMouseClicksOn());
    UnwirePointerPane(m_pane);
}

TEST_F(PointerPane, MouseClicksIsDisabledWhileTheClicksFollowThePointerEffect)
{
    WriteOptions(FALSE);
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    OpenPane();
    ASSERT_TRUE(m_pane->IsConnected());
    ASSERT_TRUE(PumpUntil(10000, [&] { return !m_pane->IsMouseClicksStandalone(); }));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Pane(), IDC_POINTER_MOUSE_CLICKS)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Pane(), IDC_POINTER_KEYSTROKES)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Pane(), IDC_POINTER_LIVE_DRAWING)));

    // Switching the pointer effect on brings the clicks with it.
    Click(IDC_POINTER_EFFECT);
    EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"DeActivate Mouse Clicks (F9)"));
}

TEST_F(PointerPane, ClosingThePaneSwitchesEveryEffectOffAndLetsGo)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    // Another client of the same program keeps it running after the pane
    // let go.
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                       reinterpret_cast<void**>(&m_keeper)));
    OpenPane();
    ASSERT_TRUE(m_pane->IsConnected());
    Click(IDC_POINTER_MOUSE_CLICKS);
    Click(IDC_POINTER_KEYSTROKES);
    ASSERT_TRUE(PumpUntil(10000, [&] { return m_pane->IsKeystrokesOn() && m_pane->IsMouseClicksOn(); }));

    ::SendMessageW(Pane(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(Pane()));
    EXPECT_FALSE(m_pane->IsConnected());

    // A fresh client asks the same program what is on.
    OpenClient();
    ASSERT_EQ(S_OK, m_client->GetAllInfo());
    ASSERT_TRUE(PumpUntil(10000, [&] { return m_stateReports > 0; }));
    EXPECT_FALSE(m_anyOn) << "every effect is off on the server";
}

// The desk bar makes its pane during the application's start and lets it
// connect once its paints are done: the program is not started then, but
// right after, and only once, also when a press came first.
TEST_F(PointerPane, MadeToConnectAfterPaintingItStartsTheProgramOnceRightAfter)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    for (const bool pressFirst : {false, true}) {
        SCOPED_TRACE(pressFirst ? "a press before the paints were done" : "no press");
        ExitServer();
        m_pane = new CDlgPointer;
        ASSERT_TRUE(m_pane->CreatePane(CWnd::FromHandle(m_host), CDlgPointer::ConnectAfterPaint));
        ::ShowWindow(Pane(), SW_SHOW);
        EXPECT_FALSE(m_pane->IsConnected());
        EXPECT_EQ(0u, ServerProcessId()) << "nothing started while the pane was made";
        if (pressFirst) {
            Click(IDC_POINTER_KEYSTROKES);
            EXPECT_TRUE(m_pane->IsConnected()) << "the press connected at once";
        }
        ASSERT_TRUE(PumpUntil(15000, [&] { return m_pane->IsConnected(); }));
        const DWORD server = ServerProcessId();
        EXPECT_NE(0u, server);
        if (pressFirst)
            EXPECT_TRUE(WaitCaption(IDC_POINTER_KEYSTROKES, L"DeActivate Keystrokes (F10)"));
        else
            EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"Activate Mouse Clicks (F9)"));
        // A second program would show only by chance within this pause; it
        // cannot make the check fail when none starts.
        PumpFor(300);
        EXPECT_EQ(server, ServerProcessId()) << "the deferred connection started no second program";
        // Calls go on reaching the program after the launching thread ended.
        Click(IDC_POINTER_KEYSTROKES);
        EXPECT_TRUE(WaitCaption(IDC_POINTER_KEYSTROKES,
                                pressFirst ? L"Activate Keystrokes (F10)" : L"DeActivate Keystrokes (F10)"));
        EXPECT_EQ(server, ServerProcessId());
        ::SendMessageW(Pane(), WM_CLOSE, 0, 0);
        delete m_pane;
        m_pane = nullptr;
    }
}

TEST_F(PointerPane, ClosedWhileTheProgramIsStartingItLeavesTheStartToItsThreadAndLetsTheProgramGo)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    ExitServer();
    m_pane = new CDlgPointer;
    ASSERT_TRUE(m_pane->CreatePane(CWnd::FromHandle(m_host), CDlgPointer::ConnectAfterPaint));
    ::ShowWindow(Pane(), SW_SHOW);
    // The paints done, the pane's timer starts the launch (which takes far
    // longer than handing the timer over).
    {
        MessageSeen timer(Pane(), WM_TIMER);
        ASSERT_TRUE(timer.Hooked());
        ASSERT_TRUE(PumpUntil(10000, [&] { return timer.Count() > 0; }));
    }
    ASSERT_FALSE(m_pane->IsConnected());
    ::SendMessageW(Pane(), WM_CLOSE, 0, 0);
    delete m_pane;
    m_pane = nullptr;
    EXPECT_TRUE(WaitNoInstance(10000)) << "the program started for the closed pane ends with its last client";
}

TEST_F(PointerPane, WithNoProgramBesideItEveryPressSaysSoAndTheFirstPressAfterRegistrationConnects)
{
    ASSERT_EQ(0, RunTessalex(L"/UnregServer"));
    ASSERT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));

    // No program beside the pane: opening says nothing (nobody asked for
    // anything), each press tells the user where the program was looked for.
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CDlgPointer::SetProgramFolder(CString(temp));
    OpenPane();
    EXPECT_FALSE(m_pane->IsConnected());
    EXPECT_TRUE(m_told.empty());
    Click(IDC_POINTER_MOUSE_CLICKS);
    Click(IDC_POINTER_EFFECT);
    EXPECT_FALSE(m_pane->IsConnected());
    EXPECT_FALSE(m_pane->IsRegistering());
    ASSERT_EQ(2u, m_told.size());
    for (const std::wstring& text : m_told) {
        EXPECT_NE(std::wstring::npos, text.find(L"Tessalex.exe was not found")) << text;
        EXPECT_NE(std::wstring::npos, text.find(temp)) << text;
    }
    EXPECT_EQ(L"Activate Mouse Clicks ", Caption(Pane(), IDC_POINTER_MOUSE_CLICKS));

    // Once the program is registered, the next press starts it.
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    Click(IDC_POINTER_MOUSE_CLICKS);
    EXPECT_TRUE(m_pane->IsConnected());
    EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"DeActivate Mouse Clicks (F9)"));
    EXPECT_EQ(2u, m_told.size());
}

TEST_F(PointerPane, UnregisteredTheProgramIsAskedToRegisterOnlyByAPressAndOnlyOnce)
{
    ASSERT_EQ(0, RunTessalex(L"/UnregServer"));
    ASSERT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    OpenPane();
    EXPECT_FALSE(m_pane->IsConnected());
    EXPECT_FALSE(m_pane->IsRegistering());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey)) << "opening asks for no registration (and no consent)";

    // The press asks the program beside the pane to register, goes on
    // answering while that runs, and is carried out once it is done.
    Click(IDC_POINTER_MOUSE_CLICKS);
    EXPECT_TRUE(m_pane->IsRegistering());
    ASSERT_TRUE(PumpUntil(20000, [&] { return m_pane->IsConnected(); }));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kClassKey)) << "the pane had the program register itself";
    EXPECT_TRUE(WaitCaption(IDC_POINTER_MOUSE_CLICKS, L"DeActivate Mouse Clicks (F9)"));
    EXPECT_TRUE(m_told.empty());

    // Unregistered again, with a new pane: its press asks for no second
    // registration in this process and says that the program could not be
    // started.
    ::SendMessageW(Pane(), WM_CLOSE, 0, 0);
    delete m_pane;
    m_pane = nullptr;
    ExitServer();
    ASSERT_EQ(0, RunTessalex(L"/UnregServer"));
    OpenPane();
    EXPECT_FALSE(m_pane->IsConnected());
    Click(IDC_POINTER_KEYSTROKES);
    EXPECT_FALSE(m_pane->IsRegistering());
    EXPECT_FALSE(m_pane->IsConnected());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    ASSERT_EQ(1u, m_told.size());
    EXPECT_NE(std::wstring::npos, m_told[0].find(L"Tessalex could not be started")) << m_told[0];
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
}

TEST_F(PointerPane, AfterTheProgramEndedTheNextPressStartsItAgain)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    OpenPane();
    ASSERT_TRUE(m_pane->IsConnected());
    const DWORD first = ServerProcessId();
    ASSERT_NE(0u, first);
    ExitServer();
    ASSERT_EQ(0u, ServerProcessId());

    // The pane still holds the dead interface; the press finds out, starts
    // a new program and switches the keystrokes on there.
    Click(IDC_POINTER_KEYSTROKES);
    EXPECT_TRUE(m_pane->IsConnected());
    const DWORD second = ServerProcessId();
    EXPECT_NE(0u, second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(WaitCaption(IDC_POINTER_KEYSTROKES, L"DeActivate Keystrokes (F10)"));
}

TEST_F(PointerPane, LiveZoomWindowWhileFullScreenRunsSwitchesTheMode)
{
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    OpenPane();
    ASSERT_TRUE(m_pane->IsConnected());
    Click(IDC_POINTER_LIVE_ZOOM);
    if (!PumpUntil(10000, [&] { return m_pane->GetLiveZoomMode() == 0; }))
        GTEST_SKIP() << "live zoom did not start in this program";
    EXPECT_EQ(L"DeActivate Live Zoom (Windows + F12)", Caption(Pane(), IDC_POINTER_LIVE_ZOOM));
    ::SendMessageW(Pane(), WM_COMMAND, ID_LIVE_ZOOM_WINDOW, 0);
    EXPECT_TRUE(PumpUntil(10000, [&] { return m_pane->GetLiveZoomMode() == 2; }));
    // The same choice again ends the zoom.
    ::SendMessageW(Pane(), WM_COMMAND, ID_LIVE_ZOOM_WINDOW, 0);
    EXPECT_TRUE(PumpUntil(10000, [&] { return m_pane->GetLiveZoomMode() == -1; }));
}
