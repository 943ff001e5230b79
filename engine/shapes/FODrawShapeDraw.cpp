// Drawing of the drawing shape: the stages every shape runs (shadow, pen and
// brush preparation, body, restoration), the fill routines for every fill
// type, text, the track outline, the editing frame, the thumbnail, the
// cursor and the click action.
#include "engine/shapes/FODrawShape.h"

#include "engine/base/FOBrushCache.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOClippedFigures.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOFill.h"
#include "engine/base/FOCurve.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOShell.h"
#include "framework/DC.h"
#include "framework/MessageBox.h"
#include "framework/ResourceHandle.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {
enum Figure
{
    FigurePolygon,
    FigureBezier,
    FigureClosedBezier,
};

const COLORREF kDarkBlue = RGB(0, 0, 128);

// The part of a device context's state a shape's drawing tools replace:
// the pen and background mode for a line, brush and colours for a fill,
// font and text colour for text. Only those are read and put back, as each
// call costs about as much as the drawing of a short stroke.
class DCTools
{
public:
    DCTools(HDC hdc, BOOL bLine, BOOL bFill, BOOL bText) : m_bLine(bLine), m_bFill(bFill), m_bText(bText)
    {
        if (m_bLine)
            m_hPen = ::GetCurrentObject(hdc, OBJ_PEN);
        if (m_bFill)
        {
            m_hBrush = ::GetCurrentObject(hdc, OBJ_BRUSH);
            m_crBack = ::GetBkColor(hdc);
        }
        if (m_bText)
            m_hFont = ::GetCurrentObject(hdc, OBJ_FONT);
        if (m_bLine || m_bFill)
            m_nBkMode = ::GetBkMode(hdc);
        if (m_bFill || m_bText)
            m_crText = ::GetTextColor(hdc);
    }
    void Restore(HDC hdc) const
    {
        if (m_bLine)
            ::SelectObject(hdc, m_hPen);
        if (m_bFill)
        {
            ::SelectObject(hdc, m_hBrush);
            ::SetBkColor(hdc, m_crBack);
        }
        if (m_bText)
            ::SelectObject(hdc, m_hFont);
        if (m_bLine || m_bFill)
            ::SetBkMode(hdc, m_nBkMode);
        if (m_bFill || m_bText)
            ::SetTextColor(hdc, m_crText);
    }

private:
    BOOL m_bLine, m_bFill, m_bText;
    HGDIOBJ m_hPen = nullptr, m_hBrush = nullptr, m_hFont = nullptr;
    int m_nBkMode = 0;
    COLORREF m_crBack = 0, m_crText = 0;
};

// Cursor resources of the cursor kinds 1-4 (kind 0 is the system arrow).
const UINT kCursorIds[] = {0, IDC_FO_GRAB_HAND, IDC_FO_THIN_CROSS, IDC_FO_POINT_HAND, IDC_FO_ROTATE};

// Puts the figure into the DC as a path outline (curves closed when asked).
void AddFigure(HDC hdc, const POINT* pts, int n, int nFigure, bool bCloseCurve)
{
    if (nFigure == FigurePolygon)
    {
        ::Polygon(hdc, pts, n);
        return;
    }
    ::PolyBezier(hdc, pts, n);
    if ((bCloseCurve || nFigure == FigureClosedBezier) &&
        (pts[n - 1].x != pts[0].x || pts[n - 1].y != pts[0].y))
        ::LineTo(hdc, pts[0].x, pts[0].y);
}

void ClipToFigure(HDC hdc, const POINT* pts, int n, int nFigure)
{
    ::BeginPath(hdc);
    AddFigure(hdc, pts, n, nFigure, true);
    ::CloseFigure(hdc);
    ::EndPath(hdc);
    ::SelectClipPath(hdc, RGN_AND);
}

