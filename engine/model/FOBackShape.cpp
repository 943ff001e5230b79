/*
 * Paints the page behind the shapes: fill, shadow, form border and title bar, margin lines, grid
 * and the design frame. Draw is the entry; it checks the model and its form properties once, then
 * brackets DrawForm between PrepareDC and RestoreDC, which share the saved state number in
 * m_nSavedDC. DrawForm paints from back to front and stops early when printing, since margins and
 * grid are screen aids. Colours, sizes and switches are read from the model and its form
 * properties at each draw; only the pens and the page icon are kept here, made on first use.
 */
#include "engine/model/FOBackShape.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOBrushCache.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOFill.h"
#include "engine/base/FOGeometry.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CFOBackShape, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const int kPageIconId = 28040;
const COLORREF kMarginColor = RGB(0, 0, 255);
const COLORREF kDesignFrameColor = RGB(0, 0, 128);
const int kTitleBarHeight = 18;
// A grid step that maps to fewer device pixels than this, or more than the
// upper bound, is too fine or too coarse to help.
const int kMinGridPixels = 6;
// Both limits are inclusive, and each direction is tested alone: a step of 10 units shown at half
// scale is 5 pixels, and the whole grid is left out.
const int kMaxGridPixels = 520;
// Form mode: the grid keeps this far below the top when a title bar is shown.
const int kGridTitleInset = 21;
// DrawDesignFrame puts its dots 1 and 3 pixels into the band and leaves 3 pixels on each side of
// the middle for a handle, so a new width needs those numbers changed with it.
const int kDesignBand = 6;
}

CFOBackShape::CFOBackShape(CFODataModel* pModel)
    : m_pModel(pModel), m_hPageIcon(nullptr), m_bPageIconLoaded(FALSE), m_nSavedDC(0)
{
}

CFOBackShape::~CFOBackShape()
{
    // The icon was loaded without LR_SHARED, so it belongs to this object and has to be destroyed
    // here.
    if (m_hPageIcon)
        ::DestroyIcon(m_hPageIcon);
}

// Adds no data of its own to the archive: what the page looks like is read from the model's form
// properties when it is drawn.
void CFOBackShape::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

HICON CFOBackShape::GetPageIcon()
{
    // Only a page laid out as a form with an icon in its title bar shows
    // it: loaded when first drawn, not for every page a document reads
    // (an icon costs the system a user object and its bitmaps).
    if (!m_bPageIconLoaded)
    {
        // Set before loading, so a failed load is not tried again at every paint; the null handle
        // is simply returned from then on.
        m_bPageIconLoaded = TRUE;
        m_hPageIcon = static_cast<HICON>(
            ::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kPageIconId), IMAGE_ICON, 16, 16, 0));
    }
    return m_hPageIcon;
}

// Style and colour count only on the call that creates the pen, so a given member pen must always
// be asked for with the same pair. Width 0 gives a line one device pixel wide at any zoom, which
// the dotted style also needs.
CPen* CFOBackShape::GetPen(CPen& pen, int nStyle, COLORREF crColor)
{
    // Made when the page is first drawn: a document opens its pages by the
    // hundred and shows one, and each pen costs the system a GDI object.
    if (!pen.GetSafeHandle())
        pen.CreatePen(nStyle, 0, crColor);
    return &pen;
}

// Null without a model or without form properties. Draw rejects both cases, and the drawing steps
// below it rely on that when they use the pointer unchecked.
CFOFormProperties* CFOBackShape::GetForm() const
{
    return m_pModel ? m_pModel->GetFormProperties() : nullptr;
}

CRect CFOBackShape::GetDrawArea(const CRect& rcUpdate) const
{
    const CRect canvas = m_pModel->GetCanvasRect();
    CRect area(std::max(rcUpdate.left, canvas.left), std::max(rcUpdate.top, canvas.top),
               std::min(rcUpdate.right, canvas.right), std::min(rcUpdate.bottom, canvas.bottom));
    area.NormalizeRect();
    return area;
}

void CFOBackShape::Draw(CDC* pDC, const CRect& rcUpdate)
{
    if (!pDC || !m_pModel || !GetForm())
        return;
    PrepareDC(pDC);
    DrawForm(pDC, rcUpdate);
    RestoreDC(pDC);
}

