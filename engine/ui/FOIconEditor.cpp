/*
 * Edits a small bitmap in a modal dialog with an enlarged pixel grid, a palette, a tool bar and a
 * preview at actual size. FOEditIconBitmap runs the dialog on a copy of the caller's bitmap;
 * dialog and paint surface hold plain pointers to that copy and draw straight into it. Colours
 * chosen in the palette go through the dialog to the surface, which reports a picked colour back
 * with kPickedMessage and invalidates the preview when it draws. Four standard colours are stored
 * as system colours and mapped back for the enlarged view.
 */
#include "engine/ui/FOIconEditor.h"

#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOColorDialog.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdlib>
#include <iterator>

namespace {
// Pairs a fixed colour with the system colour element that stands for it in the stored bitmap.
struct StandardColor
{
    COLORREF cr;
    int nElement;
};
const StandardColor kStandard[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                                   {RGB(128, 128, 128), COLOR_BTNSHADOW},
                                   {RGB(192, 192, 192), COLOR_BTNFACE},
                                   {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};

// Swaps red and blue: RGB(1, 2, 3) becomes RGB(3, 2, 1). A second swap restores the colour.
COLORREF Exchanged(COLORREF cr)
{
    return RGB(GetBValue(cr), GetGValue(cr), GetRValue(cr));
}

// Ties a command to a tool number. The numbers carry meaning: 3-5 are outlined, 6-8 filled with a
// white outline and 9-11 solid without one. Within each three the order is rectangle, ellipse,
// rounded rectangle, so (tool - 3) % 3 gives the figure; tool 7 gives 1, the ellipse.
struct ToolCommand
{
    UINT nId;
    int nTool;
};
const ToolCommand kTools[] = {{ID_FO_ICON_PENCIL, 0},       {ID_FO_ICON_FILL, 1},
                              {ID_FO_ICON_LINE, 2},         {ID_FO_ICON_RECT, 3},
                              {ID_FO_ICON_ELLIPSE, 4},      {ID_FO_ICON_ROUND_RECT, 5},
                              {ID_FO_ICON_FILLED_RECT, 6},  {ID_FO_ICON_FILLED_ELLIPSE, 7},
                              {ID_FO_ICON_FILLED_ROUND_RECT, 8}, {ID_FO_ICON_SOLID_RECT, 9},
                              {ID_FO_ICON_SOLID_ELLIPSE, 10},    {ID_FO_ICON_SOLID_ROUND_RECT, 11},
                              {ID_FO_ICON_PICKER, 12}};

// The tool bar's buttons in order, with their short texts.
struct ToolButton
{
    UINT nId;
    const wchar_t* pszText;
};
// The order is also the order of the pictures in the tool bar bitmap, so a button added here needs
// its picture at the same place.
const ToolButton kButtons[] = {
    {ID_FO_ICON_COPY, L"Copy"},      {ID_FO_ICON_PASTE, L"Paste"},     {ID_FO_ICON_CLEAR, L"Clear"},
    {ID_FO_ICON_PENCIL, L"Pen"},     {ID_FO_ICON_FILL, L"Fill"},       {ID_FO_ICON_PICKER, L"Pick"},
    {ID_FO_ICON_LINE, L"Line"},      {ID_FO_ICON_RECT, L"Rect"},       {ID_FO_ICON_ELLIPSE, L"Ellipse"},
    {ID_FO_ICON_ROUND_RECT, L"Round"}, {ID_FO_ICON_FILLED_RECT, L"F.Rect"}, {ID_FO_ICON_FILLED_ELLIPSE, L"F.Ell"},
    {ID_FO_ICON_FILLED_ROUND_RECT, L"F.Round"}, {ID_FO_ICON_SOLID_RECT, L"S.Rect"},
    {ID_FO_ICON_SOLID_ELLIPSE, L"S.Ell"}, {ID_FO_ICON_SOLID_ROUND_RECT, L"S.Round"},
};

// Sent by the surface to the dialog when the picker tool takes a colour; wParam carries the
// colour.
const UINT kPickedMessage = WM_APP + 0x3C1;

// The surface's cursors, and which of them each tool shows: the three forms
// of a figure share the figure's cursor.
const UINT kCursorIds[] = {IDC_FO_ICON_CURSOR_PENCIL, IDC_FO_ICON_CURSOR_FILL,    IDC_FO_ICON_CURSOR_LINE,
                           IDC_FO_ICON_CURSOR_RECT,   IDC_FO_ICON_CURSOR_ELLIPSE, IDC_FO_ICON_CURSOR_ROUND_RECT,
                           IDC_FO_ICON_CURSOR_PICKER};
// Indexed by tool number; the entry is an index into kCursorIds. Tool 10, the solid ellipse, finds
// 4, the ellipse cursor.
const int kToolCursor[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6};

// The size of a bitmap in pixels; 0 x 0 without one.
CSize BitmapSize(CBitmap* pBitmap)
{
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetSafeHandle() || !pBitmap->GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// A memory DC with the bitmap selected, released at the end of its scope.
class BitmapDC
{
public:
    // A failed CreateCompatibleDC leaves Get() null, and the destructor then has nothing to
    // release.
    explicit BitmapDC(HBITMAP hBitmap) : m_hdc(::CreateCompatibleDC(nullptr)), m_hOld(nullptr)
    {
        if (m_hdc)
            m_hOld = ::SelectObject(m_hdc, hBitmap);
    }
    // GDI lets a bitmap be selected into one memory DC at a time. Putting the old object back here
    // frees the bitmap for the next user, which is why callers keep these objects in small scopes.
    ~BitmapDC()
    {
        if (m_hdc) {
            ::SelectObject(m_hdc, m_hOld);
            ::DeleteDC(m_hdc);
        }
    }
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};
} // namespace

// Turns a standard colour into the current system colour of its element: RGB(192, 192, 192)
// becomes the button face colour. Other colours pass unchanged.
COLORREF FOMapToSysColor(COLORREF cr, BOOL bExchanged)
{
    for (const StandardColor& s : kStandard)
        if (s.cr == cr) {
            const COLORREF crSys = ::GetSysColor(s.nElement);
            return bExchanged ? Exchanged(crSys) : crSys;
        }
    return cr;
}

// The reverse of FOMapToSysColor. When two elements share a system colour, the first row of
// kStandard wins, so the round trip need not give back the colour that was stored. With bExchanged
// both the comparison and the result use swapped red and blue.
COLORREF FOMapFromSysColor(COLORREF cr, BOOL bExchanged)
{
    for (const StandardColor& s : kStandard) {
        const COLORREF crSys = bExchanged ? Exchanged(::GetSysColor(s.nElement)) : ::GetSysColor(s.nElement);
        if (crSys == cr)
            return bExchanged ? Exchanged(s.cr) : s.cr;
    }
    return cr;
}

// --- the paint surface ---

IMPLEMENT_DYNAMIC(CFOPaintWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOPaintWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFOPaintWnd::CFOPaintWnd()
    : m_nPickedMessage(0), m_hCursors{}, m_pBitmap(nullptr), m_nWidth(0), m_nHeight(0), m_nCellWidth(1), m_nCellHeight(1),
      m_nTool(0), m_crDraw(0), m_rcBand(0, 0, 0, 0), m_bTracking(FALSE), m_pPreviewOwner(nullptr),
      m_rcPreview(0, 0, 0, 0)
{
}

CFOPaintWnd::~CFOPaintWnd()
{
    FreeCursors();
}

BOOL CFOPaintWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_CLIENTEDGE, lpszClass, L"CFOPaintWnd", dwStyle, CRect(left, top, right, bottom), pParent, nID))
        return FALSE;
    LoadCursors();
    UpdateWindow();
    return TRUE;
}