// The outline after a clipped fill: the polygon without a brush, the curves
// as curves.
// The figure as a polygon: curves flattened.
std::vector<POINT> FlatOutline(const POINT* pts, int n, int nFigure)
{
    if (nFigure == FigurePolygon)
        return std::vector<POINT>(pts, pts + n);
    CArray<CPoint> flat;
    FOFlattenPolyBezier(flat, pts, n);
    std::vector<POINT> out(static_cast<size_t>(flat.GetSize()));
    for (INT_PTR i = 0; i < flat.GetSize(); ++i)
        out[static_cast<size_t>(i)] = flat[i];
    return out;
}

void DrawOutline(HDC hdc, const POINT* pts, int n, int nFigure)
{
    if (nFigure == FigurePolygon)
    {
        HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        ::Polygon(hdc, pts, n);
        ::SelectObject(hdc, hOld);
        return;
    }
    ::PolyBezier(hdc, pts, n);
    if (nFigure == FigureClosedBezier && (pts[n - 1].x != pts[0].x || pts[n - 1].y != pts[0].y))
    {
        ::MoveToEx(hdc, pts[n - 1].x, pts[n - 1].y, nullptr);
        ::LineTo(hdc, pts[0].x, pts[0].y);
    }
}
}

// --- stages ---

void CFODrawShape::OnDraw(CDC* pDC)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pDC || !pRecord || !pRecord->IsVisible())
        return;
    if (pRecord->IsShadow())
    {
        PrepareShadowDC(pDC);
        DrawShadow(pDC);
        EndShadowDC(pDC);
    }
    // A shape whose drawing changes nothing but its tools gets only those
    // put back, by hand; any other works on a saved device context.
    const BOOL bToolsOnly = DrawsWithToolsOnly();
    const DCTools saved(pDC->m_hDC, bToolsOnly && m_bLine, bToolsOnly && m_bFill, bToolsOnly && m_bText);
    if (bToolsOnly)
        SelectDrawTools(pDC);
    else
        PrepareDC(pDC);
    // Read again: a stage may have given the shape a record of its own.
    pRecord = ReadDefaultProperty();
    if (pRecord && pRecord->IsFlat())
        DrawFlat(pDC);
    else
        DrawBody(pDC);
    if (!bToolsOnly)
    {
        EndDraw(pDC);
        return;
    }
    saved.Restore(pDC->m_hDC);
    if (m_bText)
        if (const CFOCompProperties* pText = ReadDefaultProperty())
            pText->ResetFont();
}

void CFODrawShape::PrepareDC(CDC* pDC)
{
    ::SaveDC(pDC->m_hDC);
    SelectDrawTools(pDC);
}

void CFODrawShape::SelectDrawTools(CDC* pDC)
{
    // Straight to the handle: this runs for every shape of every repaint.
    HDC hdc = pDC->m_hDC;
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return;
    if (m_bLine)
    {
        if (CPen* pPen = pRecord->GetPen(pDC))
            ::SelectObject(hdc, pPen->GetSafeHandle());
        ::SetBkMode(hdc, TRANSPARENT);
    }
    if (m_bFill)
    {
        if (CBrush* pBrush = pRecord->GetFillBrush(pDC))
            ::SelectObject(hdc, pBrush->GetSafeHandle());
        ::SetBkColor(hdc, pRecord->GetFillColor());
        ::SetTextColor(hdc, pRecord->GetPatternColor());
        // Hatches are drawn over the fill colour.
        ::SetBkMode(hdc, pRecord->GetFillType() < FO_FILL_FIRST_HATCH ? TRANSPARENT : OPAQUE);
    }
    if (m_bText)
    {
        // A text shape's font is made from its own record.
        CFOCompProperties* pOwn = GetDefaultProperty();
        pRecord = pOwn;
        if (CFont* pFont = pOwn->GetFont(pDC))
            ::SelectObject(hdc, pFont->GetSafeHandle());
        ::SetTextColor(hdc, pRecord->GetPatternColor());
    }
}

