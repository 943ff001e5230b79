// Drawing a page into any device context beyond the everyday DrawShapes:
// every shape unclipped, the design-time tab-order badges, a picture of the
// whole page, and a background picture centred or fitted in a rectangle.
#include "engine/model/FODataModel.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOBaseAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOPreviewDC.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

namespace {
const COLORREF kBadgeBack = RGB(0, 0, 0x80);
const COLORREF kBadgeText = RGB(255, 255, 255);

// Holds a shape back only on a printing context and only when its record forbids printing; on
// screen it still shows, and a shape without a record is printed.
bool SkippedWhenPrinting(CDC* pDC, const CFODrawShape* pShape)
{
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    return pDC->IsPrinting() && pRecord && pRecord->IsNoPrint();
}

// The shape's rectangle as last drawn, grown by what its pen and shadow add.
CRect DrawnRect(CFODrawShape* pShape)
{
    CRect r = pShape->GetRect();
    // The plain rectangle is stored, before normalizing and without the margin; only the returned
    // copy is grown.
    pShape->SetLastDrawRect(r);
    r.NormalizeRect();
    return FOInflated(r, pShape->GetExtraMargin());
}
}

void CFODataModel::RenderShapes(CDC* pDC, const CRect& rcClip)
{
    if (!pDC)
        return;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        CRect rcMeet;
        // DrawnRect runs first in this test, so even a shape that is then clipped or held back has
        // its last drawn rectangle updated. An empty rectangle meets nothing, so a perfectly flat
        // line passes only through its margin.
        if (!rcMeet.IntersectRect(DrawnRect(pShape), rcClip) || SkippedWhenPrinting(pDC, pShape))
            continue;
        PrepareShapeForDraw(pShape);
        pShape->OnDraw(pDC);
    }
}

void CFODataModel::DrawAllShapes(CDC* pDC)
{
    DrawAllShapesReporting(pDC, nullptr);
}

void CFODataModel::DrawAllShapesReporting(CDC* pDC, const std::function<void(int nDrawn)>& onDrawn,
                                          const std::function<bool(CFODrawShape* pShape)>& drawnElsewise)
{
    if (!pDC)
        return;
    int nDrawn = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        pShape->SetLastDrawRect(pShape->GetRect());
        PrepareShapeForDraw(pShape);
        // A callback that returns true has taken over the drawing, so OnDraw is left out. The
        // shape is prepared beforehand either way and still counts in nDrawn, which reaches
        // onDrawn starting at 1.
        if (!drawnElsewise || !drawnElsewise(pShape))
            pShape->OnDraw(pDC);
        if (onDrawn)
            onDrawn(++nDrawn);
    }
}

void CFODataModel::DrawTabOrder(CDC* pDC, const CRect& rcClip)
{
    if (!pDC)
        return;
    CFont* pOldFont = pDC->SelectObject(&FOGetGlobals().fontBoldMenu);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldBack = pDC->SetBkColor(kBadgeBack);
    const COLORREF crOldText = pDC->SetTextColor(kBadgeText);
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        // Taken before the print test, because the call also records the rectangle of shapes that
        // get no badge.
        const CRect r = DrawnRect(pShape);
        if (SkippedWhenPrinting(pDC, pShape))
            continue;
        CRect rcMeet;
        if (rcMeet.IntersectRect(r, rcClip))
            pShape->DrawSequenceBadge(pDC);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
    pDC->SetBkMode(nOldMode);
}

BOOL CFODataModel::DrawToBitmap(CBitmap& bitmap)
{
    const CSize canvas = GetCanvasSize();
    CFOPreviewDC dc;
    if (!dc.CreateBitmap(canvas.cx, canvas.cy, bitmap))
        return FALSE;
    // The background goes first, since it would otherwise paint over the shapes.
    DrawBackground(&dc, CRect(0, 0, canvas.cx, canvas.cy));
    DrawAllShapes(&dc);
    return TRUE;
}

void CFODataModel::DrawBackgroundBitmap(CDC* pDC, const CRect& rc, CBitmap* pBitmap, COLORREF crBack)
{
    if (!pDC)
        return;
    CBrush brush;
    brush.CreateSolidBrush(crBack);
    // Filled before the picture is checked, so the colour shows alone when there is no usable
    // picture and around one that leaves room.
    pDC->FillRect(&rc, &brush);
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetSafeHandle() || !pBitmap->GetBitmap(&bm))
        return;

    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    const int W = rc.Width(), H = rc.Height();
    const int bw = bm.bmWidth, bh = bm.bmHeight;
    // Only a picture smaller in both directions keeps its size. Otherwise the direction with the
    // larger excess in pixels is fitted: 400x400 in 200x100 exceeds by 200 and 300, so the height
    // decides, giving cx = 100 and a left offset of 50.
    if (bw < W && bh < H)
    {
        pDC->BitBlt(rc.left + (W - bw) / 2, rc.top + (H - bh) / 2, bw, bh, &memDC, 0, 0, SRCCOPY);
    }
    else if (bw - W < bh - H)
    {
        // The height fits the rectangle; the width keeps the proportion.
        const int cx = static_cast<int>(static_cast<double>(bw) * H / bh);
        pDC->StretchBlt(rc.left + (W - cx) / 2, rc.top, cx, H, &memDC, 0, 0, bw, bh, SRCCOPY);
    }
    else
    {
        // For 400x100 in 200x100 the excesses are 200 and 0, so the width decides: cy = 50, placed
        // 25 below the top. A tie also comes here.
        const int cy = static_cast<int>(static_cast<double>(bh) * W / bw);
        pDC->StretchBlt(rc.left, rc.top + (H - cy) / 2, W, cy, &memDC, 0, 0, bw, bh, SRCCOPY);
    }
    // The caller's bitmap must leave memDC before that context is destroyed, as GDI lets a bitmap
    // be selected into only one context at a time.
    if (pOld)
        memDC.SelectObject(pOld);
}