// Frees the earlier set first, so a repeated call leaks no cursor handles.
void CFOPaintWnd::LoadCursors()
{
    FreeCursors();
    // Loaded as the window's own copies (not shared), so they go with it.
    for (int i = 0; i < kCursorCount; ++i)
        m_hCursors[i] = static_cast<HCURSOR>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kCursorIds[i]), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

void CFOPaintWnd::FreeCursors()
{
    for (HCURSOR& hCursor : m_hCursors) {
        if (hCursor) {
            // A cursor must not be destroyed while it is showing, so the arrow takes its place
            // first.
            if (::GetCursor() == hCursor)
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            ::DestroyCursor(hCursor);
        }
        // The cleared handle lets OnDestroy and the destructor both call this without destroying a
        // cursor twice.
        hCursor = nullptr;
    }
}

// Returns null for an unknown tool or a cursor that failed to load; OnSetCursor then leaves the
// choice to the base class.
HCURSOR CFOPaintWnd::GetToolCursor(int nTool) const
{
    if (nTool < 0 || nTool >= static_cast<int>(sizeof(kToolCursor) / sizeof(kToolCursor[0])))
        return nullptr;
    return m_hCursors[kToolCursor[nTool]];
}

BOOL CFOPaintWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        if (HCURSOR hCursor = GetToolCursor(m_nTool)) {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFOPaintWnd::OnDestroy()
{
    FreeCursors();
    CWnd::OnDestroy();
}

// Keeps the pointer without taking ownership, so the bitmap must live as long as the surface uses
// it. The window must already exist, because the cell size is worked out from its client area.
void CFOPaintWnd::SetBitmap(CBitmap* pBitmap)
{
    m_pBitmap = pBitmap;
    const CSize size = BitmapSize(pBitmap);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    CRect rc;
    GetClientRect(&rc);
    // Two pixels are set aside for the border: a client width of 322 and a bitmap 32 pixels wide
    // give cells of 10. The minimum of 1 prevents a division by zero in PixelFromPoint and an
    // endless grid loop in Draw.
    m_nCellWidth = m_nWidth > 0 ? std::max(1, static_cast<int>((rc.Width() - 2) / m_nWidth)) : 1;
    m_nCellHeight = m_nHeight > 0 ? std::max(1, static_cast<int>((rc.Height() - 2) / m_nHeight)) : 1;
    Invalidate();
}

void CFOPaintWnd::SetColor(COLORREF cr)
{
    m_crDraw = cr;
}

// Turns a client point into a bitmap pixel. With cells of 10, x = 25 gives (25 - 1) / 10 = 2.
// Points outside the cells go to the nearest edge pixel, so a drag past the border still yields a
// valid position.
CPoint CFOPaintWnd::PixelFromPoint(CPoint point) const
{
    const int x = (point.x - 1) / m_nCellWidth;
    const int y = (point.y - 1) / m_nCellHeight;
    return CPoint(std::min(std::max(x, 0), std::max(m_nWidth - 1, 0)),
                  std::min(std::max(y, 0), std::max(m_nHeight - 1, 0)));
}

CRect CFOPaintWnd::CellArea() const
{
    return CRect(1, 1, 1 + m_nCellWidth * m_nWidth, 1 + m_nCellHeight * m_nHeight);
}

void CFOPaintWnd::Draw(CDC* pDC)
{
    HDC hdc = pDC->GetSafeHdc();
    CRect rcClient;
    GetClientRect(&rcClient);
    ::FillRect(hdc, &rcClient, ::GetSysColorBrush(COLOR_BTNSHADOW));
    const CRect rcCells = CellArea();
    CRect rcInside = rcCells;
    rcInside.DeflateRect(1, 1);
    ::FillRect(hdc, &rcInside, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    // Draws the inner lines only: three cells of 10 span 1 to 31 and get lines at 11 and 21.
    for (int x = rcCells.left + m_nCellWidth; x <= rcCells.right - m_nCellWidth; x += m_nCellWidth) {
        ::MoveToEx(hdc, x, rcCells.top + 1, nullptr);
        ::LineTo(hdc, x, rcCells.bottom - 1);
    }
    for (int y = rcCells.top + m_nCellHeight; y <= rcCells.bottom - m_nCellHeight; y += m_nCellHeight) {
        ::MoveToEx(hdc, rcCells.left + 1, y, nullptr);
        ::LineTo(hdc, rcCells.right - 1, y);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hPen);
    if (!m_pBitmap || m_nWidth == 0)
        return;
    BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
    for (int j = 0; j < m_nHeight; ++j)
        for (int i = 0; i < m_nWidth; ++i) {
            // The bitmap stores system colours; mapping back shows the standard colour the user
            // chose.
            const COLORREF cr = FOMapFromSysColor(::GetPixel(mem.Get(), i, j), FALSE);
            // A pixel that cannot be read keeps the white ground.
            if (cr == CLR_INVALID)
                continue;
            // One pixel is left free on each side so the grid lines stay visible: with cells of
            // 10, the first covers 2 to 9.
            RECT rc = {rcCells.left + i * m_nCellWidth + 1, rcCells.top + j * m_nCellHeight + 1,
                       rcCells.left + (i + 1) * m_nCellWidth - 1, rcCells.top + (j + 1) * m_nCellHeight - 1};
            HBRUSH hBrush = ::CreateSolidBrush(cr);
            ::FillRect(hdc, &rc, hBrush);
            ::DeleteObject(hBrush);
        }
}

void CFOPaintWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    Draw(qvwnd::DCFromHandle(hdc));
    ::EndPaint(m_hWnd, &ps);
}

BOOL CFOPaintWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->GetSafeHdc(), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

// Repaints the surface at once, but merely invalidates the preview, which the owner redraws at its
// next paint message.
void CFOPaintWnd::Changed()
{
    Invalidate(FALSE);
    UpdateWindow();
    if (m_pPreviewOwner && m_pPreviewOwner->GetSafeHwnd())
        m_pPreviewOwner->InvalidateRect(&m_rcPreview, FALSE);
}

// Sets one pixel in the bitmap and paints just its cell, so a pencil stroke does not redraw the
// whole grid. The bitmap gets the system colour and the screen the plain one, matching what Draw
// would show.
void CFOPaintWnd::SetPixelAt(CPoint point)
{
    if (!m_pBitmap || m_nWidth == 0)
        return;
    const CPoint px = PixelFromPoint(point);
    {
        BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
        // One byte order for writing and reading the system colours.
        ::SetPixel(mem.Get(), px.x, px.y, FOMapToSysColor(m_crDraw, FALSE));
    }
    CClientDC dc(this);
    RECT rc = {1 + px.x * m_nCellWidth + 1, 1 + px.y * m_nCellHeight + 1, 1 + (px.x + 1) * m_nCellWidth - 1,
               1 + (px.y + 1) * m_nCellHeight - 1};
    HBRUSH hBrush = ::CreateSolidBrush(m_crDraw);
    ::FillRect(dc.GetSafeHdc(), &rc, hBrush);
    ::DeleteObject(hBrush);
    if (m_pPreviewOwner && m_pPreviewOwner->GetSafeHwnd())
        m_pPreviewOwner->InvalidateRect(&m_rcPreview, FALSE);
}

// Inverts the screen along the dragged figure, so a second call with the same band removes it.
// Calls must therefore come in pairs around a change of m_rcBand, as in OnMouseMove. A band whose
// corners are equal draws nothing either time.
void CFOPaintWnd::DrawBand(CDC* pDC) const
{
    if (m_rcBand.TopLeft() == m_rcBand.BottomRight())
        return;
    // The middle of a cell: pixel 2 with cells of 10 gives 20 + 1 + 5 = 26.
    auto centre = [this](int nPixel, int nCell) { return nPixel * nCell + 1 + nCell / 2; };
    const int x1 = centre(m_rcBand.left, m_nCellWidth), y1 = centre(m_rcBand.top, m_nCellHeight);
    const int x2 = centre(m_rcBand.right, m_nCellWidth), y2 = centre(m_rcBand.bottom, m_nCellHeight);
    HDC hdc = pDC->GetSafeHdc();
    // Restoring this state also deselects the pen, which must happen before the pen is deleted.
    const int nSaved = ::SaveDC(hdc);
    CRect rcClip = CellArea();
    // The pen is as wide as a cell, so without this clip it could paint over the border.
    rcClip.DeflateRect(1, 1);
    ::IntersectClipRect(hdc, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom);
    ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    HPEN hPen = ::CreatePen(PS_SOLID, std::min(m_nCellWidth, m_nCellHeight), ::GetSysColor(COLOR_BTNTEXT));
    ::SelectObject(hdc, hPen);
    ::SetROP2(hdc, R2_NOT);
    const int nKind = m_nTool == 2 ? 0 : (m_nTool - 3) % 3; // 0 rectangle, 1 ellipse, 2 rounded
    if (m_nTool == 2) {
        ::MoveToEx(hdc, x1, y1, nullptr);
        ::LineTo(hdc, x2, y2);
    } else if (nKind == 0) {
        ::Rectangle(hdc, x1, y1, x2, y2);
    } else if (nKind == 1) {
        ::Ellipse(hdc, x1, y1, x2, y2);
    } else {
        // The division comes first and drops the remainder: a band 10 pixels wide gives 10 / 4 *
        // 10 = 20, and one under 4 pixels gets square corners.
        const int cx = std::abs(m_rcBand.right - m_rcBand.left) / 4 * m_nCellWidth;
        const int cy = std::abs(m_rcBand.bottom - m_rcBand.top) / 4 * m_nCellHeight;
        ::RoundRect(hdc, x1, y1, x2, y2, cx, cy);
    }
    ::RestoreDC(hdc, nSaved);
    ::DeleteObject(hPen);
}

// Starts a drag. The pencil marks its pixel right away, tools 2 to 11 open a band on a single
// pixel, and fill and picker wait for the release.
void CFOPaintWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pBitmap || m_nWidth == 0)
        return;
    if (m_nTool == 0)
        SetPixelAt(point);
    else if (m_nTool >= 2 && m_nTool <= 11) {
        const CPoint px = PixelFromPoint(point);
        m_rcBand = CRect(px, px);
    }
    m_bTracking = TRUE;
    // With the capture, the release arrives even when the mouse has left the window.
    SetCapture();
}

void CFOPaintWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || !m_bTracking)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    point.x = std::min(std::max(point.x, rcClient.left), rcClient.right - 1);
    point.y = std::min(std::max(point.y, rcClient.top), rcClient.bottom - 1);
    if (m_nTool == 0) {
        SetPixelAt(point);
    } else if (m_nTool >= 2 && m_nTool <= 11) {
        CClientDC dc(this);
        // Removes the old band while m_rcBand still describes it; the call after the change draws
        // the new one.
        DrawBand(&dc);
        const CPoint px = PixelFromPoint(point);
        // Only this corner moves, so right may become less than left. CommitFigure sorts the
        // corners for the figures and leaves a line's direction alone.
        m_rcBand.right = px.x;
        m_rcBand.bottom = px.y;
        DrawBand(&dc);
    }
}

// Draws the dragged figure into the bitmap for tools 2 to 11. It relies on OnLButtonUp having
// checked the bitmap, and it leaves the screen to Changed.
void CFOPaintWnd::CommitFigure()
{
    CRect rc = m_rcBand;
    rc.NormalizeRect();
    // The outlined rectangle and ellipse take in their last row and column.
    if ((m_nTool == 3 || m_nTool == 4) && rc.Width() != 0 && rc.Height() != 0) {
        // GDI leaves out the right and bottom edge: a drag from 2 to 5 becomes 2 to 6 and so
        // covers pixels 2 to 5.
        rc.right += 1;
        rc.bottom += 1;
    }
    BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
    HDC hdc = mem.Get();
    const COLORREF crStored = FOMapToSysColor(m_crDraw, FALSE);
    HPEN hPen = nullptr;
    HBRUSH hBrush = nullptr;
    // Line and outlined figures use the drawing colour for the pen, filled ones a white pen, and
    // solid ones no pen at all.
    if (m_nTool == 2 || m_nTool <= 5)
        hPen = ::CreatePen(PS_SOLID, 1, crStored);
    else if (m_nTool <= 8)
        hPen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    if (m_nTool >= 6)
        hBrush = ::CreateSolidBrush(crStored);
    // Stock objects stand in for a missing pen or brush. They are never deleted, hence the null
    // checks at the end.
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen ? static_cast<HGDIOBJ>(hPen) : ::GetStockObject(NULL_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(hdc, hBrush ? static_cast<HGDIOBJ>(hBrush) : ::GetStockObject(NULL_BRUSH));
    // The line uses the unsorted band. Sorting would turn a line from 2,8 to 6,3 into one from 2,3
    // to 6,8, the other diagonal.
    if (m_nTool == 2) {
        ::MoveToEx(hdc, m_rcBand.left, m_rcBand.top, nullptr);
        ::LineTo(hdc, m_rcBand.right, m_rcBand.bottom);
    } else {
        const int nKind = (m_nTool - 3) % 3;
        if (nKind == 0)
            ::Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
        else if (nKind == 1)
            ::Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
        else
            ::RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, rc.Width() / 4, rc.Height() / 4);
    }
    ::SelectObject(hdc, hOldPen);
    ::SelectObject(hdc, hOldBrush);
    if (hPen)
        ::DeleteObject(hPen);
    if (hBrush)
        ::DeleteObject(hBrush);
}