void CFOBackShape::PrepareDC(CDC* pDC)
{
    CFOFormProperties* pForm = GetForm();
    // Saved before anything is selected, so the single restore at the end takes the font, brush,
    // pen and colours back out together.
    m_nSavedDC = pDC->SaveDC();
    pDC->SetBkMode(OPAQUE);
    if (m_pModel->GetFormFont())
        if (CFont* pFont = pForm->GetFont(pDC))
            pDC->SelectObject(pFont);
    if (CBrush* pBrush = pForm->GetBackBrush(pDC))
        pDC->SelectObject(pBrush);
    // A monochrome pattern brush has no colours of its own: GDI paints it with the text and
    // background colours of the device context, so these two calls decide how a page pattern
    // looks.
    pDC->SetBkColor(pForm->GetPageColor());
    pDC->SetTextColor(pForm->GetPatternColor());
    if (!m_pModel->GetFormMode() && !pDC->IsPrinting() && m_pModel->GetPageShadow())
        pDC->SelectObject(GetPen(m_penBorder, PS_SOLID, FOGetGlobals().clrAppWorkspace));
    else
        pDC->SelectStockObject(NULL_PEN);
}

void CFOBackShape::RestoreDC(CDC* pDC)
{
    // A saved number of 0 means SaveDC failed; -1 then asks for the most recently saved state
    // instead.
    pDC->RestoreDC(m_nSavedDC ? m_nSavedDC : -1);
    m_nSavedDC = 0;
    // Comes after the restore, so the form's font is no longer selected in the device context when
    // the form resets it.
    if (m_pModel->GetFormFont())
        if (CFOFormProperties* pForm = GetForm())
            pForm->ResetFont();
}

void CFOBackShape::DrawForm(CDC* pDC, const CRect& rcUpdate)
{
    CFOFormProperties* pForm = GetForm();
    const BOOL bPrinting = pDC->IsPrinting();
    const BOOL bForm = m_pModel->GetFormMode();
    const CRect canvas = m_pModel->GetCanvasRect();
    CRect inner(canvas.left + pForm->GetMarginLeft(), canvas.top + pForm->GetMarginTop(),
                canvas.right - pForm->GetMarginRight(), canvas.bottom - pForm->GetMarginBottom());

    if (m_pModel->GetDesignView() && !bPrinting && bForm && m_pModel->GetDesignFrame())
    {
        // The frame has a fixed width in pixels at any zoom. The canvas is therefore converted to
        // device units first, while the mapping still applies, and only then is the context
        // switched to plain pixels with zero origins; the other order would convert nothing.
        CRect rcDevice(canvas);
        pDC->LPtoDP(&rcDevice);
        const int nSaved = pDC->SaveDC();
        pDC->SetMapMode(MM_TEXT);
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
        DrawDesignFrame(pDC, rcDevice);
        pDC->RestoreDC(nSaved);
    }

    // Has to precede the border and title bar, which lie on the canvas and would be covered by the
    // fill.
    OnDrawBack(pDC, rcUpdate);

    const DiagramGlobals& g = FOGetGlobals();
    if (bForm)
    {
        CRect frame(canvas);
        // Each ring is one unit wide and the frame shrinks after it. With the canvas at 0 the
        // rings lie at 0, 1 and 2, the frame ends at 3 and the title bar starts at 4; with the
        // plain border the bar starts at 1.
        if (pForm->Is3DBorder())
        {
            pDC->Draw3dRect(&frame, g.clrBtnFace, RGB(0, 0, 0));
            frame.DeflateRect(1, 1);
            pDC->Draw3dRect(&frame, RGB(255, 255, 255), g.clr3DDkShadow);
            frame.DeflateRect(1, 1);
            pDC->Draw3dRect(&frame, g.clrBtnFace, g.clrBtnFace);
            frame.DeflateRect(1, 1);
        }
        else if (m_pModel->GetDesignFrame() || !bPrinting)
        {
            // On screen a form without the 3D border gets this black outline in any case; on paper
            // it needs the design frame switched on.
            pDC->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
        }
        if (pForm->IsTitleBar())
        {
            const CRect bar(frame.left + 1, frame.top + 1, frame.right - 1, frame.top + 1 + kTitleBarHeight);
            pDC->FillSolidRect(&bar, g.clrInactiveCaption);
            CRect rcText(bar);
            if (pForm->IsIcon())
            {
                if (HICON hIcon = GetPageIcon())
                    ::DrawIconEx(pDC->m_hDC, bar.left + 2, bar.top + (bar.Height() - 16) / 2, hIcon, 16, 16,
                                 0, nullptr, DI_NORMAL);
                // Room for the icon: 2 units before it, 16 for its width and 2 after. The caption
                // is indented by the icon setting alone, even when no icon could be loaded.
                rcText.left += 20;
            }
            DrawCaptionText(pDC, pForm->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER);
            CPen* pOld = pDC->SelectObject(GetPen(m_penCaptionLine, PS_SOLID, FOGetGlobals().clrBtnFace));
            pDC->MoveTo(bar.left, bar.bottom);
            pDC->LineTo(bar.right, bar.bottom);
            pDC->SelectObject(pOld);
            DrawCaptionButtons(pDC, bar);
        }
    }

    if (bPrinting)
        return;
    // Moves the top margin down for the title bar; outside form mode there is no bar and the
    // margin stays.
    if (bForm && pForm->IsTitleBar())
        inner.top += 17;
    if (pForm->IsMarginLines())
        DrawMarginLines(pDC, inner, rcUpdate);
    if (!pForm->IsGridVisible())
        return;
    const int sx = pForm->GetGridX(), sy = pForm->GetGridY();
    // A step of 0 or less (a damaged or hand-made document) would never
    // reach the title-bar inset below, nor advance the grid: no grid then.
    if (sx <= 0 || sy <= 0)
        return;
    CRect grid(canvas);
    if (bForm)
    {
        grid.left += sx;
        grid.right -= sx;
        grid.bottom -= sy;
        int nTop = sy;
        // Rounds the inset up to a whole number of grid steps, so the origin stays in phase with
        // the canvas: a step of 10 gives 30, a step of 8 gives 24.
        if (pForm->IsTitleBar())
            nTop = ((kGridTitleInset + sy - 1) / sy) * sy;
        grid.top += nTop;
    }
    if (pForm->IsDesignMode())
        DrawGrid(pDC, grid, rcUpdate);
}

