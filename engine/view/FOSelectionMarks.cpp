/*
 * Draws the marks of the selected shapes in two passes. Draw first walks the selection in logical
 * units, gathering marks and dotted outlines, then converts all the positions to device units and
 * paints them with the mapping switched off. KindOf, FillOf and Figures decide the look of a mark
 * without a DC, and GetMarkPoints decides where the handles sit. DrawHandleFrame stands apart: it
 * paints its border in the units of the DC it is given and uses no selection state.
 */
#include "engine/view/FOSelectionMarks.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODrawView.h"

FO_MARK_FILL CFOSelectionMarks::FillOf(bool bAnchor, bool bPrimary, bool bLocked)
{
    // The anchor test comes first, so an anchor of a locked shape stays cyan although its figure
    // is a padlock.
    if (bAnchor)
        return FO_FILL_CYAN;
    if (bLocked)
        return FO_FILL_FACE;
    return bPrimary ? FO_FILL_GREEN : FO_FILL_CYAN;
}

int CFOSelectionMarks::Figures(FO_MARK_KIND nKind, const CPoint& pt, int h, CRect boxes[2])
{
    const int x = pt.x, y = pt.y;
    switch (nKind)
    {
    case FO_MARK_LOCKED:
        // GDI leaves out the right and bottom edges, hence the extra 1 that keeps the figure
        // centred on pt. With pt (10,10) and h 3 the ring is (7,7,14,14), pixels 7 to 13, and the
        // body is (6,11,15,17), one pixel wider on each side and overlapping the ring's lower
        // half.
        boxes[0].SetRect(x - h, y - h, x + h + 1, y + h + 1);
        boxes[1].SetRect(x - h - 1, y + 1, x + h + 2, y + 2 * h + 1);
        return 2;
    case FO_MARK_ANCHOR:
        boxes[0].SetRect(x - 2 * h, y - 2 * h, x + 2 * h + 1, y + 2 * h + 1);
        return 1;
    default:
        boxes[0].SetRect(x - h, y - h, x + h + 1, y + h + 1);
        return 1;
    }
}

void CFOSelectionMarks::FrameSquares(int left, int top, int right, int bottom, CPoint squares[8])
{
    // For the rectangle (0,0,100,50) the middles are 50 and 25, so the top middle square starts at
    // (47,-6) and the right one at (100,22). All the squares lie outside the rectangle and touch
    // its edges.
    const int mx = (left + right) / 2, my = (top + bottom) / 2;
    const CPoint all[8] = { { left - 6, top - 6 }, { mx - 3, top - 6 }, { right, top - 6 },
                            { right, my - 3 },     { right, bottom },   { mx - 3, bottom },
                            { left - 6, bottom },  { left - 6, my - 3 } };
    for (int i = 0; i < 8; ++i)
        squares[i] = all[i];
}

void CFOSelectionMarks::DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    const COLORREF cr = RGB(183, 209, 253);
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    for (int i = 6; i > 0; --i)
        pDC->Rectangle(left - i, top - i, right + i, bottom + i);
    // The pen is a local object and must be out of the DC before it is destroyed at the end of the
    // method.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    const CRect sides[4] = { CRect(left - 6, top - 6, right + 6, top), CRect(left - 6, bottom, right + 6, bottom + 6),
                             CRect(left - 6, top, left, bottom), CRect(right, top, right + 6, bottom) };
    // The order matters from here on: the white sides would cover the squares and dots if they
    // were filled later.
    for (const CRect& rc : sides)
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    CPoint squares[8];
    FrameSquares(left, top, right, bottom, squares);
    for (const CPoint& p : squares)
        pDC->FillSolidRect(p.x, p.y, 6, 6, cr);
    // Two rows of dots every 4 units along the top and bottom, two columns
    // along the sides, each only on a side longer than 5 units.
    if (right - left > 5)
        for (int x = left; x < right; x += 4)
            for (int y : { top - 4, top - 2, bottom + 1, bottom + 3 })
                pDC->SetPixel(x, y, cr);
    if (bottom - top > 5)
        for (int y = top; y < bottom; y += 4)
            for (int x : { left - 4, left - 2, right + 1, right + 3 })
                pDC->SetPixel(x, y, cr);
}

BOOL CFOSelectionMarks::IsLocked(const CFODrawShape* pShape)
{
    // A null shape or one without a property record counts as unlocked.
    const CFOCompProperties* pRecord = pShape ? pShape->ReadDefaultProperty() : nullptr;
    return pRecord && pRecord->IsLocked();
}
void CFOSelectionMarks::GetMarkPoints(CFODrawShape* pShape, CArray<CPoint>& points)
{
    // Lines give their vertices whether or not points are being edited; other shapes do so only in
    // point editing and when the hit test calls them point-editable.
    if (m_view.IsLineShape(pShape) || (m_view.m_selection.m_bEditPoints && CFOViewHitTest::IsPointEditable(pShape)))
        pShape->GetPoints(points);
    else
        pShape->GetResizeHandles(points);
}

