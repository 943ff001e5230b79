// The geometric edits that the undo actions perform and reverse: moving,
// scaling and rotating shapes, moving their points and anchors, and keeping
// a moved selection on the canvas. Nothing here records an undo step.
#include "engine/model/FODataModel.h"

#include "engine/model/FOBaseAction.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "foundation/Guarded.h"

namespace {
// A text shape tells its owner (a composite or group) that it moved.
void NotifyTextOwner(CFODrawShape* pShape)
{
    // The cast gives null for any shape that is not a CFOStaticShape, so callers can pass every
    // shape here without testing its class first.
    if (CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(pShape))
        pText->NotifyOwner();
}

// The point of the rectangle that stays put while a shape is scaled about
// the handle: 0-7 clockwise from the top-left corner, anything else the
// centre.
CPoint HandlePoint(const CRect& rc, int nHandle)
{
    // The halves are cut toward zero: a rectangle from 10 to 25 has its middle at 17, not 17.5.
    const int mx = (rc.left + rc.right) / 2;
    const int my = (rc.top + rc.bottom) / 2;
    switch (nHandle)
    {
    case 0: return CPoint(rc.left, rc.top);
    case 1: return CPoint(mx, rc.top);
    case 2: return CPoint(rc.right, rc.top);
    case 3: return CPoint(rc.right, my);
    case 4: return CPoint(rc.right, rc.bottom);
    case 5: return CPoint(mx, rc.bottom);
    case 6: return CPoint(rc.left, rc.bottom);
    case 7: return CPoint(rc.left, my);
    default: return CPoint(mx, my);
    }
}

// Takes the middle of the bounding box of the shape's area, which need not be the centre that
// GetCenterPoint gives. RotateShapes measures with this helper both before and after a turn, so
// its two readings are comparable.
CPoint AreaCentre(CFODrawShape* pShape)
{
    const CRect rc = pShape->GetArea()->GetBoundRect();
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

}

// Works only on a shape that FindShape finds in this model. Unlike MoveShapes, it does not turn
// away a move of 0,0: that runs through and sets the modified flag too.
BOOL CFODataModel::MoveShape(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return Guarded(L"CFODataModel", L"MoveShape", FALSE, [&] {
        pShape->Offset(dx, dy);
        pShape->UpdateComp();
        NotifyTextOwner(pShape);
        // Read after Offset, so the recorded rectangle is the one at the new position.
        pShape->SetLastDrawRect(pShape->GetRect());
        pShape->ResetTrackPoints();
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// Takes the shapes as listed, without asking FindShape, and returns how many were moved. The count
// lives outside the guarded body, so the number reached is still returned if that body ends early.
int CFODataModel::MoveShapes(const CFOCompList& shapes, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    int nMoved = 0;
    Guarded(L"CFODataModel", L"MoveShapes", FALSE, [&] {
        // GetNext advances pos before the null test below, so skipping an empty entry cannot stall
        // the loop.
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            if (!pShape)
                continue;
            // The rectangle is read before Offset and shifted separately, so what is recorded is
            // the old rectangle plus the move. For example, (10,10,50,30) moved by 5,-3 records
            // (15,7,55,27).
            CRect rcNew = pShape->GetRect();
            rcNew.OffsetRect(dx, dy);
            pShape->Offset(dx, dy);
            NotifyTextOwner(pShape);
            pShape->SetLastDrawRect(rcNew);
            pShape->ResetTrackPoints();
            ++nMoved;
        }
        return TRUE;
    });
    SetModifiedFlag(TRUE);
    return nMoved;
}

BOOL CFODataModel::MoveShapePoint(CFODrawShape* pShape, int nIndex, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return Guarded(L"CFODataModel", L"MoveShapePoint", FALSE, [&] {
        pShape->MovePoint(nIndex, dx, dy);
        pShape->ResetTrackPoints();
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

namespace {
// The common tail of the anchor moves below: run the move, rebuild the track points, mark the
// model modified. It uses pShape without a test, so each caller checks for null and for FindShape
// first. The move runs before this returns, which is why the callers' lambdas may capture by
// reference.
template<class Move> BOOL MoveAnchorOf(CFODataModel* pModel, CFODrawShape* pShape, LPCWSTR method, Move&& move)
{
    return Guarded(L"CFODataModel", method, FALSE, [&] {
        move();
        pShape->ResetTrackPoints();
        pModel->SetModifiedFlag(TRUE);
        return TRUE;
    });
}
}

BOOL CFODataModel::MoveShapeAnchor(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return MoveAnchorOf(this, pShape, L"MoveShapeAnchor", [&] { pShape->MoveAnchor(dx, dy); });
}

BOOL CFODataModel::MoveShapeExtAnchor(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return MoveAnchorOf(this, pShape, L"MoveShapeExtAnchor", [&] { pShape->MoveExtAnchor(dx, dy); });
}

BOOL CFODataModel::MoveShapeThirdAnchor(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return MoveAnchorOf(this, pShape, L"MoveShapeThirdAnchor", [&] { pShape->MoveThirdAnchor(dx, dy); });
}

BOOL CFODataModel::MoveShapeFourAnchor(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return MoveAnchorOf(this, pShape, L"MoveShapeFourAnchor", [&] { pShape->MoveFourAnchor(dx, dy); });
}

BOOL CFODataModel::MoveShapeFiveAnchor(CFODrawShape* pShape, int dx, int dy)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return MoveAnchorOf(this, pShape, L"MoveShapeFiveAnchor", [&] { pShape->MoveFiveAnchor(dx, dy); });
}

// Refused only when both factors are exactly 1.0; stretching in one direction, such as 2.0 by 1.0,
// goes through. The shape is not looked up with FindShape.
BOOL CFODataModel::ScaleShape(CFODrawShape* pShape, double sx, double sy, int nHandle)
{
    if (!pShape || (sx == 1.0 && sy == 1.0))
        return FALSE;
    return Guarded(L"CFODataModel", L"ScaleShape", FALSE, [&] {
        // The fixed point has to be read before Scale changes the rectangle. For
        // (100,100,200,150), handle 4 gives 200,150 and handle 1 gives 150,100.
        const CPoint ref = HandlePoint(pShape->GetRect(), nHandle);
        pShape->Scale(sx, sy, ref.x, ref.y);
        NotifyTextOwner(pShape);
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// Each shape is scaled about the handle of its own rectangle, not of the whole selection, so the
// gaps between shapes are not scaled with them.
BOOL CFODataModel::ScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle)
{
    if (sx == 1.0 && sy == 1.0)
        return FALSE;
    return Guarded(L"CFODataModel", L"ScaleShapes", FALSE, [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            if (!pShape)
                continue;
            const CPoint ref = HandlePoint(pShape->GetRect(), nHandle);
            pShape->Scale(sx, sy, ref.x, ref.y);
            NotifyTextOwner(pShape);
        }
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

BOOL CFODataModel::RotateShape(CFODrawShape* pShape, double cx, double cy, int nAngle)
{
    if (!pShape || nAngle == 0)
        return FALSE;
    return Guarded(L"CFODataModel", L"RotateShape", FALSE, [&] {
        // The centre must be read before the turn. If it was 100,100 and Rotate leaves it at
        // 140,60, the Offset below is -40,40 and brings it back. So for shapes other than the
        // Bézier ones, cx and cy do not decide where the shape ends up.
        const CPoint c0 = pShape->GetCenterPoint();
        pShape->Rotate(nAngle, cx, cy);
        // A Bézier curve turns about the given centre; every other shape
        // keeps the centre of its rectangle where it was.
        const bool bBezier = FOIsShapeOfClass(pShape, "CFOBezierLineShape") ||
                             FOIsShapeOfClass(pShape, "CFOCloseBezierShape");
        if (!bBezier)
        {
            const CPoint c1 = pShape->GetCenterPoint();
            pShape->Offset(c0.x - c1.x, c0.y - c1.y);
        }
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// Turns each shape about its own area centre, so the selection does not revolve as a group. Bézier
// curves get no exception here, as they do in RotateShape.
BOOL CFODataModel::RotateShapes(const CFOCompList& shapes, int nAngle)
{
    if (nAngle == 0)
        return FALSE;
    return Guarded(L"CFODataModel", L"RotateShapes", FALSE, [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            if (!pShape)
                continue;
            const CPoint c = AreaCentre(pShape);
            pShape->Rotate(nAngle, c.x, c.y);
            // The bounding box of a turned outline can have a different middle, as a triangle's
            // may, so the centre is measured again and the difference taken back.
            const CPoint c1 = AreaCentre(pShape);
            pShape->Offset(c.x - c1.x, c.y - c1.y);
        }
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// The four edges are passed on as given, without normalizing. The last draw rectangle is set to
// the requested one, not read back from the shape.
BOOL CFODataModel::SetShapeRect(CFODrawShape* pShape, int left, int top, int right, int bottom, double dX,
                                double dY)
{
    if (!pShape || !FindShape(pShape))
        return FALSE;
    return Guarded(L"CFODataModel", L"SetShapeRect", FALSE, [&] {
        const CRect rc(left, top, right, bottom);
        pShape->SetRect(rc, dX, dY);
        pShape->SetLastDrawRect(rc);
        pShape->ResetTrackPoints();
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// Corrects dx and dy in place so that the moved selection stays on the canvas. FALSE comes back
// only when the selection is larger than the canvas and already lies at the edge it would be
// aligned to; the move is then unchanged. TRUE does not mean that something was corrected.
BOOL CFODataModel::ClampMoveToCanvas(const CFOCompList& shapes, int& dx, int& dy)
{
    if (m_bFormMode || !m_bKeepInside)
        return TRUE;
    const CSize canvas = GetCanvasSize();
    const int W = canvas.cx, H = canvas.cy;
    CRect U(0, 0, 0, 0);
    BOOL bFirst = TRUE;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        CRect r = pShape->GetRect();
        r.OffsetRect(dx, dy);
        // The first shape replaces U instead of joining it, so the starting rectangle at 0,0
        // cannot stretch the union to the origin.
        U = bFirst ? r : FOUnion(U, r);
        bFirst = FALSE;
    }
    // U is where the selection would land, since dx and dy are already in it. Every correction
    // below is therefore added to the move, not put in its place.
    U.NormalizeRect();
    const bool bWider = U.Width() > W;
    const bool bTaller = U.Height() > H;
    if (bWider && bTaller)
    {
        // Too large both ways: the top-left corner goes to the canvas's.
        const int dyOld = dy;
        if (U.top != 0)
            dy -= U.top;
        // With the left edge in place the answer rests on dy alone: FALSE means the corner was
        // already at 0,0.
        if (U.left == 0)
            return dy != dyOld;
        dx -= U.left;
        return TRUE;
    }
    // Too tall only: the top goes to 0 and the sides are kept inside. On an 800 by 600 canvas, U
    // (750,-20,850,700) adds 20 to dy and takes 50 from dx.
    if (bTaller)
    {
        if (U.top == 0)
            return FALSE;
        dy -= U.top;
        if (U.right > W)
            dx += W - U.right;
        if (U.left < 0)
            dx -= U.left;
        return TRUE;
    }
    if (bWider)
    {
        if (U.left == 0)
            return FALSE;
        dx -= U.left;
        if (U.bottom > H)
            dy += H - U.bottom;
        if (U.top < 0)
            dy -= U.top;
        return TRUE;
    }
    // A list without shapes leaves the move as it came.
    if (bFirst)
        return TRUE;
    // U fits both ways here, so of two opposite edges at most one can be outside, and U need not
    // be updated between the tests. On an 800 by 600 canvas, U (780,-15,830,40) takes 30 from dx
    // and adds 15 to dy.
    if (U.right > W)
        dx += W - U.right;
    if (U.bottom > H)
        dy += H - U.bottom;
    if (U.left < 0)
        dx -= U.left;
    if (U.top < 0)
        dy -= U.top;
    return TRUE;
}

// --- bounds ---

CRect CFODataModel::GetShapesBounds(const CFOCompList& shapes) const
{
    return FOShapeListBounds(shapes, [](const CFODrawShape& s) { return s.GetPointsBoundRect(); }, FO_BOUNDS_UNION);
}

// The answer is the right and bottom coordinate, not a width and height: shapes spanning 50 to 200
// across and 30 to 120 down give 200,120.
CPoint CFODataModel::GetShapesExtent() const
{
    const CRect rc = FOShapeListBounds(m_shapes, [](const CFODrawShape& s) { return s.GetRect(); }, FO_BOUNDS_UNION);
    return CPoint(rc.right, rc.bottom);
}

// Tests the top-left and bottom-right corners only, so a shape that covers rc completely does not
// count. PtInRect leaves out the right and bottom edges: for rc (0,0,100,100), a corner at 99,50
// is in and one at 100,50 is not.
BOOL CFODataModel::HasShapeCornerInRect(const CRect& rc) const
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        const CRect r = m_shapes.GetNext(pos)->GetRect();
        if (rc.PtInRect(r.TopLeft()) || rc.PtInRect(r.BottomRight()))
            return TRUE;
    }
    return FALSE;
}

// Changes the caller's rectangle and returns that same object, not a copy.
CRect& CFODataModel::NormalizeRect(CRect& rc)
{
    rc.NormalizeRect();
    return rc;
}
