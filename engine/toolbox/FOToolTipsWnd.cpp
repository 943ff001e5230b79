/*
 * Shows a text tip in a pop-up window cut to the outline of a rounded box with a stem. Show
 * measures the text, sizes the window and has BuildRegion and PlaceBalloon shape and place it;
 * OnPaint then draws the lines and traces the outline kept in m_rgn. A timer compares the cursor
 * with the owner's client area, and leaving that area, like moving the mouse over the tip, leads
 * to Hide. Hide destroys the window but keeps the registered class and its brush, so the next Show
 * merely creates a window again.
 */
#include "engine/toolbox/FOToolTipsWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "framework/DC.h"

#include <algorithm>
#include <cstdarg>

IMPLEMENT_DYNAMIC(CFOToolTipsWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOToolTipsWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// The timer's identifier, not its period; the period is m_nDuration.
const UINT_PTR kCheckTimer = 2000;
// COLORREF holds its bytes as blue, green, red, so this is red 255, green 255, blue 223, a pale
// yellow.
const COLORREF kBackColor = 0xDFFFFF;
}

CFOToolTipsWnd::CFOToolTipsWnd()
    : m_nDuration(4500), m_hBackBrush(nullptr), m_pt(0, 0), m_bShown(FALSE), m_pOwner(nullptr)
{
}

CFOToolTipsWnd::~CFOToolTipsWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
}

void CFOToolTipsWnd::ShowFormatted(int x, int y, CWnd* pOwner, LPCTSTR lpszFormat, ...)
{
    CString strText;
    va_list args;
    va_start(args, lpszFormat);
    strText.FormatV(lpszFormat, args);
    va_end(args);
    Show(strText, x, y, pOwner);
}