void CFODrawShape::EndDraw(CDC* pDC)
{
    ::RestoreDC(pDC->m_hDC, -1);
    if (m_bText)
        if (const CFOCompProperties* pRecord = ReadDefaultProperty())
            pRecord->ResetFont();
}

void CFODrawShape::PrepareShadowDC(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    ::SaveDC(hdc);
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || !m_bShadow)
        return;
    if (CBrush* pBrush = pRecord->GetShadowBrush(pDC))
        ::SelectObject(hdc, pBrush->GetSafeHandle());
    ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::SetBkColor(hdc, pRecord->GetShadowColor());
    ::SetTextColor(hdc, pRecord->GetShadowPatternColor());
}

void CFODrawShape::EndShadowDC(CDC* pDC)
{
    ::RestoreDC(pDC->m_hDC, -1);
}

// --- fills ---

void CFODrawShape::FillFigure(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType, int nFigure)
{
    if (!pDC || !pts || n <= 0 || nFillType < 0 || nFillType > FO_FILL_LAST)
        return;
    HDC hdc = pDC->m_hDC;
    const BOOL bPrinting = pDC->IsPrinting();
    const bool bPattern = nFillType >= FO_FILL_FIRST_PATTERN && nFillType <= FO_FILL_LAST_PATTERN;
    const bool bPlain = nFillType < FO_FILL_FIRST_GRADIENT && !(bPattern && bPrinting);
    // A figure reaching far beyond what shows would cost GDI its whole
    // extent: it is filled as its outline cut to the clip box, and its
    // border is stroked as a clipped line.
    if (FOFigureFarOutside(hdc, pts, n))
    {
        const std::vector<POINT> outline = FlatOutline(pts, n, nFigure);
        const bool bClosed = nFigure != FigureBezier;
        if (bPlain)
        {
            FODrawCutOutline(hdc, outline, true, bClosed);
            return;
        }
        std::vector<POINT> cut;
        FOCutPolygonToClip(hdc, outline.data(), static_cast<int>(outline.size()), cut);
        if (cut.size() >= 3)
        {
            RECT bounds = {0, 0, 0, 0};
            FOBoundRectOfPoints(bounds, pts, n);
            const int nSaved = ::SaveDC(hdc);
            ClipToFigure(hdc, cut.data(), static_cast<int>(cut.size()), FigurePolygon);
            FillClippedArea(pDC, bounds, c1, c2, nFillType);
            ::RestoreDC(hdc, nSaved);
        }
        FODrawCutOutline(hdc, outline, false, bClosed);
        return;
    }
    if (bPlain)
    {
        if (nFigure == FigurePolygon)
        {
            ::Polygon(hdc, pts, n);
            return;
        }
        ::BeginPath(hdc);
        AddFigure(hdc, pts, n, nFigure, false);
        ::EndPath(hdc);
        ::StrokeAndFillPath(hdc);
        return;
    }

    RECT bounds = {0, 0, 0, 0};
    FOBoundRectOfPoints(bounds, pts, n);
    const int nSaved = ::SaveDC(hdc);
    ClipToFigure(hdc, pts, n, nFigure);
    FillClippedArea(pDC, bounds, c1, c2, nFillType);
    ::RestoreDC(hdc, nSaved);
    DrawOutline(hdc, pts, n, nFigure);
}

