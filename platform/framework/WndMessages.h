// Message-map entries for the standard window messages, each calling the
// handler of the usual name and signature (see CWnd's afx_msg members).
// Included by Wnd.h.
#pragma once

#ifndef WM_CTLCOLOR
// Turns raw window messages into typed handler calls: each ON_WM_ macro expands to one message-map
// entry whose thunk unpacks wParam and lParam from call_ and calls the handler on p_. The thunk
// then returns TRUE, which marks the message as handled, so a handler that wants default
// processing must call Default() itself. Handlers with a return value store it in call_.lResult;
// void ones leave it alone, except for draw, measure and sizing, which report TRUE. Reflected
// entries use the same scheme with the message number raised by WM_REFLECT_BASE, so a control can
// tell its own notifications from those of its children.
#define WM_CTLCOLOR 0x0019 // the family WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC, keyed as one
#endif

namespace qvwnd {
// The casts to short keep the sign, which matters on monitors left of or above the primary one.
// For 0x0014FFF6 the point is (-10, 20); without the cast x would be 65526.
inline CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}
} // namespace qvwnd

// An entry for `message` whose thunk runs the statements given.
#define AFX_WM_ENTRY(message, ...) {(UINT)(message), 0, 0, 0, AFX_MSG_THUNK(__VA_ARGS__ return TRUE;)},
// Shared by the button and move messages: wParam holds the key and button flags, and the point is
// in client coordinates.
#define AFX_WM_MOUSE_ENTRY(message, handler)                                                       \
    AFX_WM_ENTRY(message, p_->handler(static_cast<UINT>(call_.wParam), qvwnd::PointFromLParam(call_.lParam));)
// The low word of lParam is the repeat count and the high word holds the scan code and flags:
// 0xC01E0001 gives a count of 1 and flags 0xC01E.
#define AFX_WM_KEY_ENTRY(message, handler)                                                         \
    AFX_WM_ENTRY(message, p_->handler(static_cast<UINT>(call_.wParam), LOWORD(call_.lParam), HIWORD(call_.lParam));)

// The result must reach lResult, since -1 from the handler cancels the creation of the window.
#define ON_WM_CREATE()                                                                             \
    AFX_WM_ENTRY(WM_CREATE, call_.lResult = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call_.lParam));)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, p_->OnDestroy();)
// The last message a window gets; CWnd's own handler does the detaching, so an override has to
// call it.
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, p_->OnNcDestroy();)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, p_->OnPaint();)
// A nonzero result tells the system that the background is already erased.
#define ON_WM_ERASEBKGND()                                                                         \
    AFX_WM_ENTRY(WM_ERASEBKGND,                                                                    \
                 call_.lResult = p_->OnEraseBkgnd(qvwnd::DCFromHandle(reinterpret_cast<HDC>(call_.wParam)));)
// Width and height are taken unsigned, as a client area cannot have a negative size.
#define ON_WM_SIZE()                                                                               \
    AFX_WM_ENTRY(WM_SIZE, p_->OnSize(static_cast<UINT>(call_.wParam), LOWORD(call_.lParam), HIWORD(call_.lParam));)
// Unlike a size, a position can be negative, hence the casts to short before widening to int.
#define ON_WM_MOVE()                                                                               \
    AFX_WM_ENTRY(WM_MOVE, p_->OnMove(static_cast<short>(LOWORD(call_.lParam)), static_cast<short>(HIWORD(call_.lParam)));)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, p_->OnTimer(static_cast<UINT_PTR>(call_.wParam));)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, p_->OnClose();)
// The status in lParam is zero when the message comes from a call to ShowWindow.
#define ON_WM_SHOWWINDOW()                                                                         \
    AFX_WM_ENTRY(WM_SHOWWINDOW, p_->OnShowWindow(static_cast<BOOL>(call_.wParam), static_cast<UINT>(call_.lParam));)
// wParam is split: the low word is the activation state, the high word is nonzero when the window
// is minimized. The other window's handle may be zero.
#define ON_WM_ACTIVATE()                                                                           \
    AFX_WM_ENTRY(WM_ACTIVATE, p_->OnActivate(LOWORD(call_.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)), \
                                             static_cast<BOOL>(HIWORD(call_.wParam)));)
#define ON_WM_ACTIVATEAPP()                                                                        \
    AFX_WM_ENTRY(WM_ACTIVATEAPP, p_->OnActivateApp(static_cast<BOOL>(call_.wParam), static_cast<DWORD>(call_.lParam));)
// wParam names the window losing the focus here, and the one gaining it in the kill-focus entry
// below; either handle may be zero.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, p_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)));)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, p_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)));)