void CFOPaintWnd::OnLButtonUp(UINT, CPoint point)
{
    // Releasing the capture tells this window it lost it: read the drag first.
    const BOOL bTracking = m_bTracking;
    // OnCaptureChanged clears this flag too, while ReleaseCapture is still running.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // A release without a tracked press, or after the capture was lost, changes nothing.
    if (!bTracking || !m_pBitmap || m_nWidth == 0)
        return;
    const BOOL bClick = m_rcBand.TopLeft() == m_rcBand.BottomRight();
    switch (m_nTool) {
    // The pencil's pixels were already set on press and move.
    case 0:
        break;
    case 1: {
        const CPoint px = PixelFromPoint(point);
        BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
        // The flood spreads from this pixel over the connected area that has the same stored
        // colour, so the colour is read before anything is drawn.
        const COLORREF crHere = ::GetPixel(mem.Get(), px.x, px.y);
        HBRUSH hBrush = ::CreateSolidBrush(FOMapToSysColor(m_crDraw, FALSE));
        HGDIOBJ hOld = ::SelectObject(mem.Get(), hBrush);
        ::ExtFloodFill(mem.Get(), px.x, px.y, crHere, FLOODFILLSURFACE);
        ::SelectObject(mem.Get(), hOld);
        ::DeleteObject(hBrush);
        break;
    }
    case 12: {
        const CPoint px = PixelFromPoint(point);
        COLORREF cr = 0;
        {
            BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
            cr = FOMapFromSysColor(::GetPixel(mem.Get(), px.x, px.y), FALSE);
        }
        // The surface takes the colour itself, since OnColorPicked updates the palette and the
        // tool bar but does not call SetColor.
        m_crDraw = cr;
        m_nTool = 0;
        if (m_nPickedMessage && GetParent())
            GetParent()->SendMessage(m_nPickedMessage, cr, 0);
        break;
    }
    default:
        // A press and release on the same pixel gives an empty band, so a figure tool then sets a
        // single pixel.
        if (bClick) {
            SetPixelAt(point);
        } else {
            CommitFigure();
            if (m_nTool == 2)
                SetPixelAt(point); // a line leaves out its last pixel
        }
        break;
    }
    // Clears the band so that no corners of this figure remain for a later operation.
    m_rcBand = CRect(0, 0, 0, 0);
    Changed();
}

