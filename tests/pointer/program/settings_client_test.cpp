// What a client's calls do to the program's own windows: the settings pages
// show options a client set, the advanced live-draw dialog a client opens,
// and the live-zoom tool bar following a zoom the client switches.
#include "ScreenPixels.h"
#include "ServerClient.h"
#include "TessalexRunner.h"
#include "TessalyIdl.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/res/SettingsRes.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <gdiplus.h>

#include <atomic>
#include <cstdlib>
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

// How many pixels of a screen rectangle are clearly blue.
int BluePixels(const RECT& rect)
{
    int blue = 0;
    for (DWORD p : ScreenPixels(rect)) {
        const int r = (p >> 16) & 0xFF, b = p & 0xFF;
        if (b > 120 && b > r + 60)
            ++blue;
    }
    return blue;
}

// With full-screen zoom running, a click on its pane swaps in the tool bar;
// the bar, or null when either does not come.
HWND ToolBarFromPane(DWORD pid)
{
    HWND pane = nullptr;
    if (!PumpUntil(5000, [&] { return (pane = FindProgramDialog(pid, nullptr)) != nullptr; }))
        return nullptr;
    ::SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND bar = nullptr;
    PumpUntil(5000, [&] { return (bar = FindProgramDialog(pid, L"Live Zoom")) != nullptr; });
    return bar;
}

// The square of the first button (Zoom Out) of the bar's strip, on the
// screen.
RECT FirstButton(HWND strip)
{
    RECT first = {};
    ::GetClientRect(strip, &first);
    first.right = first.left + first.bottom;
    ::MapWindowPoints(strip, nullptr, reinterpret_cast<POINT*>(&first), 2);
    return first;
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
    HWND bar = ToolBarFromPane(m_pid);
    ASSERT_NE(nullptr, bar) << "live zoom did not start, or its bar did not come";
    HWND strip = ::FindWindowExW(bar, nullptr, nullptr, L"Standard");
    ASSERT_NE(nullptr, strip);
    // Zoom Out is the bar's first button: a blue magnifier, grey while
    // there is nothing to zoom out of.
    const auto zoomOutBlue = [&] { return BluePixels(FirstButton(strip)) > 10; };

    // Each switch from the client shows on the open bar by itself.
    const bool zoomOutEnabled[] = {true, false, true, false};
    for (size_t i = 0; i < sizeof zoomOutEnabled / sizeof zoomOutEnabled[0]; ++i) {
        if (i > 0) {
            ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(0, -1));
        }
        EXPECT_TRUE(PumpUntil(5000, [&] { return zoomOutBlue() == zoomOutEnabled[i]; }))
            << "step " << i << ": Zoom Out should be " << (zoomOutEnabled[i] ? "enabled" : "grey");
    }
}

namespace {

const int kSquare = 40; // side of the black square the zoom magnifies

// A white window with a black square in its middle, top-most so that no
// other window covers what the zoom reads.
HWND SquareWindow(const RECT& place)
{
    static const wchar_t name[] = L"ZoomLevelSquare";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_PAINT)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT client;
        ::GetClientRect(hwnd, &client);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        const int x = client.right / 2 - kSquare / 2, y = client.bottom / 2 - kSquare / 2;
        const RECT square = {x, y, x + kSquare, y + kSquare};
        ::FillRect(dc, &square, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::EndPaint(hwnd, &ps);
        return 0;
    };
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    ::RegisterClassW(&wc);
    HWND hwnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, name, L"", WS_POPUP, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, nullptr, nullptr, wc.hInstance,
                                  nullptr);
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ::UpdateWindow(hwnd);
    return hwnd;
}

// The length of the run of dark pixels along screen row y that holds
// column x; 0 when that pixel is not dark.
int DarkRunThrough(int x, int y)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const std::vector<DWORD> pixels = ScreenPixels(RECT{0, y, width, y + 1});
    if (pixels.size() != static_cast<size_t>(width))
        return 0;
    const auto dark = [&](int i) {
        const DWORD p = pixels[static_cast<size_t>(i)];
        return (p & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && ((p >> 16) & 0xFF) < 80;
    };
    if (x < 0 || x >= width || !dark(x))
        return 0;
    int left = x, right = x;
    while (left > 0 && dark(left - 1))
        --left;
    while (right + 1 < width && dark(right + 1))
        ++right;
    return right - left + 1;
}