#define ON_WM_LBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Sent only to windows whose class has the CS_DBLCLKS style, and in place of the second
// button-down message.
#define ON_WM_LBUTTONDBLCLK() AFX_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_WM_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// The point is in screen coordinates, as the message gives it.
#define ON_WM_MOUSEWHEEL()                                                                         \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, call_.lResult = p_->OnMouseWheel(LOWORD(call_.wParam), static_cast<short>(HIWORD(call_.wParam)), \
                                                                 qvwnd::PointFromLParam(call_.lParam));)
// Arrives only after the window has asked for it with TrackMouseEvent, and each request is good
// for one message.
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, p_->OnMouseLeave();)

#define ON_WM_KEYDOWN() AFX_WM_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// The first argument is a character code here, not a virtual-key code as in the key-down and
// key-up entries.
#define ON_WM_CHAR() AFX_WM_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
// wParam is passed whole, and the system uses its low four bits itself. A handler must mask them
// before comparing: 0xF012 & 0xFFF0 gives 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                         \
    AFX_WM_ENTRY(WM_SYSCOMMAND, p_->OnSysCommand(static_cast<UINT>(call_.wParam), call_.lParam);)
// The low word of lParam is the hit-test code and the high word the mouse message that caused
// this. A TRUE result stops further cursor processing.
#define ON_WM_SETCURSOR()                                                                          \
    AFX_WM_ENTRY(WM_SETCURSOR, call_.lResult = p_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                                               LOWORD(call_.lParam), HIWORD(call_.lParam));)
// Any of WM_CTLCOLORBTN ... WM_CTLCOLORSTATIC; nCtlColor is CTLCOLOR_BTN ...
#define ON_WM_CTLCOLOR()                                                                           \
    AFX_WM_ENTRY(WM_CTLCOLOR, call_.lResult = reinterpret_cast<LRESULT>(p_->OnCtlColor(                    \
                                  qvwnd::DCFromHandle(reinterpret_cast<HDC>(call_.wParam)),                \
                                  CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)), call_.nCode));)
// The position is only the 16 bits in the high word and means something only for the thumb codes.
// Longer ranges need GetScrollInfo. The bar's handle is zero for the window's own scroll bar.
#define ON_WM_HSCROLL()                                                                            \
    AFX_WM_ENTRY(WM_HSCROLL, p_->OnHScroll(LOWORD(call_.wParam), HIWORD(call_.wParam),                     \
                                           qvwnd::ScrollBarFromHandle(reinterpret_cast<HWND>(call_.lParam)));)
#define ON_WM_VSCROLL()                                                                            \
    AFX_WM_ENTRY(WM_VSCROLL, p_->OnVScroll(LOWORD(call_.wParam), HIWORD(call_.wParam),                     \
                                           qvwnd::ScrollBarFromHandle(reinterpret_cast<HWND>(call_.lParam)));)
// The point is in screen coordinates. When the menu is asked for from the keyboard, lParam is -1
// and the point becomes (-1, -1), so the handler must choose a place itself.
#define ON_WM_CONTEXTMENU()                                                                        \
    AFX_WM_ENTRY(WM_CONTEXTMENU, p_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                                   qvwnd::PointFromLParam(call_.lParam));)
// The point is in screen coordinates, and the result is the hit-test code that decides how the
// system treats the mouse there.
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, call_.lResult = p_->OnNcHitTest(qvwnd::PointFromLParam(call_.lParam));)
// The handler answers by changing the structure in place, so the pointer is passed straight
// through and no result is stored.
#define ON_WM_GETMINMAXINFO()                                                                      \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call_.lParam));)
// The handler may edit the structure to alter the coming move or resize; in the changed entry
// below the move has already happened.
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call_.lParam));)
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call_.lParam));)
// TRUE is stored after the handler returns, so it replaces any result left by processing inside
// the handler.
#define ON_WM_DRAWITEM()                                                                           \
    AFX_WM_ENTRY(WM_DRAWITEM, p_->OnDrawItem(static_cast<int>(call_.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call_.lParam)); \
                 call_.lResult = TRUE;)
#define ON_WM_MEASUREITEM()                                                                        \
    AFX_WM_ENTRY(WM_MEASUREITEM, p_->OnMeasureItem(static_cast<int>(call_.wParam),                         \
                                                   reinterpret_cast<LPMEASUREITEMSTRUCT>(call_.lParam));   \
                 call_.lResult = TRUE;)