void CFOPaintWnd::OnCaptureChanged(CWnd*)
{
    // When another window takes the capture, the drag is dropped, and later moves and the release
    // are ignored.
    m_bTracking = FALSE;
}

// --- the dialog ---

IMPLEMENT_DYNAMIC(CFOImageEditDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOImageEditDlg, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(FO_MSG_COLOR_BASE, &CFOImageEditDlg::OnColorChosen)
    ON_MESSAGE(kPickedMessage, &CFOImageEditDlg::OnColorPicked)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 2, &CFOImageEditDlg::OnMoreColors)
END_MESSAGE_MAP()

CFOImageEditDlg::CFOImageEditDlg(CWnd* pParent)
    : CDialog(IDD_FO_ICON_EDITOR, pParent), m_hToolBar(nullptr), m_pBitmap(nullptr), m_nWidth(0), m_nHeight(0),
      m_rcPreview(0, 0, 0, 0)
{
    // Paste and Clear fill with this brush. Its system colour is the one paired with RGB(192, 192,
    // 192) in kStandard.
    m_brushBack.CreateSysColorBrush(COLOR_BTNFACE);
}

CFOImageEditDlg::~CFOImageEditDlg() = default;

// Must be called before DoModal: OnInitDialog hands the pointer to the surface and sizes the
// preview from these numbers. The caller keeps ownership.
void CFOImageEditDlg::SetBitmap(CBitmap* pBitmap)
{
    m_pBitmap = pBitmap;
    const CSize size = BitmapSize(pBitmap);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
}