// The Tessalex window that shows the magnified picture.
HWND FindZoomHost(DWORD pid)
{
    HWND host = nullptr;
    while ((host = ::FindWindowExW(nullptr, host, nullptr, L"Tessaly LiveZoom")) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(host, &owner);
        if (owner == pid && ::IsWindowVisible(host))
            return host;
    }
    return nullptr;
}

} // namespace

TEST_F(ClientWindows, TheZoomLevelSliderAndTheModeChoiceChangeTheRunningZoomOnTheScreen)
{
    HWND slider = FindControl(m_window, IDC_ZOOM_LEVEL);
    HWND fullScreen = FindControl(m_window, IDC_ZOOM_FULL);
    HWND windowMode = FindControl(m_window, IDC_ZOOM_WINDOW);
    ASSERT_NE(nullptr, slider);
    ASSERT_NE(nullptr, fullScreen);
    ASSERT_NE(nullptr, windowMode);
    HWND page = ::GetParent(slider);
    // A level chosen on the slider as a user's drag ends: the slider moves,
    // then tells its page that the move is over.
    const auto slideTo = [&](int level) {
        ::SendMessageW(slider, TBM_SETPOS, TRUE, level);
        ::SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    };

    // The square in the middle of the screen, and the cursor on it: each
    // zoom shows the cursor's surroundings in the middle of its picture.
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 2, cy = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    const RECT place = {cx - 200, cy - 150, cx + 200, cy + 150};
    HWND square = SquareWindow(place);
    ASSERT_TRUE(PumpUntil(5000, [&] { return DarkRunThrough(cx, cy) == kSquare; })) << "the square does not show";
    ::SetCursorPos(cx, cy);

    slideTo(200);
    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(LiveZoomFullScreen, -1));

    // Each step: what the user does, and the zoom it leaves on the screen.
    // The magnified square is measured on a row above the cursor, which
    // the zoom draws magnified below and right of where it points.
    const struct
    {
        const char* name;
        HWND radio;   // a mode chosen, or null
        int level;    // a level slid to, or 0
        int mode;
        int expected; // the zoom's level in percent
    } steps[] = {
        {"started at the slider's 200", nullptr, 0, LiveZoomFullScreen, 200},
        {"slid to 350", nullptr, 350, LiveZoomFullScreen, 350},
        {"window mode chosen", windowMode, 0, LiveZoomWindow, 350},
        {"slid to 250", nullptr, 250, LiveZoomWindow, 250},
        {"full screen chosen", fullScreen, 0, LiveZoomFullScreen, 250},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.radio)
            ::SendMessageW(step.radio, BM_CLICK, 0, 0);
        if (step.level)
            slideTo(step.level);
        const int size = kSquare * step.expected / 100;
        int shown = 0;
        const bool reached = PumpUntil(5000, [&] {
            HWND host = FindZoomHost(m_pid);
            if (!host)
                return false;
            // Full screen fills the monitor; the window shows the picture
            // in its client area, away from the square.
            RECT view = {};
            ::GetClientRect(host, &view);
            ::MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&view), 2);
            const bool covers = view.left <= place.left && view.right >= place.right;
            if (covers != (step.mode == LiveZoomFullScreen))
                return false;
            const int mx = (view.left + view.right) / 2, my = (view.top + view.bottom) / 2;
            shown = DarkRunThrough(mx, my - kSquare / 4 * step.expected / 100);
            return std::abs(shown - size) <= 3;
        });
        EXPECT_TRUE(reached) << "the square shows " << shown << " pixels wide, not " << size;
    }

    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(LiveZoomFullScreen, -1));
    EXPECT_TRUE(PumpUntil(5000, [&] { return FindZoomHost(m_pid) == nullptr; }));
    slideTo(200);
    ::DestroyWindow(square);
}