// The gradient, texture or printed pattern over the figure's bounds, within
// the clip the caller set to the figure.
void CFODrawShape::FillClippedArea(CDC* pDC, const RECT& figureBounds, COLORREF c1, COLORREF c2, int nFillType)
{
    const bool bPattern = nFillType >= FO_FILL_FIRST_PATTERN && nFillType <= FO_FILL_LAST_PATTERN;
    if (bPattern)
    {
        // Printers get the pattern as a bitmap: their own pattern brushes
        // come out at printer resolution, far too fine to see. The bitmap
        // covers what the clip box shows of the figure, from a whole
        // pattern cell, so the pattern keeps its place.
        RECT bounds = figureBounds, rcClip;
        if (::GetClipBox(pDC->m_hDC, &rcClip) != ERROR)
        {
            bounds.left = std::max(bounds.left, figureBounds.left + (rcClip.left - figureBounds.left) / 8 * 8);
            bounds.top = std::max(bounds.top, figureBounds.top + (rcClip.top - figureBounds.top) / 8 * 8);
            bounds.right = std::min(bounds.right, rcClip.right);
            bounds.bottom = std::min(bounds.bottom, rcClip.bottom);
        }
        const CFOCompProperties* pRecord = ReadDefaultProperty();
        CBrush* pBrush = pRecord ? pRecord->GetFillBrush(pDC) : nullptr;
        const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        CDC mem;
        CBitmap bitmap;
        if (pBrush && w > 0 && h > 0 && mem.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, w, h))
        {
            CBitmap* pOld = mem.SelectObject(&bitmap);
            mem.SetTextColor(pRecord->GetPatternColor());
            mem.SetBkColor(pRecord->GetFillColor());
            mem.SetBkMode(OPAQUE);
            RECT rc = {0, 0, w, h};
            mem.FillRect(&rc, pBrush);
            pDC->BitBlt(bounds.left, bounds.top, w, h, &mem, 0, 0, SRCCOPY);
            mem.SelectObject(pOld);
        }
    }
    else if (nFillType < FO_FILL_FIRST_TEXTURE)
    {
        GradientFillRect(pDC, figureBounds, c1, c2, nFillType - FO_FILL_FIRST_GRADIENT);
    }
    else
    {
        FODrawTextureFill(pDC, figureBounds, TRUE, nFillType - FO_FILL_FIRST_TEXTURE, nullptr);
    }
}

void CFODrawShape::FillPolygon(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType)
{
    FillFigure(pDC, pts, n, c1, c2, nFillType, FigurePolygon);
}

void CFODrawShape::FillBezier(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType)
{
    FillFigure(pDC, pts, n, c1, c2, nFillType, FigureBezier);
}

void CFODrawShape::FillClosedBezier(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType)
{
    FillFigure(pDC, pts, n, c1, c2, nFillType, FigureClosedBezier);
}

void CFODrawShape::DrawShiftedShadow(CDC* pDC, POINT* pts, int n, int nFigure)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || !pts || n <= 0)
        return;
    const int dx = pRecord->GetShadowOffsetX(), dy = pRecord->GetShadowOffsetY();
    for (int i = 0; i < n; ++i)
    {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    FillFigure(pDC, pts, n, pRecord->GetShadowColor(), pRecord->GetShadowPatternColor(),
               pRecord->GetShadowFillType(), nFigure);
    for (int i = 0; i < n; ++i)
    {
        pts[i].x -= dx;
        pts[i].y -= dy;
    }
}

void CFODrawShape::DrawPolygonShadow(CDC* pDC, POINT* pts, int n)
{
    DrawShiftedShadow(pDC, pts, n, FigurePolygon);
}

void CFODrawShape::DrawBezierShadow(CDC* pDC, POINT* pts, int n)
{
    DrawShiftedShadow(pDC, pts, n, FigureBezier);
}

void CFODrawShape::DrawClosedBezierShadow(CDC* pDC, POINT* pts, int n)
{
    DrawShiftedShadow(pDC, pts, n, FigureClosedBezier);
}

void CFODrawShape::GradientFillRect(CDC* pDC, RECT rc, COLORREF c1, COLORREF c2, int nKind)
{
    FODrawGradient(pDC, rc, c1, c2, nKind, nullptr);
}

// --- text, badge and frames ---

