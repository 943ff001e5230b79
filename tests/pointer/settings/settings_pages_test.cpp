// The settings pages inside the real main window: every control writes its
// option at once and the main window applies it; sliders with their edits,
// colour wells, Activate, activation mode, hot-key capture from real key
// input, the keystroke filter and the live-draw key dialog.
#include "RecordingMain.h"
#include "ScratchFolder.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/res/TessalyRes.h"
#include "pointer/settings/PagePointer.h"
#include "tests/engine/controls/ScratchLanguage.h"
#include "tests/support/InputWait.h"

#include "PointerTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using pointertest::PumpFor;
using pointertest::PumpUntil;

// The page window of a template among the main window's children.
struct PageFinder
{
    HWND found = nullptr;
    int controlId;
};

class SettingsPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An earlier main window's end left its quit message behind; a
        // modal loop would take it as its own end.
        DropQuitMessages();
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_strDataFolder = m_folder.Path(L"");
        services.m_option.SetDefaults();
        services.m_option.m_mapHiddenCombos.clear();
        // Two pointer pictures beside the program; the stored one is gone.
        m_savedProgramFolder = services.m_strProgramFolder;
        services.m_strProgramFolder = m_folder.Path(L"");
        ::CreateDirectoryW(m_folder.Path(L"model"), nullptr);
        ::CreateDirectoryW(m_folder.Path(L"model\\pointer"), nullptr);
        for (LPCWSTR name : {L"model\\pointer\\arrow-1.png", L"model\\pointer\\hand-4.png"}) {
            HANDLE file = ::CreateFileW(m_folder.Path(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(file);
        }
        services.m_option.m_strPointerImage = L"C:\\gone\\pointer.png";
        m_main = NewRecordingMain(m_effects, &m_log);
        g_pTessalyMain = m_main;
        m_app.m_pMainWnd = m_main;
        ASSERT_TRUE(m_main->CreateHidden());
    }

    void TearDown() override
    {
        CDialog::SetModalTestHook(nullptr);
        CTessalyOption::UnregisterHotKeys();
        if (m_main->GetSafeHwnd())
            m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        g_pTessalyMain = nullptr;
        delete m_main;
        AfxSetMessageBoxHook(nullptr);
        CCoreVantor::GetInstance().m_option.SetDefaults();
        CCoreVantor::GetInstance().m_strProgramFolder = m_savedProgramFolder;
    }

    CTessalyOption& Option() { return CCoreVantor::GetInstance().m_option; }

    // Shows the settings window with page index and returns the page.
    HWND ShowPage(int index)
    {
        m_main->ShowWindow(SW_SHOW);
        m_main->ShowPage(index);
        for (HWND child = ::GetWindow(m_main->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child) && ::GetDlgItem(child, IDC_PAGE_SEP_BOTTOM))
                return child;
        return nullptr;
    }

    static std::wstring Text(HWND page, int id)
    {
        wchar_t text[512] = {};
        ::GetDlgItemTextW(page, id, text, 512);
        return text;
    }

    // A slider moved and let go, as the trackbar reports it.
    static void ReleaseSlider(HWND page, int id, int position)
    {
        HWND slider = ::GetDlgItem(page, id);
        ::SendMessageW(slider, TBM_SETPOS, TRUE, position);
        NMHDR header = {slider, (UINT_PTR)id, (UINT)NM_RELEASEDCAPTURE};
        ::SendMessageW(page, WM_NOTIFY, id, (LPARAM)&header);
    }

    static void TypeInto(HWND page, int id, const wchar_t* text) { ::SetDlgItemTextW(page, id, text); }

    // Real key input into a control of the shown settings window.
    void PressKeys(HWND control, std::initializer_list<WORD> downs)
    {
        ::SetForegroundWindow(m_main->GetSafeHwnd());
        RECT rect;
        ::GetWindowRect(control, &rect);
        const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        ::SetCursorPos(x, y);
        ::SetFocus(control);
        // Keys reach the control once it has the focus and the pointer is
        // over the program's window.
        ASSERT_TRUE(PumpUntil(10000, [&] {
            POINT at;
            ::GetCursorPos(&at);
            return ::GetFocus() == control && at.x == x && at.y == y;
        }));
        std::vector<INPUT> inputs;
        for (WORD vk : downs) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            inputs.push_back(in);
        }
        for (auto it = downs.end(); it != downs.begin();) {
            --it;
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = *it;
            in.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(in);
        }
        ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
        // The first key is let go last.
        const WORD last = *downs.begin();
        EXPECT_TRUE(PumpUntil(10000, [last] { return KeyStateIs(last, false) && NoInputQueued(); }));
    }

    CWinApp m_app{L"TessalySettingsTest"};
    ScratchFolder m_folder;
    std::vector<EffectCall> m_log;
    std::vector<std::unique_ptr<RecordingEffect>> m_effects;
    CTessalyMain* m_main = nullptr;
    std::vector<CString> m_boxes;
    CString m_savedProgramFolder;
};

