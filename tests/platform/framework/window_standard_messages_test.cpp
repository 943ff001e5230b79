// Every standard message entry reaches the handler of its name, and a
// handler's answer becomes the message's result.
#include "WindowTestSupport.h"

#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends standard window messages to a real window and checks for each which handler ran, how
// wParam and lParam were unpacked into its arguments, and what came back to the sender. The
// handlers write their name and arguments into a few fields they share, so the test must clear
// these before a message and read them before the next one. The brush here is created on first use
// and kept, so the handler that returns it and the rows that expect it compare the same handle.
HBRUSH TestBrush()
{
    static HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    return brush;
}

// The fields are public for the test to read and reset, while the handlers are protected and
// reached through the message map. Pointer arguments are mostly recorded as 1 or 0 for present or
// null, since the test cannot know the address of a wrapper object made for the call.
class CAllMessagesWnd : public CWnd
{
public:
    std::string last;
    // Holds a position for mouse and move messages, but a width and height for WM_SIZE and
    // WM_DISPLAYCHANGE.
    CPoint point;
    UINT a = 0;
    UINT b = 0;
    // Written by OnHotKey alone, the one handler here that records three numbers. The loop does
    // not reset it, so it can be checked after the last row.
    UINT c = 0;
    bool popupSeen = false;

protected:
    // 0 lets the creation go on; -1 would make the window's own CreateEx fail before any row ran.
    afx_msg int OnCreate(LPCREATESTRUCT) { last = "Create"; return 0; }
    afx_msg void OnDestroy() { last = "Destroy"; }
    // The base call finishes the painting. A WM_PAINT handler that leaves the update region as it
    // is gets asked to paint again and again.
    afx_msg void OnPaint() { last = "Paint"; CWnd::OnPaint(); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { last = "EraseBkgnd"; a = pDC != nullptr; return TRUE; }
    afx_msg void OnSize(UINT nType, int cx, int cy) { last = "Size"; a = nType; point = CPoint(cx, cy); }
    afx_msg void OnMove(int x, int y) { last = "Move"; point = CPoint(x, y); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { last = "Timer"; a = static_cast<UINT>(nIDEvent); }
    // Must not pass the message on: the default handling of WM_CLOSE destroys the window, and the
    // later rows would have nothing to send to.
    afx_msg void OnClose() { last = "Close"; }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { last = "ShowWindow"; a = bShow; b = nStatus; }
    afx_msg void OnActivate(UINT nState, CWnd*, BOOL bMinimized) { last = "Activate"; a = nState; b = bMinimized; }
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID) { last = "ActivateApp"; a = bActive; b = dwThreadID; }
    afx_msg void OnSetFocus(CWnd* pOld) { last = "SetFocus"; a = pOld != nullptr; }
    afx_msg void OnKillFocus(CWnd* pNew) { last = "KillFocus"; a = pNew != nullptr; }
    afx_msg void OnLButtonDown(UINT, CPoint pt) { last = "LButtonDown"; point = pt; }
    afx_msg void OnLButtonUp(UINT, CPoint pt) { last = "LButtonUp"; point = pt; }
    afx_msg void OnLButtonDblClk(UINT, CPoint pt) { last = "LButtonDblClk"; point = pt; }
    afx_msg void OnRButtonDown(UINT, CPoint pt) { last = "RButtonDown"; point = pt; }
    afx_msg void OnRButtonUp(UINT, CPoint pt) { last = "RButtonUp"; point = pt; }
    afx_msg void OnRButtonDblClk(UINT, CPoint pt) { last = "RButtonDblClk"; point = pt; }
    afx_msg void OnMButtonDown(UINT, CPoint pt) { last = "MButtonDown"; point = pt; }
    afx_msg void OnMButtonUp(UINT, CPoint pt) { last = "MButtonUp"; point = pt; }
    afx_msg void OnMouseMove(UINT, CPoint pt) { last = "MouseMove"; point = pt; }
    // The distance is signed, so a turn towards the user would be recorded as a huge number: -120
    // becomes 4294967176. The row sends 240 in the high word of wParam and reads back 240.
    afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint pt) { last = "MouseWheel"; a = static_cast<UINT>(zDelta); point = pt; return TRUE; }
    afx_msg void OnMouseLeave() { last = "MouseLeave"; }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { last = "KeyDown"; a = nChar; }
    afx_msg void OnKeyUp(UINT nChar, UINT, UINT) { last = "KeyUp"; a = nChar; }
    afx_msg void OnChar(UINT nChar, UINT, UINT) { last = "Char"; a = nChar; }
    afx_msg void OnSysKeyDown(UINT nChar, UINT, UINT) { last = "SysKeyDown"; a = nChar; }
    afx_msg void OnSysCommand(UINT nID, LPARAM) { last = "SysCommand"; a = nID; }
    afx_msg BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message) { last = "SetCursor"; a = nHitTest; b = message; return TRUE; }
    // One handler serves the whole family of colour messages and tells them apart by nCtlColor:
    // WM_CTLCOLORBTN arrives as CTLCOLOR_BTN, WM_CTLCOLOREDIT as CTLCOLOR_EDIT. The returned brush
    // becomes the message's result.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor) { last = "CtlColor"; a = nCtlColor; b = pWnd != nullptr; return TestBrush(); }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { last = "HScroll"; a = nSBCode; b = nPos; }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { last = "VScroll"; a = nSBCode; b = nPos; }
    afx_msg void OnContextMenu(CWnd*, CPoint pos) { last = "ContextMenu"; point = pos; }
    afx_msg LRESULT OnNcHitTest(CPoint pt) { last = "NcHitTest"; point = pt; return HTCAPTION; }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { last = "GetMinMaxInfo"; a = lpMMI != nullptr; }
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos) { last = "WindowPosChanging"; a = lpwndpos != nullptr; }
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) { last = "WindowPosChanged"; a = lpwndpos != nullptr; }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT) { last = "DrawItem"; a = static_cast<UINT>(nIDCtl); }
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT) { last = "MeasureItem"; a = static_cast<UINT>(nIDCtl); }
    // The menu's position and the system-menu flag share lParam: MAKELPARAM(2, TRUE) must give a =
    // 2 and b = TRUE.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) { last = "InitMenuPopup"; a = nIndex; b = bSysMenu; popupSeen = pPopupMenu != nullptr; }
    afx_msg void OnCaptureChanged(CWnd*) { last = "CaptureChanged"; }
    afx_msg void OnDropFiles(HDROP) { last = "DropFiles"; }
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { last = "SettingChange"; a = uFlags; b = lpszSection != nullptr; }
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen) { last = "DisplayChange"; a = nImageDepth; point = CPoint(cxScreen, cyScreen); }
    afx_msg void OnEndSession(BOOL bEnding) { last = "EndSession"; a = bEnding; }
    afx_msg BOOL OnQueryEndSession() { last = "QueryEndSession"; return TRUE; }
    // Reads through the pointer, unlike the other handlers that take a structure, so a row for
    // WM_COPYDATA has to pass a real one.
    afx_msg BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct) { last = "CopyData"; a = static_cast<UINT>(pCopyDataStruct->dwData); return TRUE; }
    // The modifiers come from the low word of lParam and the key from the high word, so
    // MAKELPARAM(MOD_CONTROL, 'D') ends as b = MOD_CONTROL and c = 'D'.
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) { last = "HotKey"; a = nHotKeyId; b = nKey1; c = nKey2; }
    afx_msg int OnMouseActivate(CWnd*, UINT nHitTest, UINT message) { last = "MouseActivate"; a = nHitTest; b = message; return MA_NOACTIVATE; }
    afx_msg void OnNcPaint() { last = "NcPaint"; }
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS*) { last = "NcCalcSize"; a = bCalcValidRects; }
    afx_msg UINT OnGetDlgCode() { last = "GetDlgCode"; return DLGC_WANTALLKEYS; }
    afx_msg void OnSizing(UINT fwSide, LPRECT) { last = "Sizing"; a = fwSide; }
    afx_msg void OnEnterSizeMove() { last = "EnterSizeMove"; }
    afx_msg void OnExitSizeMove() { last = "ExitSizeMove"; }
    DECLARE_MESSAGE_MAP()
};