void CFOBackShape::OnDrawBack(CDC* pDC, const CRect& rcUpdate)
{
    CFOFormProperties* pForm = GetForm();
    if (!pForm)
        return;
    const int nFillType = pForm->GetFillType();
    // An unknown fill type leaves the background untouched, shadow included.
    if (nFillType > FO_FILL_LAST)
        return;
    const CRect canvas = m_pModel->GetCanvasRect();
    const BOOL bPrinting = pDC->IsPrinting();

    if (!m_pModel->GetFormMode() && !bPrinting && m_pModel->GetPageShadow())
    {
        // Two strips form an L that starts 6 units in and reaches 6 past the canvas. For a canvas
        // of 0 to 100 the right strip runs from 98 to 106 across and from 6 to 106 down. The 2
        // units inside the canvas are covered by the fill, so the shadow has to come first.
        const CRect right(canvas.right - 2, canvas.top + 6, canvas.right + 6, canvas.bottom + 6);
        const CRect bottom(canvas.left + 6, canvas.bottom - 2, canvas.right + 6, canvas.bottom + 6);
        pDC->FillSolidRect(&right, RGB(0, 0, 0));
        pDC->FillSolidRect(&bottom, RGB(0, 0, 0));
    }

    if (nFillType >= FO_FILL_FIRST_GRADIENT)
    {
        // The fill is laid out over the whole canvas, not the update area, so that a partial
        // repaint continues the same gradient or texture. The clip keeps it from running over the
        // edge, and restoring the state removes the clip again.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&canvas);
        if (nFillType >= FO_FILL_FIRST_TEXTURE)
            FODrawTextureFill(pDC, canvas, TRUE, nFillType - FO_FILL_FIRST_TEXTURE, nullptr);
        else
            FODrawGradient(pDC, canvas, pForm->GetPageColor(), pForm->GetPatternColor(),
                           nFillType - FO_FILL_FIRST_GRADIENT, nullptr);
        pDC->RestoreDC(nSaved);
        return;
    }

    CBrush* pBrush = pForm->GetBackBrush(pDC);
    if (bPrinting && nFillType >= FO_FILL_FIRST_PATTERN && nFillType <= FO_FILL_LAST_PATTERN)
    {
        // Printers scale 8 x 8 pattern brushes to specks; the pattern is
        // painted at screen size and stretched instead.
        CDC memDC;
        CBitmap bitmap;
        CDC screen;
        // This context is borrowed from the system. It is detached before being released, because
        // the CDC destructor would otherwise delete it.
        screen.Attach(::GetDC(nullptr));
        // The bitmap is made from the screen context because a new memory context holds a
        // monochrome bitmap, and one compatible with that would lose the colours. If either
        // creation fails, the pattern is left out.
        if (memDC.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, canvas.Width(), canvas.Height()))
        {
            CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
            // The memory context inherits nothing from pDC, so the colours the pattern brush
            // depends on are set again.
            memDC.SetTextColor(pForm->GetPatternColor());
            memDC.SetBkColor(pForm->GetPageColor());
            memDC.SetBkMode(OPAQUE);
            const CRect rcMem(0, 0, canvas.Width(), canvas.Height());
            if (pBrush)
                memDC.FillRect(&rcMem, pBrush);
            // The source is measured in pixels and the target in logical units, so the printer's
            // mapping enlarges the pattern along with the page.
            pDC->StretchBlt(canvas.left, canvas.top, canvas.Width(), canvas.Height(), &memDC, 0, 0, rcMem.Width(),
                            rcMem.Height(), SRCCOPY);
            // The bitmap must be out of the context before its destructor runs, since GDI does not
            // delete a selected bitmap.
            memDC.SelectObject(pOldBitmap);
        }
        ::ReleaseDC(nullptr, screen.Detach());
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&canvas);
        pDC->SelectObject(pOldBrush);
        return;
    }

    CRect rcFill;
    // Fills only the part being repainted; with no overlap IntersectRect returns false and nothing
    // is painted.
    if (pBrush && rcFill.IntersectRect(rcUpdate, canvas))
        pDC->FillRect(&rcFill, pBrush);
}

