/*
 * Paints the program's bars, panes, captions and borders in its own colours. The kit calls the
 * On... hooks, which pass the work to the Draw... methods, and these build on Gradient, EtchedLine
 * and plain fills. Three of the looks ask UsesOwnLooks first and otherwise call the base class.
 * DrawPaneBackground finds out which bar it paints by comparing window handles with the wired
 * links, so its result depends on the wiring done elsewhere.
 */
#include "whiteboard/app/VqVisualManager.h"

#include "framework/BCGPToolBar.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Wnd.h"
#include "whiteboard/app/AppLinks.h"

#include <cstring>

namespace {

// TRIVERTEX channels are 16 bits wide, so each 8-bit value moves to the high byte: 0xFF becomes
// 0xFF00. Without the shift every gradient would come out almost black.
TRIVERTEX Vertex(int x, int y, COLORREF colour)
{
    TRIVERTEX v = {};
    v.x = x;
    v.y = y;
    v.Red = (COLOR16)(GetRValue(colour) << 8);
    v.Green = (COLOR16)(GetGValue(colour) << 8);
    v.Blue = (COLOR16)(GetBValue(colour) << 8);
    return v;
}

// The panes whose headers carry the program's gradient.
const char* const kPaneClasses[] = {"CMusicWnd",  "CToolsWnd",         "CTasksWnd", "CBeginMeeting",
                                    "CNavPaneTab", "CPgeMonitorSwitch", "CDlgPointer"};

// The match is on the exact runtime class name: a class derived from a listed one doesn't count,
// and renaming a pane class means changing its string too.
bool IsPane(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return false;
    const char* name = pWnd->GetRuntimeClass()->m_lpszClassName;
    for (const char* pane : kPaneClasses)
        if (name != nullptr && strcmp(name, pane) == 0)
            return true;
    return false;
}

} // namespace

IMPLEMENT_DYNCREATE(CVqVisualManager, CBCGPWinXPVisualManager)

CVqVisualManager& CVqVisualManager::GetInstance()
{
    static CVqVisualManager instance;
    return instance;
}

BOOL CVqVisualManager::UsesOwnLooks(CDC* pDC) const
{
    const CBCGPDisplayState& display = CBCGPDisplayState::Get();
    if (display.IsHighContrast())
        return FALSE;
    return display.GetBitsPerPixel(pDC) >= 9;
}

void CVqVisualManager::OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea)
{
    // Only tool bars are filled here, over the whole client rectangle whatever the clip; other
    // bars keep the base class's background.
    if (dynamic_cast<CBCGPToolBar*>(pBar) != nullptr) {
        pDC->FillSolidRect(&rectClient, kPaneBackground);
        return;
    }
    CBCGPWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CVqVisualManager::OnFillDialogBackground(CDC* pDC, CWnd* pDlg, const CRect& rect)
{
    DrawPaneBackground(pDC, pDlg, rect);
}

void CVqVisualManager::Gradient(CDC* pDC, const CRect& rc, COLORREF from, COLORREF to, BOOL bVertical)
{
    // GDI blends between two opposite corners, and the rectangle entry names them by their index
    // in the array. The mode then decides whether the colour changes downwards or to the right.
    TRIVERTEX v[2] = {Vertex(rc.left, rc.top, from), Vertex(rc.right, rc.bottom, to)};
    GRADIENT_RECT r = {0, 1};
    pDC->GradientFill(v, 2, &r, 1, bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void CVqVisualManager::EtchedLine(CDC* pDC, const CRect& rc)
{
    // Black goes on the top and left, white on the bottom and right. On the two-pixel strips the
    // callers pass, the two lines lie side by side and look like a groove.
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(255, 255, 255));
}

void CVqVisualManager::DrawBandedFill(CDC* pDC, const CRect& rc)
{
    if (!UsesOwnLooks(pDC)) {
        // The base class must be named in this call: the override of OnFillHighlightedArea calls
        // DrawBandedFill, so a plain call would recurse without end. The other two fallbacks
        // follow the same rule.
        CBCGPWinXPVisualManager::OnFillHighlightedArea(pDC, rc);
        return;
    }
    int i = 0;
    // Directions alternate so that neighbouring bands meet in the same colour: the first ends dark
    // at 30 where the second starts dark, and the second ends light at 60 where the third starts
    // light.
    for (int y = rc.top; y < rc.bottom; y += kBandHeight, ++i) {
        const bool even = (i % 2) == 0;
        Gradient(pDC, CRect(rc.left, y, rc.right, y + kBandHeight), even ? kBandLight : kBandDark,
                 even ? kBandDark : kBandLight, TRUE);
    }
    CRect frame = rc;
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, kBarBorderOuter, kBarBorderInner);
}

void CVqVisualManager::DrawDoubleFrame(CDC* pDC, const CRect& rc)
{
    if (!UsesOwnLooks(pDC)) {
        CBCGPWinXPVisualManager::OnDrawControlBorder(pDC, rc);
        return;
    }
    pDC->Draw3dRect(&rc, kFrameOuterLight, kFrameOuterDark);
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    pDC->Draw3dRect(&inner, kFrameInnerLight, kFrameInnerDark);
}

COLORREF CVqVisualManager::DrawTwoHalfGradient(CDC* pDC, const CRect& rc)
{
    if (!UsesOwnLooks(pDC))
        return CBCGPWinXPVisualManager::OnFillCaptionBarArea(pDC, rc);
    // An odd height leaves the extra row to the lower half: top 10 and height 25 give a middle of
    // 22, so 12 rows above and 13 below.
    const int middle = rc.top + rc.Height() / 2;
    Gradient(pDC, CRect(rc.left, rc.top, rc.right, middle), kBandLight, kBandDark, TRUE);
    Gradient(pDC, CRect(rc.left, middle, rc.right, rc.bottom), kBandDark, kBandLight, TRUE);
    return kCaptionText;
}

BOOL CVqVisualManager::SetWindowRegion(CWnd* pWnd, int cx, int cy)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The region leaves out its right and bottom edges, so one is added to keep the window's last
    // column and row visible.
    HRGN region = ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 9, 9);
    if (region == nullptr)
        return FALSE;
    // Once SetWindowRgn succeeds the system owns the region and it must not be deleted; after a
    // failure it is still ours to free.
    if (!::SetWindowRgn(pWnd->GetSafeHwnd(), region, TRUE)) {
        ::DeleteObject(region);
        return FALSE;
    }
    return TRUE;
}

