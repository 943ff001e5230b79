// Stand-ins for the tools controller's peers (page view, main frame, desk
// bar, timer display), monitors of the tests' own, a clock, and real input.
#pragma once

#include "foundation/MonitorApi.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/tools/ControlCenter.h"
#include "tests/support/InputWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace toolstest {

inline void Pump(DWORD ms = 30)
{
    PumpFor(ms);
}

// The time-out only bounds a failure: keep it generous for a busy machine.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000)
{
    return WaitFor(done, ms);
}

// Real input through the system's queue, at screen points. Each step waits
// until this thread has handled it: the pointer until the system reports it
// at the point steadily (so that a button pressed next is pressed there), a
// button or key until the system shows its new state and no input is left
// queued for the test's windows.
inline void MouseAt(int x, int y)
{
    EXPECT_TRUE(PointerSteadyAt(x, y)) << x << "," << y;
    EXPECT_TRUE(SendMouseAndWait(MOUSEEVENTF_MOVE));
}

inline void MouseButton(DWORD flags)
{
    EXPECT_TRUE(SendMouseAndWait(flags)) << flags;
}

inline void Click(int x, int y)
{
    // The pointer settles first, so both the press and the release land on this point.
    MouseAt(x, y);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
}

inline void Drag(POINT from, POINT to)
{
    // The pointer goes from one end to the other in a single jump, with no points between, and the
    // release waits until it has arrived.
    MouseAt(from.x, from.y);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseAt(to.x, to.y);
    MouseButton(MOUSEEVENTF_LEFTUP);
}

// A wheel turn, with Ctrl held around it when asked: the Ctrl key's release
// comes after the wheel in the same queue, so seeing it let go and the queue
// empty means the wheel was handled.
inline void Wheel(int delta, bool ctrl)
{
    std::vector<INPUT> ins;
    INPUT k = {};
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = VK_CONTROL;
    // With Ctrl the batch is key down, wheel, key up, sent in one SendInput call so that no other
    // input can fall between them.
    if (ctrl)
        ins.push_back(k);
    INPUT w = {};
    w.type = INPUT_MOUSE;
    w.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A turn towards the user is negative and travels as its two's complement: -120 becomes
    // 0xFFFFFF88.
    w.mi.mouseData = static_cast<DWORD>(delta);
    ins.push_back(w);
    if (ctrl) {
        // The vector already holds a copy of the key-down event, so k can be reused for the
        // release.
        k.ki.dwFlags = KEYEVENTF_KEYUP;
        ins.push_back(k);
    }
    SendInput(static_cast<UINT>(ins.size()), ins.data(), sizeof(INPUT));
    // Without Ctrl there is no key state to watch, so an empty queue is the only sign that the
    // wheel was handled.
    EXPECT_TRUE(ctrl ? WaitForKeyHandled(VK_CONTROL, false) : WaitFor(NoInputQueued));
}

inline void Key(WORD vk)
{
    EXPECT_TRUE(TapKeyAndWait(vk)) << vk;
}

// Monitors of the test's own: handles 1, 2, ...
struct FakeMonitor
{
    RECT rect;
    bool primary;
};

// Replaces the monitor API from construction to destruction, then puts back the one it found.
// Objects that overlap in time must therefore end in the reverse order of their making, or a dead
// one would be put back.
class FakeMonitors : public CMonitorApi
{
public:
    explicit FakeMonitors(std::vector<FakeMonitor> monitors) : m_monitors(std::move(monitors))
    {
        m_previous = SetMonitorApi(this);
    }
    ~FakeMonitors() override { SetMonitorApi(m_previous); }
    // Counts from 1 so that the first monitor's handle is not null.
    static HMONITOR Handle(size_t i) { return reinterpret_cast<HMONITOR>(i + 1); }

