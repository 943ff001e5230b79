/*
 * Paints a strip of tabs off screen from cached bitmaps and tracks the hot and the selected tab
 * from mouse messages. The owner sets the tab count first, then rectangles and pictures, because
 * the setters ignore an index outside the count. The first background erase keeps a copy of what
 * lies under the strip, and later paints start from that copy. Mouse handlers change the indexes
 * and invalidate, OnPaint turns the indexes into pictures, and a new selection is posted to the
 * parent.
 */
#include "whiteboard/deskbar/SkinTab.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {

// A section of the resource's own bits: under Wine a picture converted to the
// screen's format cost three times as much to load (the bar's ten tab pictures
// 3.7 ms against 1), and blits the same pixels.
HBITMAP LoadBitmapResource(UINT id)
{
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (hBitmap == nullptr || !::GetObjectW(hBitmap, sizeof(bm), &bm))
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinTab, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CSkinTab::CSkinTab()
    : m_nSelected(-1), m_nHot(-1), m_hBackgroundDC(nullptr), m_hBackground(nullptr), m_hOldBackground(nullptr),
      m_bCaptured(FALSE)
{
}

CSkinTab::~CSkinTab()
{
    for (auto& entry : m_pictures) {
        if (entry.second)
            ::DeleteObject(entry.second);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    if (m_hBackgroundDC) {
        ::SelectObject(m_hBackgroundDC, m_hOldBackground);
        ::DeleteDC(m_hBackgroundDC);
    }
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
}

HBITMAP CSkinTab::Picture(UINT id)
{
    const auto found = m_pictures.find(id);
    if (found != m_pictures.end())
        return found->second;
    const HBITMAP hBitmap = LoadBitmapResource(id);
    // A failed load is not stored: the caller gets null, and a later request for the id tries
    // again.
    if (hBitmap)
        m_pictures[id] = hBitmap;
    return hBitmap;
}

void CSkinTab::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control lets mouse messages fall through to its parent, and
    // neither hover nor clicks would arrive here.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CSkinTab::SetTabCount(int nCount)
{
    // Starts afresh: earlier rectangles and images are dropped, while the loaded bitmaps stay in
    // m_pictures. A negative count gives no tabs.
    m_tabs.assign(nCount > 0 ? static_cast<size_t>(nCount) : 0, Tab());
}

void CSkinTab::SetTabRect(int nIndex, const CRect& rc)
{
    if (nIndex >= 0 && nIndex < GetTabCount())
        m_tabs[nIndex].rect = rc;
}

CRect CSkinTab::GetTabRect(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[nIndex].rect : CRect(0, 0, 0, 0);
}

void CSkinTab::SetTabImages(int nIndex, UINT nNormal, UINT nHover, UINT nSelected)
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return;
    Tab& tab = m_tabs[nIndex];
    // The order must match the enum Normal, Hover, Selected, as the loop uses i for both arrays.
    // The Icon slot is left alone.
    const UINT ids[3] = {nNormal, nHover, nSelected};
    for (int i = Normal; i <= Selected; ++i)
        tab.images[i] = Picture(ids[i]);
}

void CSkinTab::SetTabIcon(int nIndex, UINT nIcon)
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return;
    m_tabs[nIndex].images[Icon] = Picture(nIcon);
}

void CSkinTab::SelectTab(int nIndex)
{
    // The index is stored unchecked; OnPaint draws no tab as selected for one outside the tabs,
    // such as -1.
    m_nSelected = nIndex;
    Invalidate(FALSE);
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(kSkinTabSelectMessage, 0, nIndex);
}

// PtInRect leaves out the right and bottom edges: with tabs from 0 to 50 and from 50 to 100, y =
// 50 hits the second.
int CSkinTab::TabFromPoint(CPoint point) const
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_tabs[i].rect.PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CSkinTab::OnEraseBkgnd(CDC* pDC)
{
    // The first erase sees what the parent painted under the strip; that copy
    // stays the strip's background from then on.
    if (!m_bCaptured && pDC != nullptr) {
        CRect rc;
        GetClientRect(&rc);
        HDC hdc = pDC->GetSafeHdc();
        m_hBackgroundDC = ::CreateCompatibleDC(hdc);
        // Made from the window's DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with it would lose the colours.
        m_hBackground = ::CreateCompatibleBitmap(hdc, rc.Width(), rc.Height());
        m_hOldBackground = ::SelectObject(m_hBackgroundDC, m_hBackground);
        ::BitBlt(m_hBackgroundDC, 0, 0, rc.Width(), rc.Height(), hdc, 0, 0, SRCCOPY);
        m_bCaptured = TRUE;
    }
    return TRUE;
}