void CFODrawShape::DrawText(CDC* pDC, const CString& strText, RECT* pRect, UINT nFormat)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(pRecord ? pRecord->GetTextColor() : pDC->GetTextColor());
    pDC->DrawText(strText, pRect, nFormat);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CFODrawShape::DrawSequenceBadge(CDC* pDC)
{
    CString strText;
    if (ReadDefaultProperty())
        strText.Format(L"%u", static_cast<unsigned>(GetTabOrder()));
    CRect rcPos(m_rcPosition);
    rcPos.NormalizeRect();
    const CSize size = pDC->GetTextExtent(strText);
    CRect rc(rcPos.left - 6, rcPos.top - 6, 0, 0);
    rc.right = rc.left + std::max<int>(size.cx, 18);
    rc.bottom = rc.top + std::max<int>(size.cy, 16);
    pDC->FillSolidRect(&rc, kDarkBlue);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
}

void CFODrawShape::DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    CBrush blue(kDarkBlue);
    for (int i = 0; i < 6; ++i)
    {
        CRect rc(left - 6 + i, top - 6 + i, right + 6 - i, bottom + 6 - i);
        pDC->FrameRect(&rc, &blue);
    }
    // White bands between the corners, with a dark grip at each middle.
    const COLORREF white = RGB(255, 255, 255);
    const int mx = (left + right) / 2, my = (top + bottom) / 2;
    pDC->FillSolidRect(left, top - 6, mx - 3 - left, 6, white);
    pDC->FillSolidRect(mx + 3, top - 6, right - mx - 3, 6, white);
    pDC->FillSolidRect(left, bottom, mx - 3 - left, 6, white);
    pDC->FillSolidRect(mx + 3, bottom, right - mx - 3, 6, white);
    pDC->FillSolidRect(left - 6, top, 6, my - 3 - top, white);
    pDC->FillSolidRect(left - 6, my + 3, 6, bottom - my - 3, white);
    pDC->FillSolidRect(right, top, 6, my - 3 - top, white);
    pDC->FillSolidRect(right, my + 3, 6, bottom - my - 3, white);

    HDC hdc = pDC->m_hDC;
    if (right - left > 9)
    {
        const int nDots = (right + 6 - left) / 4;
        for (int i = 0, x = left - 2; i < nDots; ++i, x += 4)
        {
            ::SetPixelV(hdc, x + 2, top - 4, kDarkBlue);
            ::SetPixelV(hdc, x, top - 2, kDarkBlue);
            ::SetPixelV(hdc, x + 2, bottom + 4, kDarkBlue);
            ::SetPixelV(hdc, x, bottom + 2, kDarkBlue);
        }
    }
    if (bottom - top > 9)
    {
        const int nDots = (bottom - top + 6) / 4;
        for (int i = 0, y = top - 2; i < nDots; ++i, y += 4)
        {
            ::SetPixelV(hdc, left - 4, y + 2, kDarkBlue);
            ::SetPixelV(hdc, left - 2, y, kDarkBlue);
            ::SetPixelV(hdc, right + 4, y + 2, kDarkBlue);
            ::SetPixelV(hdc, right + 2, y, kDarkBlue);
        }
    }
}

// --- tracking ---

CPen* CFODrawShape::GetTrackPen()
{
    Rare& rare = GetRare();
    if (!rare.trackPen)
        rare.trackPen.reset(new CPen(PS_DOT, 0, RGB(0, 0, 0)));
    return rare.trackPen.get();
}

void CFODrawShape::ResetTrackPen()
{
    if (!m_pRare || !m_pRare->trackPen)
        return;
    m_pRare->trackPen.reset();
    FreeRareIfEmpty();
}

void CFODrawShape::PrepareTrackDC(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    ::SaveDC(hdc);
    ::SelectObject(hdc, GetTrackPen()->GetSafeHandle());
    ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::SetROP2(hdc, R2_NOTXORPEN);
    ::SetBkMode(hdc, TRANSPARENT);
}

void CFODrawShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.size() > 1)
        ::Polygon(pDC->m_hDC, track.data(), static_cast<int>(track.size()));
}

void CFODrawShape::EndTrackDC(CDC* pDC)
{
    ::RestoreDC(pDC->m_hDC, -1);
}

void CFODrawShape::DrawTrackOutline(CDC* pDC)
{
    PrepareTrackDC(pDC);
    DrawTrackPolygon(pDC);
    EndTrackDC(pDC);
}

// --- thumbnail ---

BOOL CFODrawShape::DrawToBitmap(CBitmap* pOut, int cx, int cy, COLORREF crBackground)
{
    if (!pOut || cx <= 0 || cy <= 0)
        return FALSE;
    const CRect rc = GetRect();
    const int w = rc.Width(), h = rc.Height();
    CClientDC screen(nullptr);
    CDC work;
    CBitmap bmpWork;
    if (!work.CreateCompatibleDC(&screen) || !bmpWork.CreateCompatibleBitmap(&screen, w + 5, h + 5))
        return FALSE;
    CBitmap* pOldWork = work.SelectObject(&bmpWork);
    work.FillSolidRect(0, 0, w + 5, h + 5, crBackground);
    // The shape draws at its own page coordinates.
    work.SetWindowOrg(rc.left, rc.top);
    PrepareDC(&work);
    OnDraw(&work);
    EndDraw(&work);
    work.SetWindowOrg(0, 0);

    pOut->DeleteObject();
    if (!pOut->CreateCompatibleBitmap(&screen, cx, cy))
    {
        work.SelectObject(pOldWork);
        return FALSE;
    }
    CDC out;
    out.CreateCompatibleDC(&screen);
    CBitmap* pOldOut = out.SelectObject(pOut);
    out.FillSolidRect(0, 0, cx, cy, crBackground);
    // The aspect ratio in floating point: integer division made every
    // thumbnail of a wide or tall shape collapse to a line.
    const double W = w + 4, H = h + 4;
    int dw = cx, dh = cy;
    if (H < W)
        dh = static_cast<int>(H / W * cy);
    else if (W < H)
        dw = static_cast<int>(W / H * cx);
    out.SetStretchBltMode(HALFTONE);
    out.StretchBlt((cx - dw) / 2 + 1, (cy - dh) / 2 + 1, dw - 1, dh - 1, &work, 0, 0, w + 4, h + 4, SRCCOPY);
    out.SelectObject(pOldOut);
    work.SelectObject(pOldWork);
    return TRUE;
}

// --- cursor and input ---

BOOL CFODrawShape::LoadCursorOfType(int nType)
{
    if (nType < 0 || nType > 4)
        return FALSE;
    // Loading a cursor costs far more than a property change, and the page
    // refreshes a shape's cursor after every change: keep each kind's shared
    // handle once it is loaded (shared cursors are never destroyed).
    // The arrow, every new and loaded shape's, is the system's own: it needs
    // no look-up of the resource module (a system call per loaded shape).
    static HCURSOR s_arrow;
    if (nType == 0)
    {
        if (!s_arrow)
            s_arrow = ::LoadCursorW(nullptr, IDC_ARROW);
        m_hCursor = s_arrow;
        return TRUE;
    }
    static HCURSOR s_loaded[5];
    static HINSTANCE s_loadedFrom;
    HINSTANCE hRes = AfxGetResourceHandle();
    if (hRes != s_loadedFrom) {
        std::fill(std::begin(s_loaded), std::end(s_loaded), HCURSOR(nullptr));
        s_loadedFrom = hRes;
    }
    if (!s_loaded[nType])
        s_loaded[nType] = ::LoadCursorW(hRes, MAKEINTRESOURCEW(kCursorIds[nType]));
    m_hCursor = s_loaded[nType];
    return TRUE;
}

