#include "whiteboard/tools/GlassButton.h"

#include "framework/WinApp.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CGlassButton, CButton)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGlassButton::CGlassButton() : m_hPicture(nullptr), m_hTip(nullptr) {}

CGlassButton::~CGlassButton()
{
    DestroyButton();
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
}

BOOL CGlassButton::CreatePictureButton(CWnd* pParent, UINT nID, int x, int y, UINT nBitmapId, LPCWSTR tip)
{
    // A section of the resource's own bits: under Wine a picture converted
    // to the screen's format cost three times as much to load, and blits the
    // same pixels.
    if (!m_hPicture)
        m_hPicture = static_cast<HBITMAP>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nBitmapId),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    int cx = 48, cy = 48;
    BITMAP bm;
    if (m_hPicture && ::GetObjectW(m_hPicture, sizeof(bm), &bm)) {
        cx = bm.bmWidth;
        cy = bm.bmHeight;
    }
    const RECT rc = {x, y, x + cx, y + cy};
    if (!Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, pParent, nID))
        return FALSE;
    m_strTip = tip ? tip : L"";
    return TRUE;
}

// The tip's window is made when the pointer first comes over the button: a
// bar of such buttons (the desk bar has six) then starts without a window per
// tip. The move that made it is handed on, so the tip's delay starts with it.
void CGlassButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_hTip == nullptr && !m_strTip.IsEmpty() && MakeTip()) {
        MSG msg = {GetSafeHwnd(), WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y)};
        msg.time = ::GetMessageTime();
        msg.pt = {point.x, point.y};
        ::ClientToScreen(GetSafeHwnd(), &msg.pt);
        ::SendMessageW(m_hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    CButton::OnMouseMove(nFlags, point);
}

BOOL CGlassButton::MakeTip()
{
    m_hTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               GetSafeHwnd(), nullptr, AfxGetInstanceHandle(), nullptr);
    if (m_hTip == nullptr)
        return FALSE;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetSafeHwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(GetSafeHwnd());
    ti.lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_strTip));
    ::SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return TRUE;
}

void CGlassButton::DestroyButton()
{
    if (m_hTip && ::IsWindow(m_hTip))
        ::DestroyWindow(m_hTip);
    m_hTip = nullptr;
    if (GetSafeHwnd() && ::IsWindow(GetSafeHwnd()))
        DestroyWindow();
}

void CGlassButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // The picture alone, at the corner: the parent's surface shows around it.
    if (m_hPicture) {
        HDC mem = ::CreateCompatibleDC(dis->hDC);
        HGDIOBJ old = ::SelectObject(mem, m_hPicture);
        BITMAP bm;
        ::GetObjectW(m_hPicture, sizeof(bm), &bm);
        ::BitBlt(dis->hDC, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
    }
    wchar_t text[128] = {};
    ::GetWindowTextW(dis->hwndItem, text, 128);
    if (text[0]) {
        RECT rc = dis->rcItem;
        ::SetBkMode(dis->hDC, TRANSPARENT);
        ::DrawTextW(dis->hDC, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// The picture is the button's size (CreatePictureButton made it so) and its
// paint covers every pixel: filling the button first only costs its first show
// time, once per button of a bar. A button without a picture, or one sized
// larger since, is filled as any button.
BOOL CGlassButton::OnEraseBkgnd(CDC* pDC)
{
    BITMAP bm;
    CRect client;
    GetClientRect(&client);
    if (m_hPicture && ::GetObjectW(m_hPicture, sizeof(bm), &bm) && bm.bmWidth >= client.Width() &&
        bm.bmHeight >= client.Height())
        return TRUE;
    return CButton::OnEraseBkgnd(pDC);
}

BOOL CGlassButton::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}