void CFOBackShape::DrawGrid(CDC* pDC, const CRect& rcGrid, const CRect& rcUpdate)
{
    CFOFormProperties* pForm = GetForm();
    const int sx = pForm->GetGridX(), sy = pForm->GetGridY();
    if (sx <= 0 || sy <= 0)
        return;
    const CRect area = GetDrawArea(rcUpdate);

    // How large one step is on the device (the scroll origin plays no part).
    POINT pts[2] = {{0, 0}, {sx, sy}};
    pDC->LPtoDP(pts, 2);
    // Absolute values, because an axis may run the other way on the device.
    const int dx = std::abs(pts[1].x - pts[0].x), dy = std::abs(pts[1].y - pts[0].y);
    if (dx < kMinGridPixels || dx > kMaxGridPixels || dy < kMinGridPixels || dy > kMaxGridPixels)
        return;

    // The grid starts at the first step at or after the edge of the area. With rcGrid.left at 10,
    // a step of 20 and the area from 75, 65 / 20 is 3.25, rounded up to 4, so x0 is 90. Counting
    // from rcGrid keeps the lines in place from one partial repaint to the next.
    const double x0 = rcGrid.left + sx * std::ceil(static_cast<double>(area.left - rcGrid.left) / sx);
    const double y0 = rcGrid.top + sy * std::ceil(static_cast<double>(area.top - rcGrid.top) / sy);
    const int nStyle = pForm->GetGridStyle();
    const COLORREF crGrid = pForm->GetGridColor();
    CPen* pOldPen = nullptr;
    if (CPen* pPen = pForm->GetGridPen(pDC))
        pOldPen = pDC->SelectObject(pPen);
    switch (nStyle)
    {
    // A small cross at each grid point, reaching 3 units to either side in the grid pen.
    case 0:
        for (double fy = y0; FORound(fy) < area.bottom; fy += sy)
            for (double fx = x0; FORound(fx) < area.right; fx += sx)
            {
                const int x = FORound(fx), y = FORound(fy);
                pDC->MoveTo(x - 3, y);
                pDC->LineTo(x + 3, y);
                pDC->MoveTo(x, y - 3);
                pDC->LineTo(x, y + 3);
            }
        break;
    case 1:
        // Single pixels take the grid colour directly; the pen plays no part here.
        for (double fy = y0; FORound(fy) < area.bottom; fy += sy)
            for (double fx = x0; FORound(fx) < area.right; fx += sx)
                pDC->SetPixelV(FORound(fx), FORound(fy), crGrid);
        break;
    case 2:
        // Full lines, which span only the area being repainted.
        for (double fx = x0; FORound(fx) < area.right; fx += sx)
        {
            pDC->MoveTo(FORound(fx), area.top);
            pDC->LineTo(FORound(fx), area.bottom);
        }
        for (double fy = y0; FORound(fy) < area.bottom; fy += sy)
        {
            pDC->MoveTo(area.left, FORound(fy));
            pDC->LineTo(area.right, FORound(fy));
        }
        break;
    default:
        break;
    }
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

void CFOBackShape::DrawMarginLines(CDC* pDC, const CRect& rcInner, const CRect& rcUpdate)
{
    CFOFormProperties* pForm = GetForm();
    if (!pForm->IsDesignMode() || pDC->IsPrinting())
        return;
    CPen* pOldPen = pDC->SelectObject(GetPen(m_penMargin, PS_DOT, kMarginColor));
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // PrepareDC left the background opaque, which would fill the gaps of the dotted pen with the
    // page colour.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_pModel->GetFormMode())
    {
        // A form has one margin rectangle; the other branch ignores rcInner and marks page
        // boundaries across the canvas instead.
        pDC->Rectangle(&rcInner);
    }
    else
    {
        const CRect area = GetDrawArea(rcUpdate);
        const CRect canvas = m_pModel->GetCanvasRect();
        const CRect page = m_pModel->GetPageRect();
        const int w = page.Width(), h = page.Height();
        // Page width and height are divisors and loop steps below, so a page without size gets no
        // lines.
        if (w > 0 && h > 0)
        {
            const int gx = pForm->GetGridX() / 2, gy = pForm->GetGridY() / 2;
            auto vertical = [&](int x) {
                pDC->MoveTo(x, area.top);
                pDC->LineTo(x, area.bottom);
            };
            auto horizontal = [&](int y, int left, int right) {
                pDC->MoveTo(left, y);
                pDC->LineTo(right, y);
            };
            if (area.left < gx)
                vertical(gx);
            // Whole pages to the left are skipped. With the canvas at 0, pages 800 wide and the
            // area starting at 1000, 1000 / 800 is 1, so the first line is drawn at 1600.
            for (int x = canvas.left + ((area.left - canvas.left) / w + 1) * w; x <= area.right; x += w)
                vertical(x);
            if (canvas.right - gx < area.right)
                vertical(canvas.right - gx);
            if (area.top < gy)
                horizontal(gy, area.left, area.right);
            for (int y = canvas.top + ((area.top - canvas.top) / h + 1) * h; y <= area.bottom; y += h)
                horizontal(y, area.left, area.right);
            if (canvas.bottom - gy < area.bottom)
                horizontal(canvas.bottom - gy, canvas.left, canvas.right);
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CFOBackShape::DrawDesignFrame(CDC* pDC, const CRect& rc)
{
    CFOFormProperties* pForm = GetForm();
    if (!pForm || !pForm->IsDesignMode())
        return;
    const int b = kDesignBand;
    // rc is already in device pixels, and the band lies entirely outside it, so the canvas itself
    // is not painted over.
    const CRect outer(rc.left - b, rc.top - b, rc.right + b, rc.bottom + b);
    // Six nested one-pixel frames fill the band with navy.
    CRect frame(outer);
    for (int i = 0; i < b; ++i)
    {
        pDC->Draw3dRect(&frame, kDesignFrameColor, kDesignFrameColor);
        frame.DeflateRect(1, 1);
    }
    // The band turns white between the eight handle squares, with a dotted
    // navy pattern over the white.
    const int midX = (outer.left + outer.right) / 2, midY = (outer.top + outer.bottom) / 2;
    // Two rows of dots, four pixels apart and staggered by two: a piece starting at 10 has dots at
    // 10, 14 and 18 in one row and at 12, 16 and 20 in the other. Pieces of 5 pixels or less stay
    // plain white, and pieces without any extent, as on a tiny canvas, are skipped.
    auto paintPiece = [&](const CRect& piece, BOOL bAcross) {
        if (piece.Width() <= 0 || piece.Height() <= 0)
            return;
        pDC->FillSolidRect(&piece, RGB(255, 255, 255));
        const int nLength = bAcross ? piece.Width() : piece.Height();
        if (nLength <= 5)
            return;
        for (int i = 0; i < nLength; i += 4)
        {
            if (bAcross)
            {
                pDC->SetPixelV(piece.left + i, piece.top + 1, kDesignFrameColor);
                // The second dot runs two pixels ahead of the loop counter, so it needs its own
                // test against the end of the piece.
                if (piece.left + i + 2 < piece.right)
                    pDC->SetPixelV(piece.left + i + 2, piece.top + 3, kDesignFrameColor);
            }
            else
            {
                pDC->SetPixelV(piece.left + 1, piece.top + i, kDesignFrameColor);
                if (piece.top + i + 2 < piece.bottom)
                    pDC->SetPixelV(piece.left + 3, piece.top + i + 2, kDesignFrameColor);
            }
        }
    };
    // What these pieces leave navy becomes the handles. For a canvas from 0 to 100 the outer edge
    // runs from -6 to 106 and the middle is 50; the top pieces cover 0 to 47 and 53 to 100,
    // leaving squares at -6, 47 and 100.
    paintPiece(CRect(outer.left + b, outer.top, midX - 3, outer.top + b), TRUE);
    paintPiece(CRect(midX + 3, outer.top, outer.right - b, outer.top + b), TRUE);
    paintPiece(CRect(outer.left + b, outer.bottom - b, midX - 3, outer.bottom), TRUE);
    paintPiece(CRect(midX + 3, outer.bottom - b, outer.right - b, outer.bottom), TRUE);
    paintPiece(CRect(outer.left, outer.top + b, outer.left + b, midY - 3), FALSE);
    paintPiece(CRect(outer.left, midY + 3, outer.left + b, outer.bottom - b), FALSE);
    paintPiece(CRect(outer.right - b, outer.top + b, outer.right, midY - 3), FALSE);
    paintPiece(CRect(outer.right - b, midY + 3, outer.right, outer.bottom - b), FALSE);
}

void CFOBackShape::DrawCaptionButtons(CDC* pDC, const CRect& rcTitleBar)
{
    CFOFormProperties* pForm = GetForm();
    // The close box governs the whole group: without it the other buttons are not drawn either.
    if (!pForm->IsCloseBox())
        return;
    auto button = [&](int nRight, UINT nState) {
        // Buttons are 16 wide and 14 high, which leaves 2 units above and below in the 18-unit
        // bar.
        CRect rc(nRight - 16, rcTitleBar.top + 2, nRight, rcTitleBar.top + 16);
        pDC->DrawFrameControl(&rc, DFC_CAPTION, nState);
    };
    const int r = rcTitleBar.right - 2;
    button(r, DFCS_CAPTIONCLOSE);
    if (pForm->IsMaxBox() || pForm->IsMinBox())
    {
        // If either of the two is enabled both are drawn, the missing one greyed. Close ends at r
        // and maximize at r - 18, a gap of 2; minimize ends at r - 34, directly against maximize.
        button(r - 18, DFCS_CAPTIONMAX | (pForm->IsMaxBox() ? 0 : DFCS_INACTIVE));
        button(r - 34, DFCS_CAPTIONMIN | (pForm->IsMinBox() ? 0 : DFCS_INACTIVE));
    }
    else if (pForm->IsHelpBox())
    {
        // Takes the place of maximize, so help shows only when neither size button is enabled.
        button(r - 18, DFCS_CAPTIONHELP);
    }
}

void CFOBackShape::DrawCaptionText(CDC* pDC, const CString& strText, CRect rc, UINT nFormat)
{
    CFOFormProperties* pForm = GetForm();
    // Keeps the title bar colour visible behind the letters; the old mode and colour are put back
    // because later drawing depends on them.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(pForm ? pForm->GetTextColor() : RGB(0, 0, 0));
    pDC->DrawText(strText, &rc, nFormat);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}