void CFODrawShape::UpdateCursor()
{
    // The page calls this after every property change. Setting the system
    // cursor again when the shape's cursor did not change only costs time
    // (a call into the window server), so only a new cursor is applied.
    if (const CFOCompProperties* pRecord = ReadDefaultProperty()) {
        HCURSOR hBefore = m_hCursor;
        if (LoadCursorOfType(pRecord->GetCursorKind()) && m_hCursor != hBefore)
            ApplyCursor();
    }
}

void CFODrawShape::SetCursorType(const int& nType)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    pRecord->SetCursorKind(nType);
    if (LoadCursorOfType(nType))
        ApplyCursor();
}

void CFODrawShape::ApplyCursor()
{
    if (m_hCursor)
        ::SetCursor(m_hCursor);
}

void CFODrawShape::OnChar(UINT, UINT, UINT)
{
    ApplyCursor();
}

void CFODrawShape::OnLButtonDown(UINT, CPoint)
{
    ApplyCursor();
}

void CFODrawShape::OnLButtonDblClk(UINT, CPoint)
{
}

void CFODrawShape::OnLButtonUp(UINT, CPoint)
{
    ApplyCursor();
    RunClickAction();
}

void CFODrawShape::OnRButtonDown(UINT, CPoint)
{
}

void CFODrawShape::OnRButtonDblClk(UINT, CPoint)
{
}

void CFODrawShape::OnRButtonUp(UINT, CPoint)
{
}

void CFODrawShape::OnMouseMove(UINT, CPoint)
{
    ApplyCursor();
}

void CFODrawShape::OnKeyDown(UINT, UINT, UINT)
{
}

void CFODrawShape::OnKeyUp(UINT, UINT, UINT)
{
}

void CFODrawShape::DoCustomProperty()
{
    CString strText;
    if (!strText.LoadString(IDS_FO_NO_CUSTOM_PROPERTY))
        strText = L"Sorry! No custom property.";
    AfxMessageBox(strText, MB_OK);
}

// --- click actions ---

INT_PTR CFODrawShape::ShellOpen(LPCWSTR lpszTarget, int nShow)
{
    return FOShellOpen(lpszTarget, nShow);
}

void CFODrawShape::OpenDocument(CString strTarget)
{
    CWnd* pMain = AfxGetMainWnd();
    FOGetShellCalls().ExecuteDefault(pMain ? pMain->GetSafeHwnd() : nullptr, strTarget, SW_SHOW);
}

namespace {
// A web address or a mail address only ever reaches the browser or the mail
// program. Anything else the shell would open or start as it is named, and
// the name comes from a document that may come from anyone.
bool IsHarmlessClickTarget(const CString& strTarget)
{
    static const wchar_t* const kSchemes[] = {L"http://", L"https://", L"mailto:"};
    for (const wchar_t* pszScheme : kSchemes)
    {
        if (::_wcsnicmp(strTarget, pszScheme, ::wcslen(pszScheme)) == 0)
            return true;
    }
    return false;
}

bool UserLetsClickRun(const CString& strTarget)
{
    if (IsHarmlessClickTarget(strTarget))
        return true;
    CString strText;
    strText.Format(L"Clicking this shape opens or runs:\n\n%s\n\nGo on only if you trust the document. Go on?",
                   static_cast<LPCWSTR>(strTarget));
    return AfxMessageBox(strText, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
}

void CFODrawShape::RunClickAction()
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return;
    const CString strTarget = pRecord->GetClickTarget();
    if (strTarget.IsEmpty())
        return;
    switch (pRecord->GetClickAction())
    {
    case ClickMail:
    case ClickWebPage:
        if (UserLetsClickRun(strTarget))
            ShellOpen(strTarget, SW_SHOW);
        break;
    case ClickOpenFile:
    case ClickRunProgram:
        if (UserLetsClickRun(strTarget))
            OpenDocument(strTarget);
        break;
    default:
        break;
    }
}