// A handler above runs only if its entry stands here; otherwise the message goes on to the entries
// of CWnd. ON_WM_NCDESTROY names a handler this class does not declare, so it binds to the
// inherited one, and no row sends that message.
BEGIN_MESSAGE_MAP(CAllMessagesWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_SHOWWINDOW()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSELEAVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CONTEXTMENU()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_INITMENUPOPUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DROPFILES()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_WM_ENDSESSION()
    ON_WM_QUERYENDSESSION()
    ON_WM_COPYDATA()
    ON_WM_HOTKEY()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_GETDLGCODE()
    ON_WM_SIZING()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

} // namespace

TEST(StandardMessages, EachEntryCallsItsHandler)
{
    CAllMessagesWnd wnd;
    // Without WS_VISIBLE the window stays hidden, which gives the system little reason to send
    // paint or mouse messages of its own between the rows.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CStatic label;
    // Supplies a genuine child handle for the rows that carry a window in wParam or lParam, such
    // as WM_SETFOCUS and the colour messages, whose handlers then report a non-null CWnd.
    ASSERT_TRUE(label.Create(L"x", WS_VISIBLE, CRect(0, 0, 20, 20), &wnd, 5));
    HDC hdc = ::GetDC(wnd.m_hWnd);
    CREATESTRUCTW cs = {};
    MINMAXINFO mmi = {};
    WINDOWPOS wp = {};
    DRAWITEMSTRUCT dis = {};
    // The type names a control, for which wParam carries the control's identifier; a menu would
    // send 0 there. The row passes 5 and expects it in a.
    dis.CtlType = ODT_BUTTON;
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    NCCALCSIZE_PARAMS ncp = {};
    RECT sizing = {0, 0, 10, 10};
    // Only the first member matters to the test: 77 comes back in a. The size of 0 goes with the
    // null data pointer.
    COPYDATASTRUCT cds = {77, 0, nullptr};
    HMENU hMenu = ::CreatePopupMenu();
    const HWND hLabel = label.m_hWnd;

    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* handler;
        // Handlers that return nothing still need a result, which their map entry supplies: mostly
        // 0, but TRUE for WM_DRAWITEM, WM_MEASUREITEM and WM_SIZING.
        LRESULT result; // what SendMessage answers
        UINT a;
        UINT b;
        // Coordinates must be read back as signed words. MAKELPARAM(-20, 30) stores -20 as 65516
        // in the low word, and the handler has to see -20 again.
        CPoint point;
    };
    // WM_CREATE and WM_DESTROY are merely sent here, so they run the handlers without creating or
    // destroying anything and the window serves the rows that follow. An expected 0 in a or b
    // means either that the handler leaves the field alone or that it records a zero, as
    // WM_KILLFOCUS does for its null window.
    const Case cases[] = {
        {WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), "Create", 0, 0, 0, CPoint()},
        {WM_DESTROY, 0, 0, "Destroy", 0, 0, 0, CPoint()},
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0, "EraseBkgnd", TRUE, 1, 0, CPoint()},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480), "Size", 0, SIZE_MAXIMIZED, 0, CPoint(640, 480)},
        {WM_MOVE, 0, MAKELPARAM(-20, 30), "Move", 0, 0, 0, CPoint(-20, 30)},
        {WM_TIMER, 12, 0, "Timer", 0, 12, 0, CPoint()},
        {WM_CLOSE, 0, 0, "Close", 0, 0, 0, CPoint()},
        {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "ShowWindow", 0, TRUE, SW_PARENTOPENING, CPoint()},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, "Activate", 0, WA_CLICKACTIVE, 1, CPoint()},
        {WM_ACTIVATEAPP, TRUE, 1234, "ActivateApp", 0, TRUE, 1234, CPoint()},
        {WM_SETFOCUS, reinterpret_cast<WPARAM>(hLabel), 0, "SetFocus", 0, 1, 0, CPoint()},
        {WM_KILLFOCUS, 0, 0, "KillFocus", 0, 0, 0, CPoint()},
        {WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2), "LButtonDown", 0, 0, 0, CPoint(1, 2)},
        {WM_LBUTTONUP, 0, MAKELPARAM(3, 4), "LButtonUp", 0, 0, 0, CPoint(3, 4)},
        {WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 6), "LButtonDblClk", 0, 0, 0, CPoint(5, 6)},
        {WM_RBUTTONDOWN, 0, MAKELPARAM(7, 8), "RButtonDown", 0, 0, 0, CPoint(7, 8)},
        {WM_RBUTTONUP, 0, MAKELPARAM(9, 10), "RButtonUp", 0, 0, 0, CPoint(9, 10)},
        {WM_RBUTTONDBLCLK, 0, MAKELPARAM(11, 12), "RButtonDblClk", 0, 0, 0, CPoint(11, 12)},
        {WM_MBUTTONDOWN, 0, MAKELPARAM(13, 14), "MButtonDown", 0, 0, 0, CPoint(13, 14)},
        {WM_MBUTTONUP, 0, MAKELPARAM(15, 16), "MButtonUp", 0, 0, 0, CPoint(15, 16)},
        {WM_MOUSEMOVE, 0, MAKELPARAM(17, 18), "MouseMove", 0, 0, 0, CPoint(17, 18)},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(19, 20), "MouseWheel", TRUE, 240, 0, CPoint(19, 20)},
        {WM_MOUSELEAVE, 0, 0, "MouseLeave", 0, 0, 0, CPoint()},
        {WM_KEYDOWN, 'K', 1, "KeyDown", 0, 'K', 0, CPoint()},
        {WM_KEYUP, 'L', 1, "KeyUp", 0, 'L', 0, CPoint()},
        {WM_CHAR, 'm', 1, "Char", 0, 'm', 0, CPoint()},
        {WM_SYSKEYDOWN, VK_F10, 1, "SysKeyDown", 0, VK_F10, 0, CPoint()},
        {WM_SYSCOMMAND, SC_KEYMENU, 0, "SysCommand", 0, SC_KEYMENU, 0, CPoint()},
        {WM_SETCURSOR, reinterpret_cast<WPARAM>(hLabel), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor", TRUE,
         HTCLIENT, WM_MOUSEMOVE, CPoint()},
        {WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hLabel), "CtlColor",
         reinterpret_cast<LRESULT>(TestBrush()), CTLCOLOR_BTN, 1, CPoint()},
        {WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hLabel), "CtlColor",
         reinterpret_cast<LRESULT>(TestBrush()), CTLCOLOR_EDIT, 1, CPoint()},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 33), 0, "HScroll", 0, SB_THUMBTRACK, 33, CPoint()},
        {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "VScroll", 0, SB_LINEDOWN, 0, CPoint()},
        {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hLabel), MAKELPARAM(-1, -1), "ContextMenu", 0, 0, 0, CPoint(-1, -1)},
        {WM_NCHITTEST, 0, MAKELPARAM(21, 22), "NcHitTest", HTCAPTION, 0, 0, CPoint(21, 22)},
        {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), "GetMinMaxInfo", 0, 1, 0, CPoint()},
        {WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp), "WindowPosChanging", 0, 1, 0, CPoint()},
        {WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp), "WindowPosChanged", 0, 1, 0, CPoint()},
        {WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&dis), "DrawItem", TRUE, 5, 0, CPoint()},
        {WM_MEASUREITEM, 6, reinterpret_cast<LPARAM>(&mis), "MeasureItem", TRUE, 6, 0, CPoint()},
        {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(2, TRUE), "InitMenuPopup", 0, 2, TRUE, CPoint()},
        {WM_CAPTURECHANGED, 0, 0, "CaptureChanged", 0, 0, 0, CPoint()},
        {WM_DROPFILES, 0, 0, "DropFiles", 0, 0, 0, CPoint()},
        {WM_SETTINGCHANGE, SPI_SETWORKAREA, reinterpret_cast<LPARAM>(L"Policy"), "SettingChange", 0, SPI_SETWORKAREA, 1,
         CPoint()},
        {WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800), "DisplayChange", 0, 32, 0, CPoint(1280, 800)},
        {WM_ENDSESSION, TRUE, 0, "EndSession", 0, TRUE, 0, CPoint()},
        {WM_QUERYENDSESSION, 0, 0, "QueryEndSession", TRUE, 0, 0, CPoint()},
        {WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), "CopyData", TRUE, 77, 0, CPoint()},
        {WM_HOTKEY, 3, MAKELPARAM(MOD_CONTROL, 'D'), "HotKey", 0, 3, MOD_CONTROL, CPoint()}, // key 'D' in c
        {WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), "MouseActivate", MA_NOACTIVATE, HTCLIENT,
         WM_LBUTTONDOWN, CPoint()},
        {WM_NCPAINT, 1, 0, "NcPaint", 0, 0, 0, CPoint()},
        {WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&ncp.rgrc[0]), "NcCalcSize", 0, FALSE, 0, CPoint()},
        {WM_GETDLGCODE, 0, 0, "GetDlgCode", DLGC_WANTALLKEYS, 0, 0, CPoint()},
        {WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&sizing), "Sizing", TRUE, WMSZ_BOTTOMRIGHT, 0, CPoint()},
        {WM_ENTERSIZEMOVE, 0, 0, "EnterSizeMove", 0, 0, 0, CPoint()},
        {WM_EXITSIZEMOVE, 0, 0, "ExitSizeMove", 0, 0, 0, CPoint()},
        {WM_PAINT, 0, 0, "Paint", 0, 0, 0, CPoint()},
    };
    for (const Case& c : cases) {
        // Creating the window and each earlier row leave their marks, so without this a message
        // that reached no handler could pass on a stale name.
        wnd.last.clear();
        // The third number is left out on purpose of the reset, as it is checked only after the
        // loop.
        wnd.a = wnd.b = 0;
        wnd.point = CPoint();
        // SendMessage returns after the window procedure has finished, so the fields can be read
        // at once without pumping messages.
        const LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
        // The name is compared first because it tells a message routed to the wrong handler from
        // one whose arguments were unpacked wrongly. Hexadecimal matches the way message numbers
        // are usually written: WM_MOUSEWHEEL shows as 20a, not 522.
        EXPECT_EQ(wnd.last, c.handler) << std::hex << c.message;
        EXPECT_EQ(result, c.result) << c.handler;
        EXPECT_EQ(wnd.a, c.a) << c.handler;
        EXPECT_EQ(wnd.b, c.b) << c.handler;
        EXPECT_EQ(wnd.point, c.point) << c.handler;
    }
    // Still holds the value from the WM_HOTKEY row, as no later handler writes this field.
    EXPECT_EQ(wnd.c, static_cast<UINT>('D')) << "WM_HOTKEY's virtual key";
    // The flag starts false and only OnInitMenuPopup sets it, so true proves that the menu handle
    // from wParam arrived as an object.
    EXPECT_TRUE(wnd.popupSeen) << "the popup reaches OnInitMenuPopup as a CMenu";
    ::DestroyMenu(hMenu);
    ::ReleaseDC(wnd.m_hWnd, hdc);
}