// Holds the keyboard state of this thread with the modifiers down, as a key
// message handled now would see it.
struct HeldModifiers
{
    explicit HeldModifiers(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        memcpy(state, m_saved, sizeof state);
        for (int vk : keys)
            state[vk] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldModifiers() { ::SetKeyboardState(m_saved); }
    BYTE m_saved[256];
};

} // namespace

TEST_F(SettingsPages, TheClickPageAppliesEachChangeAtOnce)
{
    HWND page = ShowPage(PageClicks);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(std::to_wstring(Option().m_nClickRadius), Text(page, IDC_CLICKS_RADIUS_EDIT));

    // The slider writes the option and the edit.
    m_log.clear();
    ReleaseSlider(page, IDC_CLICKS_RADIUS_SLIDER, 42);
    EXPECT_EQ(42, Option().m_nClickRadius);
    EXPECT_EQ(L"42", Text(page, IDC_CLICKS_RADIUS_EDIT));
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ("ApplyOptions", m_log.back().what);
    EXPECT_EQ(EffectClicks, m_log.back().effect);

    // The edit moves the slider; a value out of range is clamped by the
    // application and the page shows the clamped one.
    TypeInto(page, IDC_CLICKS_RADIUS_EDIT, L"200");
    EXPECT_EQ(100, Option().m_nClickRadius);
    EXPECT_EQ(L"100", Text(page, IDC_CLICKS_RADIUS_EDIT));
    EXPECT_EQ(100, ::SendDlgItemMessageW(page, IDC_CLICKS_RADIUS_SLIDER, TBM_GETPOS, 0, 0));

    // A duration of 0: the range message, stored all the same, raised to 1.
    m_boxes.clear();
    TypeInto(page, IDC_CLICKS_DURATION, L"0");
    EXPECT_EQ(1u, m_boxes.size());
    EXPECT_EQ(1, Option().m_nClickDuration);
    EXPECT_EQ(L"1", Text(page, IDC_CLICKS_DURATION));

    // Check boxes.
    const int expand = Option().m_bExpandClicks;
    ::SendDlgItemMessageW(page, IDC_CLICKS_EXPAND, BM_CLICK, 0, 0);
    EXPECT_NE(expand, Option().m_bExpandClicks);

    // Activate toggles the effect and its text follows.
    ::SendDlgItemMessageW(page, IDC_PAGE_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_TRUE(m_main->m_bClicksOn);
    EXPECT_EQ(L"Deactivate", Text(page, IDC_PAGE_ACTIVATE));
    ::SendDlgItemMessageW(page, IDC_PAGE_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_FALSE(m_main->m_bClicksOn);
    EXPECT_EQ(L"Activate", Text(page, IDC_PAGE_ACTIVATE));

    // The sound file typed by hand is stored when the edit loses the focus.
    TypeInto(page, IDC_CLICKS_SOUND_FILE, L"C:\\sounds\\tick.wav");
    EXPECT_EQ(L"", std::wstring(Option().m_strClickSound)) << "not while typing";
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_CLICKS_SOUND_FILE, EN_KILLFOCUS),
                   (LPARAM)::GetDlgItem(page, IDC_CLICKS_SOUND_FILE));
    EXPECT_EQ(L"C:\\sounds\\tick.wav", std::wstring(Option().m_strClickSound));
}