void CFOSelectionMarks::Draw(CDC* pDC, const CRect& rc)
{
    if (!pDC || pDC->IsPrinting() || m_view.m_selection.IsEmpty())
        return;
    const int h = m_view.m_selection.m_sizeHandle.cx;
    // Marks keep their pixel size at every zoom: positions are converted
    // and the marks drawn in device units.
    struct Mark
    {
        CPoint pt;
        FO_MARK_KIND nKind;
        CBrush* pBrush;
    };
    // Indexed by FO_MARK_FILL, so the order here must follow that enum: cyan, green, face.
    CBrush* const fills[3] = { &m_view.m_buffer.brushCyan, &m_view.m_buffer.brushGreen, &m_view.m_buffer.brushFace };
    CArray<Mark> marks;
    struct Outline
    {
        CArray<CPoint> pts;
        bool bClosed;
    };
    CArray<Outline*> outlines;
    for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos));
        CRect rcShape = pShape->GetRect();
        rcShape.NormalizeRect();
        // The extra unit also matters for flat shapes: a horizontal line has a rectangle of zero
        // height, which IntersectRect treats as empty and would never report as meeting rc.
        rcShape.InflateRect(pShape->GetExtraMargin() + 1, pShape->GetExtraMargin() + 1);
        CRect rcMeet;
        if (!rcMeet.IntersectRect(rcShape, rc))
            continue;
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        const bool bLocked = pRecord && pRecord->IsLocked();
        for (int i = 0; i < CFODrawShape::AnchorCount; ++i)
        {
            const CPoint pt = FOAnchorOf(pShape, i);
            // An x of -1 marks a point that is not there; the handles below follow the same
            // convention.
            if (pt.x != -1)
                marks.Add(Mark{ pt, KindOf(true, bLocked), fills[FillOf(true, false, bLocked)] });
        }
        const FO_MARK_KIND nKind = KindOf(false, bLocked);
        CBrush* pBrush = fills[FillOf(false, pRecord && pRecord->IsPrimarySelection(), bLocked)];
        CArray<CPoint> handles;
        GetMarkPoints(pShape, handles);
        // A shape that cannot be resized shows one mark at its centre instead of its handles, and
        // a static shape shows not even that. Its anchors were added above either way.
        if (pRecord && pRecord->IsNoResize())
        {
            if (!dynamic_cast<CFOStaticShape*>(pShape))
                marks.Add(Mark{ pShape->GetRect().CenterPoint(), nKind, pBrush });
        }
        else
        {
            for (int i = 0; i < handles.GetSize(); ++i)
                if (handles[i].x != -1)
                    marks.Add(Mark{ handles[i], nKind, pBrush });
        }
        const bool bBezier = dynamic_cast<CFOBezierLineShape*>(pShape) != nullptr ||
                             (m_view.m_selection.m_bEditPoints && dynamic_cast<CFOCloseBezierShape*>(pShape) != nullptr);
        const bool bFramed = dynamic_cast<CFOCompositeShape*>(pShape) || dynamic_cast<CFOGroupShape*>(pShape) ||
                             dynamic_cast<CFOStaticShape*>(pShape);
        if (bBezier || bFramed)
        {
            Outline* pOutline = new Outline;
            // The Bezier case wins when both flags are set: the outline then runs through the
            // curve's own points, but is still closed because of bFramed.
            if (bBezier)
                pShape->GetPoints(pOutline->pts);
            else
                pOutline->pts.Copy(handles);
            pOutline->bClosed = bFramed;
            outlines.Add(pOutline);
        }
    }
    // Conversion has to happen before the mapping mode changes below, since LPtoDP uses the
    // mapping in force. Afterwards a logical 100 would land on pixel 100 at every zoom.
    for (int i = 0; i < marks.GetSize(); ++i)
        pDC->LPtoDP(&marks[i].pt);
    for (int i = 0; i < outlines.GetSize(); ++i)
        if (outlines[i]->pts.GetSize() > 0)
            pDC->LPtoDP(outlines[i]->pts.GetData(), static_cast<int>(outlines[i]->pts.GetSize()));

    // RestoreDC at the end brings back the mapping, pen, brush and background mode together, so
    // the selections below need no undoing one by one.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->SelectStockObject(BLACK_PEN);
    for (int i = 0; i < marks.GetSize(); ++i)
    {
        const Mark& m = marks[i];
        pDC->SelectObject(m.pBrush);
        CRect boxes[2];
        if (Figures(m.nKind, m.pt, h, boxes) == 2)
        {
            pDC->Ellipse(&boxes[0]);
            pDC->Rectangle(&boxes[1]);
        }
        else
            pDC->Rectangle(&boxes[0]);
    }
    pDC->SelectObject(&m_view.m_buffer.brushCyan);
    pDC->SelectObject(&m_view.m_buffer.penDotted);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < outlines.GetSize(); ++i)
    {
        CArray<CPoint>& pts = outlines[i]->pts;
        if (pts.GetSize() > 1)
        {
            // Polyline does not close a figure itself, so the first point is repeated at the end;
            // four corners become five points.
            if (outlines[i]->bClosed)
                pts.Add(pts[0]);
            pDC->Polyline(pts.GetData(), static_cast<int>(pts.GetSize()));
        }
        // The outlines were allocated in the gathering loop and are freed here, including those
        // too short to draw, so a return added between the two loops would leak them.
        delete outlines[i];
    }
    pDC->RestoreDC(nSaved);
}

