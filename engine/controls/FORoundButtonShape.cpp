/*
 * Keeps the ellipse's curve points in m_pEllipse, derived from corner points 0 and 2, and lays
 * them out again on copying, loading, creation and area updates. The fill, the shadow and the area
 * use these points, while the rings are computed from the normalized rectangle at drawing time.
 * OnDraw passes the shared control sequence a callback that adds the pressed rings.
 */
#include "engine/controls/FORoundButtonShape.h"

#include "engine/controls/FOEllipseRings.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOArea.h"
#include "framework/DC.h"

#include <new>

IMPLEMENT_SERIAL(CFORoundButtonShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kRoundButtonType = 19;
}

CFORoundButtonShape::CFORoundButtonShape()
{
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kRoundButtonType);
        // The filled ellipse is not stroked: the rings are its edge.
        pRecord->SetNoPen(TRUE);
        pRecord->ResetPen();
    }
    SetTextFlag(TRUE);
}

CFORoundButtonShape::CFORoundButtonShape(const CFORoundButtonShape& source)
    : CFOPressableShape<CFODrawPortsShape>(source)
{
    // The base copy does not bring m_pEllipse along, so the new shape builds its own. While this
    // constructor runs, the virtual BuildBezierOutline resolves to this class's version, even for
    // a derived object.
    LayOutFromCorners(true);
}

CFORoundButtonShape::~CFORoundButtonShape() = default;

void CFORoundButtonShape::LayOutFromCorners(bool bNormalise)
{
    // Without three points there is no opposite corner; the curve then stays as it was, possibly
    // null.
    if (GetPointCount() < 3)
        return;
    CRect rc(m_points[0].x, m_points[0].y, m_points[2].x, m_points[2].y);
    // Corners (90,60) and (10,20) become the rectangle 10,20 to 90,60. Without this step a
    // mirrored shape hands its edges on in swapped order.
    if (bNormalise)
        rc.NormalizeRect();
    m_pEllipse.reset(new Outline);
    BuildBezierOutline(rc);
}

void CFORoundButtonShape::BuildBezierOutline(const RECT& rc)
{
    // Needed for callers that come here directly, without LayOutFromCorners or Create having
    // allocated the outline.
    if (!m_pEllipse)
        m_pEllipse.reset(new Outline);
    FORoundButtonOutline(rc, m_pEllipse->pts);
}

void CFORoundButtonShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // The curve is not stored. It can be derived only after the base has read the corner points.
    if (!ar.IsStoring())
        LayOutFromCorners(false);
}

BOOL CFORoundButtonShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFORoundButtonShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFORoundButtonShape::Create(const RECT& rcPos, CString strCaption)
{
    m_pEllipse.reset(new Outline);
    // Taken from rcPos itself, so the curve does not depend on corner points being set yet.
    BuildBezierOutline(rcPos);
    FOCreateControlOutline(*this, rcPos, strCaption);
}

void CFORoundButtonShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || GetPointCount() < 3)
        return;
    // The check above guarantees three points, so this call leaves m_pEllipse non-null for the
    // next line.
    LayOutFromCorners(false);
    pArea->SetPoints(m_pEllipse->pts, kOutlinePoints);
    m_rcPosition = GetPointsBoundRect();
}

CFODrawShape* CFORoundButtonShape::Copy() const
{
    // If memory for the object runs out the result is null, not an exception, so callers have to
    // expect null.
    return new (std::nothrow) CFORoundButtonShape(*this);
}

// --- drawing ---

void CFORoundButtonShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.size() >= 3)
        pDC->Ellipse(track[0].x, track[0].y, track[2].x, track[2].y);
    DrawTrackHook(pDC);
}

void CFORoundButtonShape::DrawShadow(CDC* pDC)
{
    if (m_pEllipse)
        DrawBezierShadow(pDC, m_pEllipse->pts, kOutlinePoints);
}

void CFORoundButtonShape::DrawRingsAndCaption(CDC* pDC, bool bShaded)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || !m_pEllipse)
        return;
    CRect r;
    GetNormalizedRect(r);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // A rectangle 10,20 to 90,60 gives centre (50,40) and radii 40 and 20; the three rings then
    // have radii 39/19, 38/18 and 37/17.
    const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
    const DiagramGlobals& globals = FOGetGlobals();
    // Filled first, because the rings have to lie on top of the fill's edge.
    FillBezier(pDC, m_pEllipse->pts, kOutlinePoints, pRecord->GetFillColor(), pRecord->GetPatternColor(),
               pRecord->GetFillType());
    FODrawEllipseRing(pDC, cx, cy, rx - 1, ry - 1, RGB(0, 0, 0));
    if (bShaded)
    {
        FODrawShadedEllipseRing(pDC, cx, cy, rx - 2, ry - 2, globals.clrBtnHilite, globals.clr3DDkShadow);
        FODrawShadedEllipseRing(pDC, cx, cy, rx - 3, ry - 3, globals.clrBtnHilite, globals.clrBtnShadow);
    }
    else
    {
        FODrawEllipseRing(pDC, cx, cy, rx - 2, ry - 2, RGB(0, 0, 0));
        FODrawEllipseRing(pDC, cx, cy, rx - 3, ry - 3, globals.clrBtnHilite);
    }
    const CString& strCaption = pRecord->GetCaption();
    if (strCaption.IsEmpty())
        return;
    // Text is measured on the attribute DC where there is one, since the output DC may be a
    // recording that cannot answer queries.
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hAttrib, strCaption.GetString(), strCaption.GetLength(), &size);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(pRecord->GetTextColor());
    // A text of 30 by 16 around centre (50,40) starts at (35,32).
    pDC->TextOut(cx - size.cx / 2, cy - size.cy / 2, strCaption);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CFORoundButtonShape::DrawFlat(CDC* pDC)
{
    const int nSaved = pDC->SaveDC();
    DrawRingsAndCaption(pDC, false);
    pDC->RestoreDC(nSaved);
}

void CFORoundButtonShape::DrawBody(CDC* pDC)
{
    const int nSaved = pDC->SaveDC();
    DrawRingsAndCaption(pDC, true);
    pDC->RestoreDC(nSaved);
}

void CFORoundButtonShape::DrawPressed(CDC* pDC, const CRect& rc)
{
    const int nSaved = pDC->SaveDC();
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const int rx = (rc.right - rc.left) / 2, ry = (rc.bottom - rc.top) / 2;
    // The radii match those in DrawRingsAndCaption, so the pressed rings cover the body's rings
    // exactly. Change both together.
    FODrawEllipseRing(pDC, cx, cy, rx - 1, ry - 1, RGB(0, 0, 0));
    FODrawEllipseRing(pDC, cx, cy, rx - 2, ry - 2, RGB(0, 0, 0));
    FODrawEllipseRing(pDC, cx, cy, rx - 3, ry - 3, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->RestoreDC(nSaved);
}

void CFORoundButtonShape::OnDraw(CDC* pDC)
{
    // The callback draws on the DC the sequence hands it, which need not be pDC.
    FODrawControlSequence(*this, pDC, [this](CDC* pDrawDC) {
        if (!IsPressed())
            return;
        CRect rc;
        GetNormalizedRect(rc);
        DrawPressed(pDrawDC, rc);
    });
}