// The low word of lParam is the popup's position in its parent menu; the high word is nonzero for
// the window menu.
#define ON_WM_INITMENUPOPUP()                                                                      \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, p_->OnInitMenuPopup(qvwnd::MenuFromHandle(reinterpret_cast<HMENU>(call_.wParam)), \
                                                       LOWORD(call_.lParam), static_cast<BOOL>(HIWORD(call_.lParam)));)
// lParam is the window gaining the capture, not the one losing it.
#define ON_WM_CAPTURECHANGED()                                                                     \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, p_->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)));)
// The handler has to release the drop handle with DragFinish.
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, p_->OnDropFiles(reinterpret_cast<HDROP>(call_.wParam));)
// The string in lParam may be null, so a handler must check it before comparing.
#define ON_WM_SETTINGCHANGE()                                                                      \
    AFX_WM_ENTRY(WM_SETTINGCHANGE, p_->OnSettingChange(static_cast<UINT>(call_.wParam), reinterpret_cast<LPCTSTR>(call_.lParam));)
// The arguments are the colour depth in bits per pixel, then the screen width and height.
#define ON_WM_DISPLAYCHANGE()                                                                      \
    AFX_WM_ENTRY(WM_DISPLAYCHANGE, p_->OnDisplayChange(static_cast<UINT>(call_.wParam), LOWORD(call_.lParam), HIWORD(call_.lParam));)
// The argument is FALSE when the session is not ending after all, so final clean-up depends on
// testing it.
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, p_->OnEndSession(static_cast<BOOL>(call_.wParam));)
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, call_.lResult = p_->OnQueryEndSession();)
// The data belongs to the sender and is valid only while the message is handled; keep a copy if it
// is needed later.
#define ON_WM_COPYDATA()                                                                           \
    AFX_WM_ENTRY(WM_COPYDATA, call_.lResult = p_->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                                             reinterpret_cast<COPYDATASTRUCT*>(call_.lParam));)
// The order is hot-key id, modifier flags, then virtual-key code.
#define ON_WM_HOTKEY()                                                                             \
    AFX_WM_ENTRY(WM_HOTKEY, p_->OnHotKey(static_cast<UINT>(call_.wParam), LOWORD(call_.lParam), HIWORD(call_.lParam));)
// The result decides whether the click activates the window and whether the mouse message is then
// discarded.
#define ON_WM_MOUSEACTIVATE()                                                                      \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, call_.lResult = p_->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                                                       LOWORD(call_.lParam), HIWORD(call_.lParam));)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, p_->OnNcPaint();)
// When the flag is FALSE, lParam points to a single RECT, so the handler may touch only rgrc[0] of
// the structure.
#define ON_WM_NCCALCSIZE()                                                                         \
    AFX_WM_ENTRY(WM_NCCALCSIZE, p_->OnNcCalcSize(static_cast<BOOL>(call_.wParam),                          \
                                                 reinterpret_cast<NCCALCSIZE_PARAMS*>(call_.lParam));)
// The result is a set of DLGC_ flags telling the dialog manager which keys the control wants for
// itself.
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, call_.lResult = p_->OnGetDlgCode();)
// The handler adjusts the drag rectangle, in screen coordinates, through the pointer; TRUE reports
// the message as processed.
#define ON_WM_SIZING()                                                                             \
    AFX_WM_ENTRY(WM_SIZING, p_->OnSizing(static_cast<UINT>(call_.wParam), reinterpret_cast<LPRECT>(call_.lParam)); \
                 call_.lResult = TRUE;)
// Paired with the exit entry below: the two bracket the system's modal loop while the user moves
// or sizes the window.
#define ON_WM_ENTERSIZEMOVE() AFX_WM_ENTRY(WM_ENTERSIZEMOVE, p_->OnEnterSizeMove();)
#define ON_WM_EXITSIZEMOVE() AFX_WM_ENTRY(WM_EXITSIZEMOVE, p_->OnExitSizeMove();)

// --- reflected to the control ---

// Handler: HBRUSH CtlColor(CDC* pDC, UINT nCtlColor); NULL lets the parent decide.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                    \
                 call_.lResult = reinterpret_cast<LRESULT>(                                        \
                     p_->CtlColor(qvwnd::DCFromHandle(reinterpret_cast<HDC>(call_.wParam)), call_.nCode));)
// Handler: void HScroll(UINT nSBCode, UINT nPos) / VScroll.
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, p_->HScroll(LOWORD(call_.wParam), HIWORD(call_.wParam));)
// No scroll bar is passed, because the object handling the reflected message is the control
// itself.
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, p_->VScroll(LOWORD(call_.wParam), HIWORD(call_.wParam));)