BOOL CVqVisualManager::DrawNonClient(CWnd* pWnd, int nFrameWidth)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CWindowDC dc(pWnd);
    CRect rc;
    pWnd->GetWindowRect(&rc);
    // A window DC has its origin at the window's top left corner, while GetWindowRect gives screen
    // coordinates, so the rectangle is moved to 0, 0.
    rc.OffsetRect(-rc.left, -rc.top);
    dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    // A frame width of 3 paints four coloured frames, at 1 to 4 pixels from the edge, inside the
    // black one.
    for (int i = 0; i < nFrameWidth + 1; ++i) {
        rc.DeflateRect(1, 1);
        dc.Draw3dRect(&rc, kDeskBarBackground, kDeskBarBackground);
    }
    return TRUE;
}

void CVqVisualManager::DrawPaneBackground(CDC* pDC, CWnd* pWnd, const CRect& rc, const int* pGroupEnds, int nGroups,
                                          BOOL bVertical)
{
    // Every kit bar is drawn here, also where no desk bar or drawing tool
    // bar is wired (a bar shown on its own): it is then a plain pane.
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    // The handle is tested for null first, so a window without one can't match a desk bar that has
    // none either. IsWired has to come before the link is used.
    if (hWnd != nullptr && IsWired(g_pDeskBarLink) && hWnd == g_pDeskBarLink->GetDeskBarWnd()) {
        pDC->FillSolidRect(&rc, kDeskBarBackground);
        EtchedLine(pDC, CRect(rc.left, 21, rc.right, 23));
        return;
    }
    pDC->FillSolidRect(&rc, kPaneBackground);
    if (hWnd == nullptr || !IsWired(g_pDrawToolBarLink) || hWnd != g_pDrawToolBarLink->GetHwnd())
        return;
    int ends[2] = {};
    // Without group ends from the caller, the bar supplies the count and the orientation as well,
    // replacing both arguments.
    if (pGroupEnds == nullptr) {
        nGroups = g_pDrawToolBarLink->GetGroupEnds(ends, 2, &bVertical);
        pGroupEnds = ends;
    }
    // The drawing tool bar: an etched line across the bar before each
    // group boundary but the last.
    for (int i = 0; i < nGroups && i < 2; ++i) {
        // The line takes the two pixels before the boundary: an end of 100 is drawn from 98 to
        // 100. The loop's limit of 2 matches the size of the local array.
        const int end = pGroupEnds[i] - 2;
        if (bVertical)
            EtchedLine(pDC, CRect(rc.left + 3, end, rc.right - 2, end + 2));
        else
            EtchedLine(pDC, CRect(end, rc.top + 3, end + 2, rc.bottom - 2));
    }
}

void CVqVisualManager::DrawPaneHeader(CDC* pDC, CWnd* pWnd, const CRect& rc)
{
    if (IsPane(pWnd))
        Gradient(pDC, rc, kPaneHeaderStart, kPaneBackground, FALSE);
}

void CVqVisualManager::DrawPaneHintText(CDC* pDC, const CRect& rc, const CString& text)
{
    HGDIOBJ oldFont = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF oldColour = pDC->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect box = rc;
    pDC->DrawText(text, &box, DT_WORDBREAK);
    // The device context belongs to the caller, so mode, colour and font are put back. The font is
    // a stock object and needs no deleting.
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    ::SelectObject(pDC->GetSafeHdc(), oldFont);
}