    // Adds to the caller's list without clearing it.
    void EnumMonitors(std::vector<HMONITOR>& out) override
    {
        for (size_t i = 0; i < m_monitors.size(); ++i)
            out.push_back(Handle(i));
    }
    BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info) override
    {
        // A null handle wraps round to the largest size_t here, so the range check below turns it
        // away too.
        const size_t i = reinterpret_cast<size_t>(monitor) - 1;
        if (i >= m_monitors.size())
            return FALSE;
        // The work area equals the whole monitor, as if no taskbar took a part of it.
        info->rcMonitor = info->rcWork = m_monitors[i].rect;
        info->dwFlags = m_monitors[i].primary ? MONITORINFOF_PRIMARY : 0;
        swprintf(info->szDevice, CCHDEVICENAME, L"\\\\.\\DISPLAY%u", (unsigned)(i + 1));
        return TRUE;
    }
    HMONITOR MonitorFromPoint(POINT point, DWORD flags) override
    {
        // PtInRect leaves out the right and bottom edges, so with monitors at 0 to 1920 and 1920
        // to 3840 the point x = 1920 belongs to the second.
        for (size_t i = 0; i < m_monitors.size(); ++i)
            if (PtInRect(&m_monitors[i].rect, point))
                return Handle(i);
        (void)flags;
        // A point outside the monitors goes to the primary one, or to the first if none is marked,
        // whatever the flags ask for.
        for (size_t i = 0; i < m_monitors.size(); ++i)
            if (m_monitors[i].primary)
                return Handle(i);
        return Handle(0);
    }
    HMONITOR MonitorFromWindow(HWND window, DWORD flags) override
    {
        RECT rc;
        GetWindowRect(window, &rc);
        // The window's centre decides, not its largest overlap: one from x = 1800 to 2200 has its
        // centre at 2000 and counts as on a monitor that starts at 1920.
        return MonitorFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, flags);
    }
    int GetSystemMetrics(int index) override
    {
        RECT all = {};
        // UnionRect ignores an empty rectangle, so the empty start adds nothing. Monitors at -1280
        // to 0 and 0 to 1920 give a left edge of -1280 and a width of 3200.
        for (const auto& m : m_monitors)
            UnionRect(&all, &all, &m.rect);
        switch (index) {
        case SM_CMONITORS: return (int)m_monitors.size();
        case SM_XVIRTUALSCREEN: return all.left;
        case SM_YVIRTUALSCREEN: return all.top;
        case SM_CXVIRTUALSCREEN: return all.right - all.left;
        case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
        // The screen size comes from the first entry, not from the one marked primary, so the list
        // must not be empty and should begin with the primary monitor.
        case SM_CXSCREEN: return m_monitors[0].rect.right - m_monitors[0].rect.left;
        case SM_CYSCREEN: return m_monitors[0].rect.bottom - m_monitors[0].rect.top;
        }
        return CMonitorApi::GetSystemMetrics(index);
    }

private:
    std::vector<FakeMonitor> m_monitors;
    CMonitorApi* m_previous;
};

// The page view as the controller sees it; records what it is asked.
class FakeView : public ISkelvinViewLink
{
public:
    int displayMode = DisplayHidden;
    int currentTool = ToolNone;
    int pageId = -1; // -1: the document's current page
    double zoom = 1.0;
    BOOL armed = FALSE;
    BOOL drawings = FALSE;
    CSkelvinDoc* doc = nullptr;
    HWND overlay = nullptr;
    // Requests in the order they came, as text with their arguments, such as "switch 2 1 0".
    std::vector<std::string> calls;
    std::vector<SIZE> captured;
    std::vector<HBITMAP> copies; // owned

    int GetDisplayMode() const override { return displayMode; }
    // Takes on the mode at once, so the controller reads the new one from GetDisplayMode as soon
    // as this returns.
    BOOL bSwitchState(int nMode, BOOL bFlag, int nSub) override
    {
        calls.push_back("switch " + std::to_string(nMode) + " " + std::to_string(bFlag) + " " + std::to_string(nSub));
        displayMode = nMode;
        return TRUE;
    }
    BOOL ArmDrawingTool(int nTool) override
    {
        calls.push_back("select " + std::to_string(nTool));
        currentTool = nTool;
        armed = TRUE;
        // Picking the select tool is not counted as a use. The counts are global, and the fixture
        // clears them before each test.
        if (nTool != ToolSelect)
            ++g_mapToolUse[nTool];
        if (doc)
            doc->m_nLastDrawTool = nTool;
        return TRUE;
    }
    BOOL ClearAll() override
    {
        calls.push_back("clear");
        return TRUE;
    }
    void MoveAllShapes() override { calls.push_back("move"); }
    BOOL HasDrawings() override { return drawings; }
    BOOL IsToolArmed() const override { return armed; }
    int GetCurrentTool() const override { return currentTool; }
    int GetCurrentPageId() const override
    {
        // A page number set by the test wins; otherwise the document's current page answers, and
        // -1 comes back when there is no document or no page.
        if (pageId >= 0 || !doc || !doc->GetManager()->GetCurrentPage())
            return pageId;
        return doc->GetManager()->GetCurrentPage()->GetPageId();
    }
    double GetZoomFactor() const override { return zoom; }
    HWND GetOverlayWnd() const override { return overlay; }
    HWND GetViewWnd() const override { return nullptr; }
    void OnDrawingClose() override
    {
        calls.push_back("close");
        // The mode is hidden before the controller is reset, so anything it asks of the view
        // during the reset finds the drawing already closed.
        displayMode = DisplayHidden;
        g_ControlCenter.ResetTool();
    }
    void InsertCapturedBitmap(HBITMAP hBitmap) override
    {
        BITMAP bm = {};
        GetObjectW(hBitmap, sizeof(bm), &bm);
        captured.push_back(SIZE{bm.bmWidth, bm.bmHeight});
        // Keeps a copy of its own, so the pixels can be read whatever the caller does with its
        // bitmap later. The size and the copy are added together, so one index fits both lists.
        copies.push_back(static_cast<HBITMAP>(CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0)));
    }
    ~FakeView() override
    {
        for (HBITMAP h : copies)
            DeleteObject(h);
    }
    // The index must be that of an earlier capture. GetPixel gives CLR_INVALID for a point outside
    // the bitmap.
    COLORREF CapturedPixel(size_t i, int x, int y) const
    {
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, copies[i]);
        const COLORREF c = GetPixel(mem, x, y);
        // The bitmap must leave the DC before the next read, because it can be selected into only
        // one DC at a time.
        SelectObject(mem, old);
        DeleteDC(mem);
        return c;
    }
};