void CSkinTab::DrawTab(HDC hdc, HDC hImageDC, const Tab& tab, int nBackground) const
{
    // Each tab reaches 4 pixels into the next one below it.
    HBITMAP back = tab.images[nBackground] ? tab.images[nBackground] : tab.images[Normal];
    if (back) {
        const SIZE size = BitmapSize(back);
        // The copy is clipped, never stretched: for a tab 60 high and a bitmap 70 high, 64 rows
        // are drawn.
        const int cx = std::min<int>(size.cx, tab.rect.Width());
        const int cy = std::min<int>(size.cy, tab.rect.Height() + 4);
        HGDIOBJ old = ::SelectObject(hImageDC, back);
        ::BitBlt(hdc, tab.rect.left, tab.rect.top, cx, cy, hImageDC, 0, 0, SRCCOPY);
        ::SelectObject(hImageDC, old);
    }
    // The offset centres an icon 23 pixels wide: in a tab 63 wide it starts at (63 - 23) / 2 = 20.
    if (HBITMAP icon = tab.images[Icon]) {
        const SIZE size = BitmapSize(icon);
        HGDIOBJ old = ::SelectObject(hImageDC, icon);
        ::BitBlt(hdc, tab.rect.left + (tab.rect.Width() - 23) / 2, tab.rect.top + 2, size.cx, size.cy, hImageDC, 0, 0,
                 SRCCOPY);
        ::SelectObject(hImageDC, old);
    }
}

void CSkinTab::OnPaint()
{
    // Constructed outside the guarded body, so the update region is validated even if the drawing
    // inside stops early.
    CPaintDC dc(this);
    Guarded(L"CSkinTab", L"OnPaint", [&] {
        CRect rc;
        GetClientRect(&rc);
        HDC hdc = dc.GetSafeHdc();
        HDC mem = ::CreateCompatibleDC(hdc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(hdc, rc.Width(), rc.Height());
        HGDIOBJ oldBitmap = ::SelectObject(mem, bitmap);
        if (m_bCaptured)
            ::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), m_hBackgroundDC, 0, 0, SRCCOPY);
        else
            ::FillRect(mem, &rc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        HDC images = ::CreateCompatibleDC(hdc);
        // From last to first, so that an upper tab's extra rows lie over the tab below. The
        // selected tab is then drawn again, over both neighbours.
        for (int i = GetTabCount() - 1; i >= 0; --i)
            DrawTab(mem, images, m_tabs[i], i == m_nHot ? Hover : Normal);
        if (m_nSelected >= 0 && m_nSelected < GetTabCount())
            DrawTab(mem, images, m_tabs[m_nSelected], Selected);
        ::DeleteDC(images);
        ::BitBlt(hdc, 0, 0, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, oldBitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
    });
}

void CSkinTab::OnMouseMove(UINT nFlags, CPoint point)
{
    const int tab = TabFromPoint(point);
    if (tab >= 0 && tab != m_nHot)
        m_nHot = tab;
    Invalidate(FALSE);
    // Leave tracking ends with the one message it sends, so it is asked for again on each move.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    CStatic::OnMouseMove(nFlags, point);
}

void CSkinTab::OnMouseLeave()
{
    m_nHot = -1;
    Invalidate(FALSE);
}

BOOL CSkinTab::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWnd)
        OnMouseLeave();
    return CStatic::PreTranslateMessage(pMsg);
}

void CSkinTab::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int tab = TabFromPoint(point);
    // Unlike SelectTab, a click on the tab already selected posts nothing.
    if (tab >= 0 && tab != m_nSelected) {
        m_nSelected = tab;
        Invalidate(FALSE);
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(kSkinTabSelectMessage, 0, tab);
    }
    CStatic::OnLButtonDown(nFlags, point);
}