TEST_F(SettingsPages, TheColourWellTakesTheColourDialogsChoice)
{
    HWND page = ShowPage(PageClicks);
    ASSERT_NE(nullptr, page);
    Option().m_crLeftClick = RGB(200, 10, 10);
    // The system's colour dialog opens on black; its OK gives black.
    std::thread closer([] {
        for (int i = 0; i < 400; ++i) {
            HWND dialog = ::FindWindowW(L"#32770", L"Color");
            if (dialog) {
                ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            ::Sleep(50);
        }
    });
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_CLICKS_LEFT_COLOUR, STN_CLICKED),
                   (LPARAM)::GetDlgItem(page, IDC_CLICKS_LEFT_COLOUR));
    closer.join();
    EXPECT_EQ((int)RGB(0, 0, 0), Option().m_crLeftClick);
    EXPECT_EQ("ApplyOptions", m_log.back().what);

    // The well is a swatch drawn by itself, showing the chosen colour.
    HWND well = ::GetDlgItem(page, IDC_CLICKS_LEFT_COLOUR);
    EXPECT_EQ((LONG)SS_OWNERDRAW, ::GetWindowLongW(well, GWL_STYLE) & SS_TYPEMASK);
    RECT rect;
    ::GetWindowRect(well, &rect);
    const POINT middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    EXPECT_EQ(well, ::WindowFromPoint(middle)) << "the well must be on top to read its pixels";
    COLORREF shown = CLR_INVALID;
    PumpUntil(10000, [&] {
        HDC screen = ::GetDC(nullptr);
        shown = ::GetPixel(screen, middle.x, middle.y);
        ::ReleaseDC(nullptr, screen);
        return shown == RGB(0, 0, 0);
    });
    EXPECT_EQ(RGB(0, 0, 0), shown);
}

TEST_F(SettingsPages, ChoosingStandaloneWhileTheClicksFollowTheirPointerTurnsThemOff)
{
    HWND page = ShowPage(PageClicks);
    ASSERT_NE(nullptr, page);
    ::SendDlgItemMessageW(page, IDC_PAGE_WITH_POINTER, BM_CLICK, 0, 0);
    EXPECT_EQ(0, Option().m_bClicksStandalone);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_PAGE_HOTKEY)));
    m_main->TogglePointer(PointerSpotlight);
    ASSERT_TRUE(m_main->m_bClicksOn);

    ::SendDlgItemMessageW(page, IDC_PAGE_STANDALONE, BM_CLICK, 0, 0);
    EXPECT_EQ(1, Option().m_bClicksStandalone);
    EXPECT_FALSE(m_main->m_bClicksOn);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_PAGE_HOTKEY)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_PAGE_ACTIVATE)));

    // Standalone and on, the pointer off: back to the pointer turns it off.
    m_main->TogglePointer(PointerSpotlight);
    m_main->ToggleMouseClicks();
    ASSERT_TRUE(m_main->m_bClicksOn);
    ::SendDlgItemMessageW(page, IDC_PAGE_WITH_POINTER, BM_CLICK, 0, 0);
    EXPECT_EQ(0, Option().m_bClicksStandalone);
    EXPECT_FALSE(m_main->m_bClicksOn);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_PAGE_ACTIVATE)));
}