// Hands out the windows a test puts in its fields and does not destroy them. A field left null
// tells the controller that there is no such window.
class FakeFrame : public IMainFrameLink
{
public:
    HWND frame = nullptr;
    HWND toolBar = nullptr;
    HWND shapesBar = nullptr;
    CSkelvinDoc* doc = nullptr;
    std::vector<HMENU> menus;

    HWND GetFrameWnd() const override { return frame; }
    CSkelvinDoc* GetDocument() override { return doc; }
    HWND GetDrawToolBarWnd() const override { return toolBar; }
    HWND GetShapesBarWnd() const override { return shapesBar; }
    HWND GetShapesBarFloatingFrame() const override { return nullptr; }
    void ShowShapesBar(BOOL bShow) override
    {
        // Shown without activation, so the active window does not change.
        if (shapesBar)
            ShowWindow(shapesBar, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    HMENU GetPopupMenu(int) override { return nullptr; }
};

// Backs the timer link with a real 50 by 50 popup, so the controller has a true window handle to
// work with, and logs the calls.
class FakeTimer : public ITimerDisplayLink
{
public:
    CWnd wnd;
    std::vector<std::string> calls;
    ~FakeTimer() override
    {
        // There may be no window, either because Create was not called or because it was destroyed
        // earlier.
        if (wnd.GetSafeHwnd())
            wnd.DestroyWindow();
    }
    BOOL Create() override
    {
        calls.push_back("create");
        return wnd.CreateEx(0, AfxRegisterWndClass(0), L"timer", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
    }
    HWND GetSafeHwnd() const override { return wnd.GetSafeHwnd(); }
    void vRestart() override
    {
        calls.push_back("restart");
        wnd.ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Only logged: the window stays as visible as it was.
    void vStop() override { calls.push_back("stop"); }
    void vUpdateData() override { calls.push_back("update"); }
};

class FakeDeskBar : public IDeskBarLink
{
public:
    HWND wnd = nullptr;
    std::vector<std::string> calls;
    void SavePanes(CSkelvinDoc*) override {}
    void LoadPanes(CSkelvinDoc*) override {}
    HWND GetDeskBarWnd() const override { return wnd; }
    void PausePlayback() override { calls.push_back("pause"); }
    void ResumePlayback() override { calls.push_back("resume"); }
    void OnPlayPause() override { calls.push_back("playpause"); }
    void SetStartCaption(BOOL) override { calls.push_back("start caption"); }
    // Logs the handle as a number, so the second of the FakeMonitors reads "monitor 2".
    void SwitchToMonitor(HMONITOR h) override { calls.push_back("monitor " + std::to_string((size_t)h)); }
};

// A plain window of one colour that counts the clicks it gets.
class ColourWindow : public CWnd
{
public:
    int clicks = 0;
    BOOL Make(COLORREF colour, int x, int y, int cx, int cy, BOOL topmost = FALSE)
    {
        // The brush is the window class's background, so it has to exist before the class is
        // registered and must outlast the window.
        m_brush = CreateSolidBrush(colour);
        if (!CreateEx(topmost ? WS_EX_TOPMOST : 0, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), m_brush),
                      L"below", WS_POPUP, x, y, cx, cy, nullptr, nullptr))
            return FALSE;
        // Shows the window without activating it and without changing its place in the stacking
        // order.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Paints now rather than at the next message loop, so the colour is drawn before a test
        // looks for it.
        UpdateWindow();
        return TRUE;
    }
    ~ColourWindow() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
        // Deleted after the window, which paints its background with it.
        if (m_brush)
            DeleteObject(m_brush);
    }

protected:
    afx_msg void OnLButtonDown(UINT, CPoint) { ++clicks; }
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_brush = nullptr;
};

// Reads what the screen shows at this point, whichever window is on top there.
inline COLORREF ScreenPixel(int x, int y)
{
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

// The point counts from the window's top left corner, not the screen's. A window with no region
// set gives FALSE for any point, since GetWindowRgn then returns ERROR.
inline BOOL InWindowRegion(HWND hWnd, int x, int y)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is made for it first.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(hWnd, rgn);
    const BOOL in = kind != ERROR && PtInRegion(rgn, x, y);
    DeleteObject(rgn);
    return in;
}

// A test clock for the hot-key debounce.
extern DWORD g_fakeTick;
// Time stands still until a test changes g_fakeTick, so a test decides exactly how far apart two
// key presses are.
inline DWORD FakeTick()
{
    return g_fakeTick;
}

// The controller with its tool windows and stand-ins for every peer, set
// back to idle for each test.
class ToolsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    FakeView m_view;
    FakeFrame m_frame;
    FakeTimer m_timer;
    FakeDeskBar m_deskBar;
    CSkelvinDoc* m_doc = nullptr;
};

} // namespace toolstest