// The picture of the README: the live-zoom tool bar as a presenter sees it
// during a full-screen zoom, with its Zoom In menu dropped down. Run by
// hand, on a display the size of a presenter's screen:
//
//   QV_SCREENSHOTS=/path/to/clone/docs QV_XVFB_SCREEN=1920x1080x24
//   GTEST_FILTER='ClientWindows.Screenshot*' bash scripts/test.sh -R pointer_program_tests
//
// (the three settings on one command line). Without QV_SCREENSHOTS it has
// nothing to write and ends at once.
namespace {

// A rectangle of the screen saved as a PNG file.
bool SaveScreenPng(const RECT& rect, const std::wstring& path)
{
    std::vector<DWORD> pixels = ScreenPixels(rect);
    if (pixels.empty())
        return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    bool saved = false;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        // The PNG encoder's class.
        const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
        {
            Gdiplus::Bitmap picture(width, height, width * 4, PixelFormat32bppRGB,
                                    reinterpret_cast<BYTE*>(pixels.data()));
            saved = picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
        }
        Gdiplus::GdiplusShutdown(token);
    }
    return saved;
}

} // namespace

TEST_F(ClientWindows, ScreenshotOfTheLiveZoomToolBar)
{
    const char* out = std::getenv("QV_SCREENSHOTS");
    if (!out || !*out)
        return;
    std::wstring folder = L"Z:";
    for (const char* p = out; *p; ++p)
        folder += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);

    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(LiveZoomFullScreen, -1));
    HWND bar = ToolBarFromPane(m_pid);
    ASSERT_NE(nullptr, bar);
    HWND strip = ::FindWindowExW(bar, nullptr, nullptr, L"Standard");
    ASSERT_NE(nullptr, strip);
    RECT frame = {};
    ::GetWindowRect(bar, &frame);
    ASSERT_TRUE(PumpUntil(5000, [&] { return BluePixels(FirstButton(strip)) > 10; }))
        << "the bar does not show its pictures";

    // Room below the bar for the menu; the shot keeps a margin of the
    // zoomed desktop around both.
    const RECT shot = {frame.left - 12, frame.top - 12, frame.right + 120, frame.bottom + 110};
    // The arrow right of Zoom In (the bar's second button, 31 pixels wide
    // after a border of 1 and the first, with an arrow of 11), clicked with
    // the real mouse: the menu is modal in Tessalex, so the shot is taken
    // once it shows.
    POINT arrow = {1 + 31 + 31 + 11 - 5, 16};
    ::ClientToScreen(strip, &arrow);
    ::SetCursorPos(arrow.x, arrow.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, click, sizeof(INPUT));
    // Shown, and painted: a light ground with its items' texts in dark ink.
    EXPECT_TRUE(PumpUntil(5000, [&] {
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        RECT items = {};
        if (!menu || !::IsWindowVisible(menu) || !::GetWindowRect(menu, &items))
            return false;
        const std::vector<DWORD> shown = ScreenPixels(items);
        size_t ink = 0, ground = 0;
        for (DWORD p : shown) {
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            ink += r < 90 && g < 90 && b < 90 ? 1 : 0;
            ground += r > 200 && g > 200 && b > 200 ? 1 : 0;
        }
        return ground * 2 > shown.size() && ink > 150;
    })) << "the Zoom In menu does not drop down";
    EXPECT_TRUE(SaveScreenPng(shot, folder + L"\\live-zoom-tool-bar.png"));
    INPUT escape[2] = {};
    escape[0].type = escape[1].type = INPUT_KEYBOARD;
    escape[0].ki.wVk = escape[1].ki.wVk = VK_ESCAPE;
    escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, escape, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil(5000, [] { return ::FindWindowW(L"#32768", nullptr) == nullptr ||
                                            !::IsWindowVisible(::FindWindowW(L"#32768", nullptr)); }));
}