BOOL CFOImageEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_ICON_EDITOR);
    // Gives a template control's rectangle in client coordinates, used as a placeholder for the
    // child windows; a control that does not exist gives an empty one.
    auto placeOf = [this](int nId) {
        CRect rc(0, 0, 0, 0);
        if (CWnd* p = GetDlgItem(nId)) {
            p->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        return rc;
    };
    const CRect rcColors = placeOf(IDC_FO_ICON_COLORS);
    if (m_palette.CreateChild(WS_CHILD | WS_VISIBLE, rcColors.left, rcColors.top, rcColors.right, rcColors.bottom,
                              this, IDC_FO_ICON_PALETTE_WND, static_cast<int>(RGB(255, 255, 255)), FALSE)) {
        m_palette.GetPickerControl()->m_nFrameKind = 14;
        // Black matches the surface's initial drawing colour of 0.
        m_palette.GetPickerControl()->MoveSelection(static_cast<int>(RGB(0, 0, 0)));
    }
    const CRect rcDraw = placeOf(IDC_FO_ICON_DRAW);
    m_paint.Create(WS_CHILD | WS_VISIBLE, rcDraw.left, rcDraw.top, rcDraw.right, rcDraw.bottom, this,
                   IDC_FO_ICON_PAINT_WND);
    m_paint.m_nPickedMessage = kPickedMessage;
    // Follows Create because the cell size depends on the client area.
    m_paint.SetBitmap(m_pBitmap);

    // The tool bar: flat, with tips, no border, inside the frame.
    CRect rcTools = placeOf(IDC_FO_ICON_TOOLS);
    rcTools.DeflateRect(2, 2);
    m_hToolBar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                   WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_LIST |
                                       CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                                   rcTools.left, rcTools.top, rcTools.Width(), rcTools.Height(), m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_FO_ICON_TOOLBAR)), nullptr,
                                   nullptr);
    if (m_hToolBar == nullptr)
        return FALSE;
    ::SendMessageW(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The buttons show their pictures, one per button in the order of the
    // buttons; their names become the tips. Without the picture they show
    // their names.
    ::SendMessageW(m_hToolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
    // The tool bar needs its structure size and picture size set before pictures and buttons are
    // added.
    TBADDBITMAP pictures = {AfxGetResourceHandle(), IDC_FO_ICON_TOOLBAR};
    // Either a missing resource or a failed add makes the buttons fall back to text.
    const BOOL bPictures = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_FO_ICON_TOOLBAR), RT_BITMAP) &&
                           ::SendMessageW(m_hToolBar, TB_ADDBITMAP, std::size(kButtons),
                                          reinterpret_cast<LPARAM>(&pictures)) >= 0;
    // With mixed buttons, the tool bar shows text just for those with BTNS_SHOWTEXT. The picture
    // buttons lack it, so their strings serve as tips.
    if (bPictures)
        ::SendMessageW(m_hToolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    else
        ::SendMessageW(m_hToolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    int nPicture = 0;
    for (const ToolButton& b : kButtons) {
        TBBUTTON button = {};
        button.iBitmap = bPictures ? nPicture++ : I_IMAGENONE;
        button.idCommand = static_cast<int>(b.nId);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | (bPictures ? 0 : BTNS_SHOWTEXT);
        button.iString = reinterpret_cast<INT_PTR>(b.pszText);
        ::SendMessageW(m_hToolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    ::SetWindowPos(m_hToolBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Needs the buttons to exist, because it also presses the one for the pencil.
    SelectTool(0);

    const CRect rcPreviewPlace = placeOf(IDC_FO_ICON_PREVIEW);
    const CPoint centre = rcPreviewPlace.CenterPoint();
    // The right edge is computed from the left, so odd sizes stay exact: a width of 33 centred on
    // 100 runs from 84 to 117.
    m_rcPreview = CRect(centre.x - m_nWidth / 2, centre.y - m_nHeight / 2, centre.x - m_nWidth / 2 + m_nWidth,
                        centre.y - m_nHeight / 2 + m_nHeight);
    m_paint.SetPreview(this, m_rcPreview);
    return TRUE;
}

// Keeps surface and tool bar in step. The buttons form no group of their own, so each tool's
// button is set or released here.
void CFOImageEditDlg::SelectTool(int nTool)
{
    m_paint.SetTool(nTool);
    for (const ToolCommand& t : kTools)
        ::SendMessageW(m_hToolBar, TB_CHECKBUTTON, t.nId, MAKELPARAM(t.nTool == nTool, 0));
}

BOOL CFOImageEditDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A non-null pHandlerInfo merely asks who would handle the command, so nothing may be carried
    // out in that case.
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
        for (const ToolCommand& t : kTools)
            if (t.nId == nID) {
                SelectTool(t.nTool);
                return TRUE;
            }
        switch (nID) {
        case ID_FO_ICON_COPY: OnCopy(); return TRUE;
        case ID_FO_ICON_PASTE: OnPaste(); return TRUE;
        case ID_FO_ICON_CLEAR: OnClear(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFOImageEditDlg::OnCopy()
{
    if (!m_pBitmap || m_nWidth == 0 || !::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hCopy = ::CreateCompatibleBitmap(hScreen, m_nWidth, m_nHeight);
    ::ReleaseDC(nullptr, hScreen);
    // The inner scope deselects the copy before the clipboard gets it. After SetClipboardData
    // succeeds the system owns the bitmap; only a failure leaves it to be deleted here.
    if (hCopy) {
        {
            BitmapDC from(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
            BitmapDC to(hCopy);
            ::BitBlt(to.Get(), 0, 0, m_nWidth, m_nHeight, from.Get(), 0, 0, SRCCOPY);
        }
        if (!::SetClipboardData(CF_BITMAP, hCopy))
            ::DeleteObject(hCopy);
    }
    ::CloseClipboard();
}

void CFOImageEditDlg::OnPaste()
{
    if (!m_pBitmap || m_nWidth == 0 || !::IsClipboardFormatAvailable(CF_BITMAP) || !::OpenClipboard(m_hWnd))
        return;
    // This handle belongs to the clipboard, so it is read but not deleted, and it is released from
    // its DC before the clipboard closes.
    HBITMAP hClip = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP bm = {};
    if (hClip && ::GetObjectW(hClip, sizeof(bm), &bm)) {
        BitmapDC to(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
        // The ground is filled first, since a smaller picture leaves a margin.
        RECT rc = {0, 0, m_nWidth, m_nHeight};
        ::FillRect(to.Get(), &rc, static_cast<HBRUSH>(m_brushBack.GetSafeHandle()));
        BitmapDC from(hClip);
        // Centres a smaller picture and crops a larger one from its top left: in a bitmap 32 wide,
        // a picture of 16 starts at 8, and one of 48 starts at 0 and loses its last 16 columns.
        const int x = std::max(0, static_cast<int>((m_nWidth - bm.bmWidth) / 2));
        const int y = std::max(0, static_cast<int>((m_nHeight - bm.bmHeight) / 2));
        ::BitBlt(to.Get(), x, y, std::min(static_cast<int>(bm.bmWidth), m_nWidth),
                 std::min(static_cast<int>(bm.bmHeight), m_nHeight), from.Get(), 0, 0, SRCCOPY);
    }
    ::CloseClipboard();
    InvalidateRect(&m_rcPreview, FALSE);
    m_paint.Invalidate();
}

void CFOImageEditDlg::OnClear()
{
    if (!m_pBitmap || m_nWidth == 0)
        return;
    {
        BitmapDC to(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
        RECT rc = {0, 0, m_nWidth, m_nHeight};
        ::FillRect(to.Get(), &rc, static_cast<HBRUSH>(m_brushBack.GetSafeHandle()));
    }
    InvalidateRect(&m_rcPreview, FALSE);
    m_paint.Invalidate();
}

// Draws the bitmap at its real size with a raised edge 4 pixels outside. The pixels are not mapped
// back, so the preview shows the system colours as stored.
void CFOImageEditDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect rcFrame = m_rcPreview;
    rcFrame.InflateRect(4, 4);
    ::DrawEdge(hdc, &rcFrame, BDR_RAISEDINNER, BF_RECT);
    if (m_pBitmap && m_nWidth > 0) {
        BitmapDC mem(static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()));
        ::BitBlt(hdc, m_rcPreview.left, m_rcPreview.top, m_nWidth, m_nHeight, mem.Get(), 0, 0, SRCCOPY);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CFOImageEditDlg::OnColorChosen(WPARAM wParam, LPARAM)
{
    m_paint.SetColor(static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT CFOImageEditDlg::OnColorPicked(WPARAM wParam, LPARAM)
{
    // The picker tool took a colour: the palette shows it, the pencil is next.
    if (m_palette.GetPickerControl())
        m_palette.GetPickerControl()->MoveSelection(static_cast<int>(wParam));
    m_palette.Invalidate();
    SelectTool(0);
    return 0;
}

LRESULT CFOImageEditDlg::OnMoreColors(WPARAM wParam, LPARAM)
{
    CFODropColorPaletteControl* pControl = m_palette.GetControl();
    CFOColorDialog dlg(this);
    // The dialog opens on the palette's current colour, or on the message's colour when there is
    // no control. Cancel leaves the drawing colour unchanged.
    dlg.m_crColor = pControl ? pControl->GetCurrentColor() : static_cast<COLORREF>(wParam);
    if (dlg.DoModal() != IDOK)
        return 0;
    m_paint.SetColor(dlg.m_crColor);
    if (pControl) {
        pControl->MoveSelection(static_cast<int>(dlg.m_crColor));
        // A colour outside the 48 shows as a swatch beside "More Colors...".
        pControl->UpdateLayout();
    }
    m_palette.Invalidate();
    return 0;
}

// Returns a new bitmap, which the caller must delete, or null on Cancel, on an unusable bitmap or
// when the copy cannot be made. The source is only read, so Cancel loses nothing but the copy.
HBITMAP FOEditIconBitmap(CWnd* pParent, HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm))
        return nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hCopy = ::CreateCompatibleBitmap(hScreen, bm.bmWidth, bm.bmHeight);
    ::ReleaseDC(nullptr, hScreen);
    if (!hCopy)
        return nullptr;
    {
        // Both bitmaps must leave their DCs here, because the dialog selects the copy again for
        // its own drawing.
        BitmapDC from(hBitmap);
        BitmapDC to(hCopy);
        ::BitBlt(to.Get(), 0, 0, bm.bmWidth, bm.bmHeight, from.Get(), 0, 0, SRCCOPY);
    }
    // Declared before the dialog so that it outlives it; the dialog holds a pointer to this
    // object.
    CBitmap copy;
    copy.Attach(hCopy);
    CFOImageEditDlg dlg(pParent);
    dlg.SetBitmap(&copy);
    if (dlg.DoModal() != IDOK)
        return nullptr; // the copy goes with the CBitmap
    // Detach gives up ownership; otherwise the CBitmap would delete the handle on return.
    return static_cast<HBITMAP>(copy.Detach());
}
