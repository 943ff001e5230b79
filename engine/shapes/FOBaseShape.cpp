/*
 * Holds a shape's position and last-draw rectangles and runs the life cycle of its hit area. A
 * rebuild empties both areas, lets the virtual UpdateArea fill the live one and then copies it to
 * the saved one. Deferring only empties them and sets a flag; the next GetArea or SaveArea sees
 * the flag and does the rebuild first.
 */
#include "engine/shapes/FOBaseShape.h"

#include "engine/shapes/FOScaleUint.h"

IMPLEMENT_SERIAL(CFOBaseShape, FOIUnknown, VERSIONABLE_SCHEMA | 3)

CFOBaseShape::CFOBaseShape() : m_rcPosition(0, 0, 0, 0), m_rcLastDraw(0, 0, 0, 0)
{
}

CFOBaseShape::~CFOBaseShape() = default;

void CFOBaseShape::Serialize(CArchive& ar)
{
    FOIUnknown::Serialize(ar);
}

void CFOBaseShape::Create(const RECT& rcPos, CString strCaption)
{
    (void)strCaption;
    m_rcPosition = rcPos;
}

CRect CFOBaseShape::GetRect() const
{
    CRect rc(m_rcPosition);
    rc.NormalizeRect();
    // An edge pair of 5 and 5 becomes 5 and 6, so the result is never empty; the stored rectangle
    // stays as it was.
    if (rc.right == rc.left)
        rc.right = rc.left + 1;
    if (rc.bottom == rc.top)
        rc.bottom = rc.top + 1;
    return rc;
}

CSize CFOBaseShape::GetSize() const
{
    const CRect& rc = m_rcPosition;
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

double CFOBaseShape::GetWidthInMM() const
{
    return CFOScaleUint::PixelsToUnits(FO_UNIT_MM, GetSize().cx, FALSE);
}

double CFOBaseShape::GetHeightInMM() const
{
    return CFOScaleUint::PixelsToUnits(FO_UNIT_MM, GetSize().cy, TRUE);
}

double CFOBaseShape::GetLastDrawWidthInMM() const
{
    return CFOScaleUint::PixelsToUnits(FO_UNIT_MM, m_rcLastDraw.Width(), FALSE);
}

double CFOBaseShape::GetLastDrawHeightInMM() const
{
    return CFOScaleUint::PixelsToUnits(FO_UNIT_MM, m_rcLastDraw.Height(), TRUE);
}

void CFOBaseShape::SetLastDrawRect(const RECT& rc)
{
    m_rcLastDraw = rc;
}

void CFOBaseShape::SetRect(const RECT& rc, double dX, double dY)
{
    (void)dX;
    (void)dY;
    m_rcPosition = rc;
    UpdateComp();
}

void CFOBaseShape::UpdateArea(CFOArea* pArea)
{
    if (pArea)
        pArea->RemoveAll();
}

void CFOBaseShape::UpdateComp()
{
    BuildAreas();
}

void CFOBaseShape::BuildAreas()
{
    // Cleared before anything else: SaveArea below tests this flag and would otherwise call back
    // into BuildAreas without end.
    m_bAreaDeferred = false;
    if (m_pSavedArea)
        m_pSavedArea->RemoveAll();
    if (m_pArea)
        m_pArea->RemoveAll();
    UpdateArea(&Area());
    SaveArea();
}

void CFOBaseShape::DeferArea()
{
    if (m_pArea)
        m_pArea->RemoveAll();
    if (m_pSavedArea)
        m_pSavedArea->RemoveAll();
    m_bAreaDeferred = true;
}

void CFOBaseShape::SaveArea()
{
    if (m_bAreaDeferred)
    {
        BuildDeferredArea(); // builds the area and saves it
        return;
    }
    // Avoids allocating a saved area just to hold nothing; one that exists must still be emptied
    // below.
    if (!m_pSavedArea && AreaPieceCount() == 0)
        return; // the saved copy is empty already
    CFOArea& saved = SavedArea();
    saved.RemoveAll();
    if (m_pArea)
        saved = *m_pArea;
}

CFOArea& CFOBaseShape::SavedArea()
{
    if (!m_pSavedArea)
        m_pSavedArea.reset(new CFOArea);
    return *m_pSavedArea;
}

const CFOArea* CFOBaseShape::GetArea(BOOL bSaved) const
{
    BuildDeferredArea();
    // The cast is needed because Area() may create the object on first use.
    if (!bSaved)
        return &const_cast<CFOBaseShape*>(this)->Area();
    static const CFOArea s_empty;
    return m_pSavedArea ? m_pSavedArea.get() : &s_empty;
}

BOOL CFOBaseShape::PtInShape(int x, int y, int tolerance, BOOL bSaved) const
{
    return GetArea(bSaved)->PtInArea(x, y, tolerance);
}

void CFOBaseShape::RenewKeys()
{
}

CPoint CFOBaseShape::GetCenterPoint() const
{
    const CRect rc = GetRect();
    // Integer division drops the half: edges 10 and 15 give 12.
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}
