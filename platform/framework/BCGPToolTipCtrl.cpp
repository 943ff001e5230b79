/*
 * Turns the system tool tip into a larger panel with an optional icon, a title, a separator line
 * and a wrapped description. When the tip shows, it asks for a new size; the position handler
 * replaces whatever size is proposed with one measured from the current content and keeps the tip
 * on its monitor. Measuring and painting both go through the same layout routine, so the window
 * fits what is drawn in it. The title is read from the control each time, while the description
 * and the drawing options are members.
 */
#include "framework/BCGPToolTipCtrl.h"

#include "framework/DC.h"

#include <algorithm>

namespace {

const int kMarginX = 6;
const int kMarginY = 4;
const int kIconGap = 6;       // between the icon and the title
const int kSeparatorGap = 3;  // above and below the line under the title

} // namespace

IMPLEMENT_DYNAMIC(CBCGPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CBCGPToolTipCtrl, CToolTipCtrl)
    ON_NOTIFY_REFLECT(TTN_SHOW, &CBCGPToolTipCtrl::OnShow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CBCGPToolTipCtrl::CBCGPToolTipCtrl(const CBCGPToolTipParams* pParams)
{
    SetParams(pParams);
}

// The options are copied, so the caller may discard its struct; null restores the defaults. A tip
// already on screen is neither resized nor repainted here.
void CBCGPToolTipCtrl::SetParams(const CBCGPToolTipParams* pParams)
{
    m_params = pParams ? *pParams : CBCGPToolTipParams();
}

// An empty size means no icon: CalcLayout needs both dimensions positive before it reserves room
// for one.
CSize CBCGPToolTipCtrl::GetIconSize()
{
    return CSize(0, 0);
}

BOOL CBCGPToolTipCtrl::OnDrawIcon(CDC*, CRect)
{
    return FALSE;
}

// The 1 x 1 size is only a trigger: without SWP_NOSIZE the call reaches OnWindowPosChanging, which
// puts the measured size in its place. SWP_NOMOVE is left out too, so the monitor check there runs
// as well.
void CBCGPToolTipCtrl::OnShow(NMHDR*, LRESULT* pResult)
{
    // The system may have sized the tip before it asked (Wine does), with the
    // texts of the tool shown before: sized again now, where it stands.
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
    *pResult = 0;
}

CString CBCGPToolTipCtrl::GetLabel()
{
    // The tip's window text is the text of the tool being shown.
    wchar_t text[1024] = L"";
    ::SendMessageW(m_hWnd, WM_GETTEXT, _countof(text), reinterpret_cast<LPARAM>(text));
    // With no window text, the current tool is looked up first, because TTM_GETTEXTW finds its
    // text by the window and id that this fills in. The result stays empty when there is no
    // current tool.
    if (text[0] == 0) {
        TOOLINFOW ti = {};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        if (::SendMessageW(m_hWnd, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
            ti.lpszText = text;
            ::SendMessageW(m_hWnd, TTM_GETTEXTW, _countof(text), reinterpret_cast<LPARAM>(&ti));
        }
    }
    return text;
}

// The handle belongs to the control or to the system, so callers must not delete it.
HFONT CBCGPToolTipCtrl::NormalFont()
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    return hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CBCGPToolTipCtrl::BoldFont()
{
    const HFONT hNormal = NormalFont();
    if (!m_params.m_bBoldLabel)
        return hNormal;
    // The bold font is cached and rebuilt only when the control's font handle has changed. If
    // creation fails, the normal font serves and the next call tries again.
    if (m_fontBold.GetSafeHandle() == nullptr || m_hBoldFrom != hNormal) {
        LOGFONTW lf = {};
        ::GetObjectW(hNormal, sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.DeleteObject();
        if (!m_fontBold.CreateFontIndirect(&lf))
            return hNormal;
        m_hBoldFrom = hNormal;
    }
    return m_fontBold;
}

// Computes all positions in client coordinates, using hdc only to measure, and gives hdc its old
// font back.
CBCGPToolTipCtrl::Layout CBCGPToolTipCtrl::CalcLayout(HDC hdc)
{
    Layout layout;
    const CString label = GetLabel();
    const CSize icon = m_params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
    const bool hasIcon = icon.cx > 0 && icon.cy > 0;

    HGDIOBJ oldFont = ::SelectObject(hdc, BoldFont());
    CRect rcLabel(0, 0, 0, 0);
    if (!label.IsEmpty())
        ::DrawTextW(hdc, label, label.GetLength(), &rcLabel, DT_CALCRECT | DT_NOPREFIX);

    const int textLeft = kMarginX + (hasIcon ? icon.cx + kIconGap : 0);
    const int headerHeight = std::max<int>(hasIcon ? icon.cy : 0, rcLabel.Height());
    if (hasIcon)
        layout.icon = CRect(CPoint(kMarginX, kMarginY), icon);
    // The title is centred on the taller of icon and text. With a 32 x 32 icon and a title 13
    // high, it starts at x = 6 + 32 + 6 = 44 and y = 4 + (32 - 13) / 2 = 13, and the header ends
    // at y = 36.
    layout.label = CRect(CPoint(textLeft, kMarginY + (headerHeight - rcLabel.Height()) / 2), rcLabel.Size());
    int right = layout.label.right;
    if (hasIcon)
        right = std::max<int>(right, layout.icon.right);
    int bottom = kMarginY + headerHeight;

    if (m_params.m_bDrawDescription && !m_strDescription.IsEmpty()) {
        ::SelectObject(hdc, NormalFont());
        // The description may use the full header width when that exceeds the configured maximum,
        // so a long title doesn't leave it in a narrow column.
        const int wrap = std::max(m_params.m_nMaxDescrWidth, right - kMarginX);
        CRect rcDescr(0, 0, wrap, 0);
        ::DrawTextW(hdc, m_strDescription, m_strDescription.GetLength(), &rcDescr,
                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (m_params.m_bDrawSeparator && !label.IsEmpty()) {
            // For a header ending at 36, the line is at 39 and the description starts at 43.
            layout.separatorY = bottom + kSeparatorGap;
            bottom = layout.separatorY + 1 + kSeparatorGap;
        } else {
            bottom += kSeparatorGap;
        }
        layout.description = CRect(CPoint(kMarginX, bottom), rcDescr.Size());
        right = std::max<int>(right, layout.description.right);
        bottom = layout.description.bottom;
    }
    ::SelectObject(hdc, oldFont);
    layout.size = CSize(right + kMarginX, bottom + kMarginY);
    return layout;
}

CSize CBCGPToolTipCtrl::CalcTipSize()
{
    HDC hdc = ::GetDC(m_hWnd);
    const CSize size = CalcLayout(hdc).size;
    ::ReleaseDC(m_hWnd, hdc);
    return size;
}

void CBCGPToolTipCtrl::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The system sizes the tip for its one line of text (before it shows it,
    // or while it shows); ours holds the icon, the title and the description,
    // and stays on the monitor it shows on.
    if ((lpwndpos->flags & SWP_NOSIZE) == 0) {
        const CSize client = CalcTipSize();
        // The measured size is a client size, while WINDOWPOS holds the outer size, so the borders
        // of the current styles are added.
        RECT frame = {0, 0, client.cx, client.cy};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
        lpwndpos->cx = frame.right - frame.left;
        lpwndpos->cy = frame.bottom - frame.top;
        // With SWP_NOMOVE the x and y values are ignored by the system, so there is no position to
        // correct.
        if ((lpwndpos->flags & SWP_NOMOVE) == 0) {
            MONITORINFO mi = {sizeof(mi)};
            const POINT at = {lpwndpos->x, lpwndpos->y};
            if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi)) {
                const RECT& work = mi.rcWork;
                if (lpwndpos->x + lpwndpos->cx > work.right)
                    lpwndpos->x = std::max<int>(work.left, work.right - lpwndpos->cx);
                if (lpwndpos->y + lpwndpos->cy > work.bottom) {
                    // Above the pointer rather than over it.
                    POINT cursor = at;
                    ::GetCursorPos(&cursor);
                    // A pointer below the work area, as over a taskbar, counts as being at its
                    // bottom edge. With the pointer at y = 990 and a tip 60 high, the top goes to
                    // 990 - 60 - 2 = 928, but never above the work area.
                    const int above = std::min<int>(cursor.y, work.bottom) - lpwndpos->cy - 2;
                    lpwndpos->y = std::max<int>(work.top, above);
                }
            }
        }
    }
    CToolTipCtrl::OnWindowPosChanging(lpwndpos);
}

BOOL CBCGPToolTipCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE; // painted whole in OnPaint
}

void CBCGPToolTipCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Drawn off screen and copied at once, so the tip never flickers.
    HDC mem = ::CreateCompatibleDC(hdc);
    // At least one pixel each way, since a zero dimension would yield a monochrome bitmap.
    HBITMAP bitmap = ::CreateCompatibleBitmap(hdc, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
    HGDIOBJ oldBitmap = ::SelectObject(mem, bitmap);

    // Laid out afresh from the current text and fonts, by the same routine that sized the window.
    const Layout layout = CalcLayout(mem);
    const COLORREF text = ::GetSysColor(COLOR_INFOTEXT);
    HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
    ::FillRect(mem, &client, back);
    ::DeleteObject(back);

    if (!layout.icon.IsRectEmpty()) {
        CDC* pDC = CDC::FromHandle(mem);
        OnDrawIcon(pDC, layout.icon);
    }
    ::SetBkMode(mem, TRANSPARENT);
    ::SetTextColor(mem, text);
    HGDIOBJ oldFont = ::SelectObject(mem, BoldFont());
    const CString label = GetLabel();
    RECT rcLabel = layout.label;
    ::DrawTextW(mem, label, label.GetLength(), &rcLabel, DT_NOPREFIX);
    if (layout.separatorY >= 0) {
        // The line spans the actual client width less the margins, not just the width of the text.
        RECT line = {kMarginX, layout.separatorY, client.right - kMarginX, layout.separatorY + 1};
        HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_3DSHADOW));
        ::FillRect(mem, &line, shadow);
        ::DeleteObject(shadow);
    }
    if (!layout.description.IsRectEmpty()) {
        ::SelectObject(mem, NormalFont());
        RECT rcDescr = layout.description;
        ::DrawTextW(mem, m_strDescription, m_strDescription.GetLength(), &rcDescr, DT_WORDBREAK | DT_NOPREFIX);
    }
    ::SelectObject(mem, oldFont);

    ::BitBlt(hdc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::EndPaint(m_hWnd, &ps);
}