void CFOToolTipsWnd::Show(LPCTSTR lpszText, int x, int y, CWnd* pOwner)
{
    // A tip that is still up gives its window to the new text. Its timer is stopped so that the
    // new tip gets a full period.
    if (m_bShown && GetSafeHwnd())
    {
        m_rgn.DeleteObject();
        ShowWindow(SW_HIDE);
        UpdateWindow();
        KillTimer(kCheckTimer);
        m_bShown = FALSE;
    }
    else if (!GetSafeHwnd())
    {
        // The class is registered for the first tip and its name kept; without this test each new
        // window would make another brush.
        if (m_strClass.IsEmpty())
        {
            m_hBackBrush = ::CreateSolidBrush(kBackColor);
            m_strClass = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                             m_hBackBrush, nullptr);
        }
        // The size is zero because the text has not been measured yet. On failure m_bShown is
        // still FALSE, so Hide has nothing to do.
        if (!CreateEx(WS_EX_WINDOWEDGE, m_strClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                      pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
            return;
    }
    m_pOwner = pOwner;
    ShowWindow(SW_HIDE);
    UpdateWindow();
    m_strText = lpszText;
    m_pt = CPoint(x, y);

    // Counts the lines and finds the longest one. "Ab\nCdef" gives lengths 2 and 4, so nLines is 2
    // and nLongest 4. Starting nLongest at 1 leaves room for one character when the text is empty.
    int nLines = 0, nLongest = 1, nStart = 0;
    for (;;)
    {
        const int nEnd = m_strText.Find(L'\n', nStart);
        const int nLength = (nEnd < 0 ? m_strText.GetLength() : nEnd) - nStart;
        nLongest = std::max(nLongest, nLength);
        ++nLines;
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }

    CSize extent;
    {
        CWnd* pDesktop = CWnd::GetDesktopWindow();
        CClientDC dc(pDesktop);
        CFont* pOld = dc.SelectObject(&FOGetGlobals().fontMenu);
        extent = dc.GetTextExtent(CString(L"AaBbCc"));
        dc.SelectObject(pOld);
    }
    // The width is an estimate from the average of six sample letters. With an extent of 42 x 15,
    // one-pixel borders and the text above, the window is 7 * 4 + 4 + 30 = 62 wide and 15 * 2 + 4
    // + 30 = 64 high. The spare 30 rows include the 20 that BuildRegion leaves below the box for
    // the stem.
    const int nWidth = (extent.cx / 6) * nLongest + 4 * ::GetSystemMetrics(SM_CXBORDER) + 30;
    const int nHeight = extent.cy * nLines + 4 * ::GetSystemMetrics(SM_CYBORDER) + 30;
    CRect rcDesktop;
    CWnd::GetDesktopWindow()->GetClientRect(&rcDesktop);
    // A first place: right of the point, or left of it when the desktop's right edge would be
    // reached, and above it if there is room. It serves as the bounds from which PlaceBalloon
    // works out the final place.
    const int nLeft = x + nWidth < rcDesktop.right ? x : x - nWidth;
    const int nTop = y - nHeight - 5 > 0 ? y - nHeight - 5 : y + nHeight + 5;
    MoveWindow(nLeft, nTop, nWidth, nHeight);
    m_bShown = TRUE;
    BuildRegion(nWidth, nHeight, x, y, nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    // The first cursor check comes a whole period after the tip appears, and the timer then
    // repeats until the tip closes.
    SetTimer(kCheckTimer, m_nDuration, nullptr);
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
}

void CFOToolTipsWnd::Hide()
{
    if (!m_bShown)
        return;
    // The outline must go with the window: were it kept, BuildRegion would find an equal one for
    // the next window and return without giving that window its region.
    m_rgn.DeleteObject();
    if (GetSafeHwnd())
        DestroyWindow();
    m_bShown = FALSE;
}

void CFOToolTipsWnd::PlaceBalloon(int W, int H, int px, int py, const RECT& rcBounds, CRect& rcWindow, int& nStemX)
{
    const int q = (W - 20) / 4;
    // The stem's column, a quarter of the width less 20, kept 8 pixels from both sides. The inner
    // max stops the upper limit falling below the lower one, which std::clamp does not allow: for
    // W = 12 both limits are 8.
    const int b = std::clamp(q, 8, std::max(8, W - 8));
    const int dx = px - b;
    const int dy = py - (H - 2);
    int e = 0;
    // Moves the window sideways into the bounds. For W = 62, H = 64, the point (100, 200) and
    // bounds from 100 to 162, b is 10 and dx 90, so e becomes 10.
    if (dx < rcBounds.left)
        e = rcBounds.left - dx;
    else if (dx + W >= rcBounds.right)
        e = rcBounds.right - dx - W;
    int f = 0;
    if (dy + 20 < rcBounds.top)
        f = rcBounds.top - dy - 20;
    else if (dy + H - 20 >= rcBounds.bottom)
        f = rcBounds.bottom - dy - H + 20;
    // Taking the shift off again keeps the stem's tip at px: in the example nStemX is 0 and the
    // window starts at 100. A vertical shift f is not made up for in this way.
    nStemX = b - e;
    rcWindow.SetRect(dx + e, dy + f, dx + e + W, dy + f + H);
}

void CFOToolTipsWnd::BuildRegion(int W, int H, int px, int py, int L, int T, int R, int B)
{
    const int q = (W - 20) / 4;
    const int a = std::clamp(q + 20, 8, std::max(8, W - 8));
    CRect rcWindow;
    int nStemX = 0;
    PlaceBalloon(W, H, px, py, CRect(L, T, R, B), rcWindow, nStemX);
    // The stem's base lies at H - 22, two rows inside the box that ends at H - 20, so the two
    // shapes join without a gap.
    POINT stem[3] = {{a, H - 22}, {nStemX, H - 2}, {std::clamp(q, 8, std::max(8, W - 8)), H - 22}};
    MoveWindow(rcWindow.left, rcWindow.top, W, H);

    CRgn rgnStem, rgnBody, rgn;
    rgnStem.CreatePolygonRgn(stem, 3, ALTERNATE);
    rgnBody.CreateRoundRectRgn(0, 0, W, H - 20, 24, 24);
    // CombineRgn needs an existing region as its target, hence the empty one; the same goes for
    // m_rgn before CopyRgn.
    rgn.CreateRectRgn(0, 0, 0, 0);
    rgn.CombineRgn(&rgnStem, &rgnBody, RGN_OR);
    if (m_rgn.GetSafeHandle() && ::EqualRgn(static_cast<HRGN>(m_rgn.GetSafeHandle()), static_cast<HRGN>(rgn.GetSafeHandle())))
        return;
    if (!m_rgn.GetSafeHandle())
        m_rgn.CreateRectRgn(0, 0, 0, 0);
    m_rgn.CopyRgn(&rgn);
    // The window owns the region it is given; keep our copy apart.
    HRGN hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hWindowRgn, static_cast<HRGN>(rgn.GetSafeHandle()), nullptr, RGN_COPY);
    ::SetWindowRgn(m_hWnd, hWindowRgn, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CFOToolTipsWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CFont* pOld = dc.SelectObject(&FOGetGlobals().fontMenu);
    const COLORREF crOld = dc.SetTextColor(RGB(0, 0, 0));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const int cy = dc.GetTextExtent(CString(L"A")).cy;
    int y = 2 * ::GetSystemMetrics(SM_CYBORDER);
    // With several lines the first is a bold, centred title; a single line stays in the normal
    // font.
    const BOOL bMulti = m_strText.Find(L'\n') >= 0;
    int nStart = 0;
    for (int nLine = 0;; ++nLine)
    {
        const int nEnd = m_strText.Find(L'\n', nStart);
        const CString strLine = m_strText.Mid(nStart, (nEnd < 0 ? m_strText.GetLength() : nEnd) - nStart);
        if (bMulti && nLine == 0)
        {
            dc.SelectObject(&FOGetGlobals().fontBoldMenu);
            CRect rcLine(rc.left, y, rc.right, y + cy + 2);
            dc.DrawText(strLine, &rcLine, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            dc.SelectObject(&FOGetGlobals().fontMenu);
        }
        else
        {
            CRect rcLine(rc.left + 3, y, rc.right, y + cy + 2);
            dc.DrawText(strLine, &rcLine, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        y += cy + 2;
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
    dc.SelectObject(pOld);
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
    // Traces our copy of the outline, since the region given to the window belongs to the system.
    if (m_rgn.GetSafeHandle())
    {
        CBrush brush;
        brush.CreateSolidBrush(RGB(0, 0, 0));
        dc.FrameRgn(&m_rgn, &brush, 1, 1);
    }
}

void CFOToolTipsWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Hide();
}

void CFOToolTipsWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    // Without an owner there is no area to check, so such a tip ends at the first tick.
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
    {
        KillTimer(kCheckTimer);
        Hide();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pOwner->ScreenToClient(&pt);
    CRect rcOwner;
    m_pOwner->GetClientRect(&rcOwner);
    if (!rcOwner.PtInRect(pt))
    {
        ShowWindow(SW_HIDE);
        KillTimer(kCheckTimer);
        Hide();
    }
}

BOOL CFOToolTipsWnd::PreTranslateMessage(MSG* pMsg)
{
    const UINT m = pMsg->message;
    // The range runs over the down, up and double-click messages of the left, right and middle
    // buttons; plain moves and the wheel lie outside it.
    const BOOL bClient = m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK;
    const BOOL bNonClient = m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK;
    if (!bClient && !bNonClient)
        return CWnd::PreTranslateMessage(pMsg);
    if (m_pOwner && m_pOwner->GetSafeHwnd())
    {
        // The halves of lParam are signed: without the casts a point left of or above the origin
        // would become a large positive one.
        CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        ClientToScreen(&pt);
        m_pOwner->ScreenToClient(&pt);
        MSG forwarded = *pMsg;
        forwarded.hwnd = m_pOwner->GetSafeHwnd();
        forwarded.lParam = MAKELPARAM(pt.x, pt.y);
        ::DispatchMessageW(&forwarded);
    }
    // The click ends here even when there is no owner to pass it to.
    return TRUE;
}