TEST_F(SettingsPages, HotKeyEditsCaptureRealKeysWithoutTypingThem)
{
    HWND page = ShowPage(PageKeystrokes);
    ASSERT_NE(nullptr, page);
    HWND edit = ::GetDlgItem(page, IDC_PAGE_HOTKEY);
    EXPECT_EQ(L"F10", Text(page, IDC_PAGE_HOTKEY));

    // Alt+K: captured, no character in the edit, registered at once.
    PressKeys(edit, {VK_MENU, 'K'});
    EXPECT_EQ(L"Alt + K", Text(page, IDC_PAGE_HOTKEY));
    const CHotKey* key = Option().GetHotKey(HotKeyKeystrokes);
    EXPECT_EQ(1, key->m_nAlt);
    EXPECT_EQ('K', key->m_nVirtualKey);
    EXPECT_EQ(1, key->m_nEnabled);
    if (::RegisterHotKey(nullptr, 0x5A5B, MOD_ALT, 'K')) {
        ::UnregisterHotKey(nullptr, 0x5A5B);
        ADD_FAILURE() << "Alt+K is not held by the main window";
    }

    // Shift alone changes nothing; Shift+F5 is taken.
    PressKeys(edit, {VK_SHIFT});
    EXPECT_EQ(L"Alt + K", Text(page, IDC_PAGE_HOTKEY));
    PressKeys(edit, {VK_SHIFT, VK_F5});
    EXPECT_EQ(L"Shift + F5", Text(page, IDC_PAGE_HOTKEY));

    // Backspace alone clears the key.
    PressKeys(edit, {VK_BACK});
    EXPECT_EQ(L"", Text(page, IDC_PAGE_HOTKEY));
    EXPECT_EQ(0, Option().GetHotKey(HotKeyKeystrokes)->m_nEnabled);
}

TEST_F(SettingsPages, TheKeystrokeFilterStoresItsCombinationsOnOkOnly)
{
    HWND page = ShowPage(PageKeystrokes);
    ASSERT_NE(nullptr, page);
    CHotKey ctrlK;
    ctrlK.Set(1, 0, 0, 1, 'K', 0, 0);

    auto addCtrlKTwice = [](CDialog* dialog, int button) {
        HWND hwnd = dialog->GetSafeHwnd();
        HWND capture = ::GetDlgItem(hwnd, IDC_FILTER_CAPTURE);
        for (int i = 0; i < 2; ++i) {
            {
                HeldModifiers held({VK_CONTROL});
                ::SendMessageW(capture, WM_KEYDOWN, 'K', 0);
            }
            ::SendMessageW(capture, WM_CHAR, 'k', 0);
            ::SendDlgItemMessageW(hwnd, IDC_FILTER_ADD, BM_CLICK, 0, 0);
        }
        // "+" without a held key adds nothing.
        ::SendDlgItemMessageW(hwnd, IDC_FILTER_ADD, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(hwnd, IDC_FILTER_OWN_KEYS, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(hwnd, IDC_FILTER_MODIFIERS, BM_CLICK, 0, 0);
        ::PostMessageW(hwnd, WM_COMMAND, button, 0);
    };

    CDialog::SetModalTestHook([&](CDialog* d) { addCtrlKTwice(d, IDCANCEL); });
    ::SendDlgItemMessageW(page, IDC_KEYS_FILTER, BM_CLICK, 0, 0);
    EXPECT_TRUE(Option().m_mapHiddenCombos.empty()) << "Cancel stores nothing";

    int listed = 0;
    CDialog::SetModalTestHook([&](CDialog* d) {
        addCtrlKTwice(d, IDOK);
        listed = (int)::SendDlgItemMessageW(d->GetSafeHwnd(), IDC_FILTER_LIST, LB_GETCOUNT, 0, 0);
    });
    m_log.clear();
    ::SendDlgItemMessageW(page, IDC_KEYS_FILTER, BM_CLICK, 0, 0);
    EXPECT_EQ(2, listed) << "the list takes a combination twice";
    ASSERT_EQ(1u, Option().m_mapHiddenCombos.size()) << "stored once";
    EXPECT_TRUE(Option().IsHiddenCombo(ctrlK)) << "the display leaves Ctrl+K out";
    EXPECT_EQ(0, Option().m_nKeystrokeHide & 1);
    EXPECT_EQ(1, Option().m_nKeystrokeFilter);
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(EffectKeystrokes, m_log.back().effect);

    // Reopened, the dialog lists it and Remove empties the list.
    int afterRemove = -1;
    int selection = 0;
    CDialog::SetModalTestHook([&](CDialog* d) {
        HWND hwnd = d->GetSafeHwnd();
        ::SendDlgItemMessageW(hwnd, IDC_FILTER_LIST, LB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageW(hwnd, IDC_FILTER_REMOVE, BM_CLICK, 0, 0);
        afterRemove = (int)::SendDlgItemMessageW(hwnd, IDC_FILTER_LIST, LB_GETCOUNT, 0, 0);
        selection = (int)::SendDlgItemMessageW(hwnd, IDC_FILTER_LIST, LB_GETCURSEL, 0, 0);
        ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    ::SendDlgItemMessageW(page, IDC_KEYS_FILTER, BM_CLICK, 0, 0);
    EXPECT_EQ(0, afterRemove);
    EXPECT_EQ(LB_ERR, selection);
    EXPECT_TRUE(Option().m_mapHiddenCombos.empty());
}

TEST_F(SettingsPages, TheLiveDrawKeysDialogAndTheTips)
{
    HWND page = ShowPage(PageLiveDraw);
    ASSERT_NE(nullptr, page);
    const std::wstring tips = Text(page, IDC_PAGE_TIPS);
    EXPECT_NE(std::wstring::npos, tips.find(L"<Ctrl> key and then move")) << std::string(tips.begin(), tips.end());
    EXPECT_NE(std::wstring::npos, tips.find(L"<Ctrl + Shift> key to draw arrow"));

    // Ctrl in both lists of the first row stores Ctrl alone; blank in both
    // of the second stores nothing.
    std::wstring opened;
    CDialog::SetModalTestHook([&](CDialog* d) {
        HWND hwnd = d->GetSafeHwnd();
        wchar_t text[32] = {};
        ::GetDlgItemTextW(hwnd, IDC_ADV_ARROW2, text, 32);
        opened = text;
        ::SendDlgItemMessageW(hwnd, IDC_ADV_FREEHAND1, CB_SETCURSEL, 1, 0);
        ::SendDlgItemMessageW(hwnd, IDC_ADV_FREEHAND2, CB_SETCURSEL, 1, 0);
        ::SendDlgItemMessageW(hwnd, IDC_ADV_LINE1, CB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageW(hwnd, IDC_ADV_LINE2, CB_SETCURSEL, 0, 0);
        ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    ::SendDlgItemMessageW(page, IDC_DRAW_ADVANCED, BM_CLICK, 0, 0);
    EXPECT_EQ(L"Shift", opened) << "the arrow row opens as Ctrl / Shift";
    EXPECT_EQ(1, Option().m_nDrawFreehandKeys);
    EXPECT_EQ(0, Option().m_nDrawLineKeys);
    EXPECT_NE(std::wstring::npos, Text(page, IDC_PAGE_TIPS).find(L"<> key to draw horizontal"));

    // A pen size of 0 is raised to 1 by the application.
    TypeInto(page, IDC_DRAW_PEN_EDIT, L"0");
    EXPECT_EQ(1, Option().m_nLiveDrawPenSize);
    EXPECT_EQ(L"1", Text(page, IDC_DRAW_PEN_EDIT));
}

// The tips' text of a language file is a format for the three key names; one
// that asks for a number and writes through "%n" is not used as one.
TEST_F(SettingsPages, TheLiveDrawTipsKeepTheBuiltInTextForATranslationThatDoesNotFit)
{
    ScratchLanguage language("", "917=Tipp: %d Tasten %n und <%s>\r\n");
    ASSERT_NE(0u, language.Language());
    HWND page = ShowPage(PageLiveDraw);
    ASSERT_NE(nullptr, page);
    const std::wstring tips = Text(page, IDC_PAGE_TIPS);
    EXPECT_EQ(0u, tips.find(L"Tips: Hold down the <Ctrl> key and then move")) << std::string(tips.begin(), tips.end());
    EXPECT_NE(std::wstring::npos, tips.find(L"<Ctrl + Shift> key to draw arrow"));
}

TEST_F(SettingsPages, TheLiveZoomPage)
{
    m_main->SetLiveZoomAvailable(TRUE);
    HWND page = ShowPage(PageLiveZoom);
    ASSERT_NE(nullptr, page);
    EXPECT_NE(std::wstring::npos, Text(page, IDC_PAGE_TIPS).find(L"holding the Ctrl down"));
    ReleaseSlider(page, IDC_ZOOM_LEVEL, 350);
    EXPECT_EQ(350, Option().m_nZoomLevel);
    EXPECT_EQ(L"350%", Text(page, IDC_ZOOM_LEVEL_TEXT));

    ::SendDlgItemMessageW(page, IDC_ZOOM_LENS, BM_CLICK, 0, 0);
    EXPECT_EQ(LiveZoomLens, Option().m_nZoomMode);
    ::SendDlgItemMessageW(page, IDC_ZOOM_INVERT, BM_CLICK, 0, 0);
    EXPECT_EQ(1, Option().m_bZoomInvert);
    ::SendDlgItemMessageW(page, IDC_PAGE_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    EXPECT_EQ(L"Deactivate", Text(page, IDC_PAGE_ACTIVATE));
    ::SendDlgItemMessageW(page, IDC_PAGE_ACTIVATE, BM_CLICK, 0, 0);

    // Where live zoom is unavailable every control but the labels is off.
    m_main->SetLiveZoomAvailable(FALSE);
    m_main->ShowPage(PageClicks);
    CTessalyMain* main = m_main;
    (void)main;
    m_main->RevertToDefaults();
    for (int id : {IDC_PAGE_HOTKEY, IDC_PAGE_ACTIVATE, IDC_ZOOM_FULL, IDC_ZOOM_LENS, IDC_ZOOM_WINDOW, IDC_ZOOM_INVERT,
                   IDC_ZOOM_DRAW, IDC_ZOOM_LEVEL})
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, id))) << id;
}

TEST_F(SettingsPages, ThePointerPageButtonsShapesAndPicture)
{
    HWND page = ShowPage(PagePointer);
    ASSERT_NE(nullptr, page);
    // The stored picture that is gone gave way to the folder's first.
    EXPECT_EQ(std::wstring(m_folder.Path(L"model\\pointer\\arrow-1.png")),
              std::wstring(Option().m_strPointerImage));
    EXPECT_EQ(L"F8", Text(page, IDC_PTR_PICTURE_HOTKEY));
    EXPECT_EQ(L"Ctrl + F8", Text(page, IDC_PTR_HIGHLIGHT_HOTKEY));
    EXPECT_EQ(L"Ctrl + Shift + F8", Text(page, IDC_PTR_SPOT_HOTKEY));

    // With the highlight running only its button reads Deactivate; the
    // spotlight's button switches over.
    ::SendDlgItemMessageW(page, IDC_PTR_HIGHLIGHT_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_EQ(PointerHighlight, m_main->m_nPointerType);
    EXPECT_EQ(L"Deactivate", Text(page, IDC_PTR_HIGHLIGHT_ACTIVATE));
    EXPECT_EQ(L"Activate", Text(page, IDC_PTR_SPOT_ACTIVATE));
    EXPECT_EQ(L"Activate", Text(page, IDC_PTR_PICTURE_ACTIVATE));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_PTR_AUTO_OFF))) << "only while the pointer is off";
    ::SendDlgItemMessageW(page, IDC_PTR_SPOT_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_EQ(PointerSpotlight, m_main->m_nPointerType);
    EXPECT_EQ(L"Deactivate", Text(page, IDC_PTR_SPOT_ACTIVATE));
    EXPECT_EQ(L"Activate", Text(page, IDC_PTR_HIGHLIGHT_ACTIVATE));
    ::SendDlgItemMessageW(page, IDC_PTR_SPOT_ACTIVATE, BM_CLICK, 0, 0);
    EXPECT_EQ(L"Activate", Text(page, IDC_PTR_SPOT_ACTIVATE));

    // A shape choice is stored as the item's value.
    ::SendDlgItemMessageW(page, IDC_PTR_SPOT_SHAPE, CB_SETCURSEL, 3, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_PTR_SPOT_SHAPE, CBN_SELCHANGE),
                   (LPARAM)::GetDlgItem(page, IDC_PTR_SPOT_SHAPE));
    EXPECT_EQ(3, Option().m_nSpotlightShape);
    EXPECT_EQ("ApplyOptions", m_log.back().what);
    EXPECT_EQ(EffectPointer, m_log.back().effect);
}

TEST_F(SettingsPages, ThePointerPictureIsChosenInAPickerOf48PixelCellsBelowThePreview)
{
    HWND page = ShowPage(PagePointer);
    ASSERT_NE(nullptr, page);
    CDlgPointer* pointerPage = dynamic_cast<CDlgPointer*>(CWnd::FromHandlePermanent(page));
    ASSERT_NE(nullptr, pointerPage);
    CPopupPointerPictureWnd& picker = pointerPage->GetPicker();
    CPointerPictureControl* pictures = picker.GetPictureControl();
    ASSERT_NE(nullptr, picker.GetSafeHwnd());
    EXPECT_FALSE(picker.IsWindowVisible()) << "hidden until the preview is clicked";
    // The two pictures of the folder, 48 pixels square, side by side.
    ASSERT_EQ(2, pictures->GetCellCount());
    const CRect first = pictures->GetCellAt(0).m_rect, second = pictures->GetCellAt(1).m_rect;
    EXPECT_EQ(CSize(48, 48), first.Size());
    EXPECT_EQ(CSize(48, 48), second.Size());
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.right, second.left);
    const std::wstring stored(Option().m_strPointerImage);
    const int other = pictures->GetPath(0).CompareNoCase(Option().m_strPointerImage) == 0 ? 1 : 0;
    const std::wstring otherPath(pictures->GetPath(other));
    EXPECT_NE(stored, otherPath);

    HWND preview = ::GetDlgItem(page, IDC_PTR_PREVIEW);
    RECT below = {};
    ::GetWindowRect(preview, &below);
    auto open = [&] {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_PTR_PREVIEW, STN_CLICKED), (LPARAM)preview);
        return picker.IsWindowVisible() != FALSE;
    };

    // Esc closes it and changes nothing.
    ASSERT_TRUE(open());
    CRect shown;
    picker.GetWindowRect(&shown);
    EXPECT_EQ(CPoint(below.left, below.bottom), shown.TopLeft());
    picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(PumpUntil(10000, [&] { return !picker.IsWindowVisible(); }));
    EXPECT_EQ(stored, std::wstring(Option().m_strPointerImage));

    // A click on the other cell chooses its picture for the pointer.
    ASSERT_TRUE(open());
    const CPoint centre = pictures->GetCellAt(other).m_rect.CenterPoint();
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(PumpUntil(10000, [&] { return std::wstring(Option().m_strPointerImage) == otherPath; }));
    EXPECT_FALSE(picker.IsWindowVisible());
    EXPECT_EQ("ApplyOptions", m_log.back().what);
    EXPECT_EQ(EffectPointer, m_log.back().effect);

    // The keys walk the grid; Enter chooses.
    ASSERT_TRUE(open());
    picker.SendMessage(WM_KEYDOWN, other == 1 ? VK_LEFT : VK_RIGHT, 1);
    picker.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(PumpUntil(10000, [&] { return std::wstring(Option().m_strPointerImage) == stored; }));
}

TEST_F(SettingsPages, TheZoomLevelAndModeActOnARunningZoomWithoutResettingItsLevel)
{
    m_main->SetLiveZoomAvailable(TRUE);
    HWND page = ShowPage(PageLiveZoom);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    m_log.clear();

    // The slider's level reaches the running zoom.
    ReleaseSlider(page, IDC_ZOOM_LEVEL, 450);
    bool applied = false;
    for (const auto& entry : m_log)
        applied = applied || (entry.effect == EffectLiveZoom && entry.what == "ApplyZoomLevel");
    EXPECT_TRUE(applied);

    // Another mode changes the running zoom's mode and leaves its level.
    m_log.clear();
    ::SendDlgItemMessageW(page, IDC_ZOOM_WINDOW, BM_CLICK, 0, 0);
    EXPECT_EQ(LiveZoomWindow, Option().m_nZoomMode);
    bool modeChanged = false, levelSet = false;
    for (const auto& entry : m_log) {
        modeChanged = modeChanged || (entry.effect == EffectLiveZoom && entry.what == "SetMode");
        levelSet = levelSet || (entry.effect == EffectLiveZoom && entry.what == "SetZoomLevel");
    }
    EXPECT_TRUE(modeChanged);
    EXPECT_FALSE(levelSet) << "choosing a mode reset the zoom's level";
    m_main->DeActivateAll();
}

TEST_F(SettingsPages, TheAdvancedPointerDialogStoresOnOkOnly)
{
    HWND page = ShowPage(PagePointer);
    ASSERT_NE(nullptr, page);
    const CHotKey increase = *Option().GetHotKey(HotKeySizeIncrease);

    // A new increase key and Cancel: nothing changes.
    CDialog::SetModalTestHook([](CDialog* d) {
        HWND hwnd = d->GetSafeHwnd();
        {
            HeldModifiers held({VK_CONTROL});
            ::SendDlgItemMessageW(hwnd, IDC_APTR_INCREASE, WM_KEYDOWN, VK_F2, 0);
        }
        ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    ::SendDlgItemMessageW(page, IDC_PTR_ADVANCED, BM_CLICK, 0, 0);
    EXPECT_TRUE(increase.IsSameKey(*Option().GetHotKey(HotKeySizeIncrease)));

    // A width of 5 moves the slider to its least, 20, but is stored as
    // typed; applying the options then clamps it.
    int slider = 0;
    CDialog::SetModalTestHook([&](CDialog* d) {
        HWND hwnd = d->GetSafeHwnd();
        ::SetDlgItemTextW(hwnd, IDC_APTR_SP_WIDTH_EDIT, L"5");
        slider = (int)::SendDlgItemMessageW(hwnd, IDC_APTR_SP_WIDTH_SLIDER, TBM_GETPOS, 0, 0);
        {
            HeldModifiers held({VK_CONTROL});
            ::SendDlgItemMessageW(hwnd, IDC_APTR_INCREASE, WM_KEYDOWN, VK_F2, 0);
        }
        ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    m_log.clear();
    ::SendDlgItemMessageW(page, IDC_PTR_ADVANCED, BM_CLICK, 0, 0);
    EXPECT_EQ(20, slider);
    EXPECT_EQ(20, Option().m_nSpotlightWidth) << "clamped when applied";
    EXPECT_EQ(L"Ctrl + F2", std::wstring(Option().GetHotKey(HotKeySizeIncrease)->GetDisplayText()));
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(EffectPointer, m_log.back().effect);
}
