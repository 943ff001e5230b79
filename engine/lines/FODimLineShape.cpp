/*
 * Draws a dimension for two measured points: two extension lines, a dimension line parallel to the
 * measured one with its line ends, and the length as turned text. ExtensionPoints computes the six
 * points behind drawing, shadow, bounds, hit area and tracking alike, from the signed length
 * m_dExtLength or, for tracking, m_dTrackExtLength. The sign chooses the side of the measured
 * line. The anchor is a handle on the dimension line, stored as it is before the matrix, so a
 * change of the points or the length has to put it back there, through PlaceAnchor or in
 * MoveAnchor.
 */
#include "engine/lines/FODimLineShape.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/base/FOGeometry.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CFODimLineShape, CFOLineEndsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kDimLineTypeCode = 41;
const double kCreateExtension = 20.0;
const double kTenthsToRadians = 0.017453292519943295 / 10.0;

POINT Mapped(const CFOMatrix* pMatrix, POINT p)
{
    if (pMatrix)
        pMatrix->TransformPoint(p);
    return p;
}

// The angle of the direction from r to p for the anchor rule: negated,
// taken modulo a full turn and moved into 0..3600 when in the last quarter.
int TurnAngle(POINT r, POINT p)
{
    // The remainder takes the sign of the negated angle: 450 becomes -450 and then 3150, while
    // 3000 stays at -3000. DrawLength applies the same rule to its text angle.
    int a = -static_cast<int>(FOAngle(r.x, r.y, p.x, p.y)) % 3600;
    if (a > -2700 && a < 0)
        a += 3600;
    return a;
}
}

CFODimLineShape::CFODimLineShape()
    : m_dExtLength(FOGetGlobals().nDimExtension), m_dTrackExtLength(FOGetGlobals().nDimExtension)
{
    m_bRotatable = TRUE;
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kDimLineTypeCode);
        pRecord->SetFillType(1);
        pRecord->SetFillColor(0);
    }
    m_bShadow = TRUE;
    m_bText = TRUE;
}

CFODimLineShape::CFODimLineShape(const CFODimLineShape& source)
    : CFOLineEndsShape(source), m_dExtLength(source.m_dExtLength), m_dTrackExtLength(source.m_dTrackExtLength)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFODimLineShape::Copy() const
{
    return new CFODimLineShape(*this);
}

void CFODimLineShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
    {
        // The anchor is written before the ends and the length after them, as a float; loading
        // reads in this order, so a change on one side needs the same on the other.
        const int anchor[2] = {BaseAnchor(AnchorMain).x, BaseAnchor(AnchorMain).y};
        ar.Write(anchor, sizeof(anchor));
        SerializeEnds(ar);
        ar << static_cast<float>(m_dExtLength);
        return;
    }
    int anchor[2] = {0, 0};
    ar.EnsureRead(anchor, sizeof(anchor));
    if (!FOInCoordRange(anchor[0]) || !FOInCoordRange(anchor[1]))
        AfxThrowArchiveException(CArchiveException::badIndex);
    AnchorStore(AnchorMain) = POINT{anchor[0], anchor[1]};
    SerializeEnds(ar);
    float fLength = 0;
    ar >> fLength;
    if (!FOFitsCoordRange(fLength))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_dExtLength = m_dTrackExtLength = fLength;
    RecalcPoints();
}

void CFODimLineShape::PlaceAnchor()
{
    if (GetPointCount() < 2)
        return;
    const POINT p0 = m_points[0], p1 = m_points[1];
    // The offset is at right angles to the line: for p0 (0, 0), p1 (100, 0) and length 20 the
    // angle is pi, sine 0 and cosine -1, so the anchor lands on (0, 20); length -20 gives (0,
    // -20).
    const double a = std::atan2(static_cast<double>(p0.y - p1.y), static_cast<double>(p0.x - p1.x));
    const POINT anchor = {FORound(p0.x + m_dExtLength * std::sin(a)), FORound(p0.y - m_dExtLength * std::cos(a))};
    CPoint base(anchor);
    // m_points are on the page, but the stored anchor is kept as it is before the matrix, so it is
    // taken back through the inverse here; the tracking copy below keeps the page position.
    if (m_pMatrix)
        m_pMatrix->InverseTransformPoint(base);
    AnchorStore(AnchorMain) = base;
    if (Tracking* pTracking = TrackingState())
        pTracking->anchors[AnchorMain] = anchor;
}

BOOL CFODimLineShape::SetDimPoints(POINT ptStart, POINT ptEnd, int nExtension)
{
    SetPointCount(2);
    m_points[0] = ptStart;
    m_points[1] = ptEnd;
    m_dExtLength = m_dTrackExtLength = nExtension;
    // PlaceAnchor reads m_points, the matrix and the length, so it has to come after BakeMatrix
    // and after the new length is set.
    BakeMatrix();
    PlaceAnchor();
    UpdateComp();
    return TRUE;
}

void CFODimLineShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(2);
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.bottom};
    m_dExtLength = m_dTrackExtLength = kCreateExtension;
    BakeMatrix();
    PlaceAnchor();
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    UpdateComp();
}

void CFODimLineShape::ExtensionPoints(POINT p0, POINT p1, double length, const CFOMatrix* pMatrix,
                                      POINT out[ExtensionPointCount], POINT* pDim0Base)
{
    const int k = FOGetGlobals().nDimExtension;
    // The extension lines run k past the dimension line, away from the measured one: with k = 5,
    // 20 becomes 25 and -20 becomes -25.
    const double extended = length >= 0 ? length + k : length - k;
    const double a = std::atan2(static_cast<double>(p0.y - p1.y), static_cast<double>(p0.x - p1.x));
    const POINT e0 = {FORound(p0.x + length * std::sin(a)), FORound(p0.y - length * std::cos(a))};
    const POINT e0x = {FORound(p0.x + extended * std::sin(a)), FORound(p0.y - extended * std::cos(a))};
    // With p0 (0, 0), p1 (100, 0) and length 20, e0 is (0, 20) while e1 first comes out as (100,
    // -20), because b is the opposite direction to a; the mirroring turns it into (100, 20).
    const double b = std::atan2(static_cast<double>(p1.y - p0.y), static_cast<double>(p1.x - p0.x));
    // The far end is built on the other side and mirrored back, so that both
    // ends lie on the same side of the measured line.
    POINT e1 = {FORound(p1.x + length * std::sin(b)), FORound(p1.y - length * std::cos(b))};
    POINT e1x = {FORound(p1.x + extended * std::sin(b)), FORound(p1.y - extended * std::cos(b))};
    FOReflectPoint(e1, p1, p0);
    FOReflectPoint(e1x, p1, p0);
    const POINT six[ExtensionPointCount] = {p0, p1, e0, e0x, e1, e1x};
    for (int i = 0; i < ExtensionPointCount; ++i)
        out[i] = Mapped(pMatrix, six[i]);
    if (pDim0Base)
        *pDim0Base = e0;
}

void CFODimLineShape::CalcExtensionPoints(POINT out[ExtensionPointCount], POINT* pDim0Base) const
{
    const POINT none = {0, 0};
    const std::vector<POINT>& base = BasePoints();
    // Missing points are replaced, the second by the first and the first by the origin, so the
    // vector is not read past its end.
    const POINT p0 = base.size() > 0 ? base[0] : none;
    const POINT p1 = base.size() > 1 ? base[1] : p0;
    ExtensionPoints(p0, p1, m_dExtLength, m_pMatrix, out, pDim0Base);
}

void CFODimLineShape::CalcTrackExtensionPoints(POINT out[ExtensionPointCount]) const
{
    // The track points are already on the page; the track matrix maps the
    // shape's own points while a whole-shape drag is under way.
    const POINT none = {0, 0};
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    const POINT p0 = track.size() > 0 ? track[0] : none;
    const POINT p1 = track.size() > 1 ? track[1] : p0;
    ExtensionPoints(p0, p1, m_dTrackExtLength, nullptr, out, nullptr);
}

CString CFODimLineShape::FormatLength(UINT nLength) const
{
    CString text;
    text.Format(L"%u pixel", nLength);
    return text;
}

CString CFODimLineShape::GetLengthText() const
{
    if (GetPointCount() < 2)
        return FormatLength(0);
    const double d = FODistance(m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y);
    return FormatLength(static_cast<UINT>(FORound(d)));
}

void CFODimLineShape::GetAnchorHandles(CArray<CPoint>& handles)
{
    handles.RemoveAll();
    handles.Add(CurrentAnchor(AnchorMain));
}

void CFODimLineShape::GetResizeHandles(CArray<CPoint>& handles)
{
    GetPointHandles(handles);
}

BOOL CFODimLineShape::MovePoint(int nIndex, int dx, int dy)
{
    if (!CFODrawShape::MovePoint(nIndex, dx, dy))
        return FALSE;
    // Moving either end can change the line's start or direction, which leaves the anchor off the
    // dimension line until it is placed again.
    PlaceAnchor();
    UpdateComp();
    return TRUE;
}

BOOL CFODimLineShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    CFODrawShape::TrackMovePoint(nIndex, dx, dy);
    return TRUE;
}

double CFODimLineShape::DraggedLength(double length, POINT q0, POINT q, POINT p0, POINT p1)
{
    POINT foot;
    FOProjectPoint(foot, q, p0.x, p0.y, p1.x, p1.y);
    // d has no sign; the side comes from the turn angles around r, the end with the larger x. t
    // and rr are the angles between the measured line and the old and new anchor, and opposite
    // signs mean the drag went across the line.
    const double d = FODistance(q.x, q.y, foot.x, foot.y);
    const POINT r = p1.x > p0.x ? p1 : p0;
    const POINT s = p1.x > p0.x ? p0 : p1;
    const int u0 = TurnAngle(r, q0), v = TurnAngle(r, s), u1 = TurnAngle(r, q);
    const int t = v - u0, rr = v - u1;
    // On the line (0, 0) to (100, 0) with length 20, dragging the anchor from (0, 20) to (0, 35)
    // returns 35, and dragging it to (0, -10) returns -10. Equal angles leave the length alone.
    if ((t > 0 && rr < 0) || (t < 0 && rr > 0))
        return length < 0 ? d : -d; // crossed the measured line
    if (t != rr)
        return length < 0 ? -d : d;
    return length;
}

BOOL CFODimLineShape::MoveAnchor(int dx, int dy)
{
    if (GetPointCount() < 2)
        return CFODrawShape::MoveAnchor(dx, dy);
    // Read before MoveAnchorPoint, because DraggedLength compares the old place with the new one.
    // Only the distance to the measured line survives; a sideways part of the drag is dropped when
    // the anchor is put back at the start of the dimension line.
    const POINT q0 = CurrentAnchor(AnchorMain);
    MoveAnchorPoint(AnchorMain, dx, dy);
    const POINT q = CurrentAnchor(AnchorMain);
    m_dExtLength = DraggedLength(m_dExtLength, q0, q, m_points[0], m_points[1]);
    m_dTrackExtLength = m_dExtLength;
    RecalcPoints();
    POINT six[ExtensionPointCount];
    POINT dim0Base = {0, 0};
    CalcExtensionPoints(six, &dim0Base);
    // The anchor goes back onto the dimension line; six[PtDim0] is its
    // current point.
    AnchorStore(AnchorMain) = dim0Base;
    UpdateComp();
    return TRUE;
}

BOOL CFODimLineShape::TrackAnchor(int dx, int dy)
{
    // The track length starts from m_dExtLength on each call, so dx and dy count from the anchor's
    // committed place and repeated calls do not add up.
    m_dTrackExtLength = m_dExtLength;
    if (GetPointCount() < 2 || GetTrackPointCount() < 2)
        return CFODrawShape::TrackAnchor(dx, dy);
    const POINT q0 = CurrentAnchor(AnchorMain);
    const POINT q = {q0.x + dx, q0.y + dy};
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    m_dTrackExtLength = DraggedLength(m_dExtLength, q0, q, track[0], track[1]);
    POINT six[ExtensionPointCount];
    CalcTrackExtensionPoints(six);
    GetTracking().anchors[AnchorMain] = six[PtDim0];
    return TRUE;
}

CRect CFODimLineShape::GetPointsBoundRect() const
{
    if (GetPointCount() < 2)
        return CFODrawShape::GetPointsBoundRect();
    POINT six[ExtensionPointCount];
    CalcExtensionPoints(six);
    CRect rc(0, 0, 0, 0);
    FOBoundRectOfPoints(rc, six, ExtensionPointCount);
    rc.NormalizeRect();
    return rc;
}

CRect CFODimLineShape::GetTrackBoundRect() const
{
    if (GetTrackPointCount() < 2)
        return CFODrawShape::GetTrackBoundRect();
    POINT six[ExtensionPointCount];
    CalcTrackExtensionPoints(six);
    CRect rc(0, 0, 0, 0);
    FOBoundRectOfPoints(rc, six, ExtensionPointCount);
    rc.NormalizeRect();
    return rc;
}

void CFODimLineShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || GetPointCount() < 2)
        return;
    POINT six[ExtensionPointCount];
    CalcExtensionPoints(six);
    // Each pair is one stroke, built as its own piece so that no edge joins one line to the next.
    const POINT pieces[6] = {six[PtStart], six[PtExt0], six[PtEnd], six[PtExt1], six[PtDim0], six[PtDim1]};
    pArea->RemoveAll();
    for (int i = 0; i < 3; ++i)
    {
        CFOArea piece;
        piece.Build(pieces + 2 * i, 2, CFOArea::OpenPolyline);
        pArea->Append(piece);
    }
    // For the hit area the ends sit on the measured points.
    const POINT measured[2] = {six[PtStart], six[PtEnd]};
    AddEndsToArea(pArea, measured, 2);
    m_rcPosition = GetPointsBoundRect();
}

void CFODimLineShape::DrawFigure(CDC* pDC, const POINT six[ExtensionPointCount], BOOL bOutlineOnly)
{
    HDC hdc = pDC->m_hDC;
    const int lines[3][2] = {{PtStart, PtExt0}, {PtEnd, PtExt1}, {PtDim0, PtDim1}};
    for (const auto& l : lines)
    {
        ::MoveToEx(hdc, six[l[0]].x, six[l[0]].y, nullptr);
        ::LineTo(hdc, six[l[1]].x, six[l[1]].y);
    }
    // The end end marks the dimension line's start, the start end its end.
    if (m_pEndArrow)
    {
        // The ends are placed on each drawing because UpdateArea leaves them on the measured
        // points.
        m_pEndArrow->SetEnds(six[PtDim0], six[PtDim1]);
        bOutlineOnly ? m_pEndArrow->DrawOutline(pDC) : m_pEndArrow->Draw(pDC);
    }
    if (m_pStartArrow)
    {
        m_pStartArrow->SetEnds(six[PtDim1], six[PtDim0]);
        bOutlineOnly ? m_pStartArrow->DrawOutline(pDC) : m_pStartArrow->Draw(pDC);
    }
}

void CFODimLineShape::DrawLength(CDC* pDC, const POINT six[ExtensionPointCount])
{
    HDC hdc = pDC->m_hDC;
    const POINT p0 = six[PtStart], p1 = six[PtEnd];
    const int angle = -static_cast<int>(FOAngle(p1.x, p1.y, p0.x, p0.y)) % 3600;
    const int nSaved = ::SaveDC(hdc);
    LOGFONTW lf = {};
    HFONT hCreated = nullptr;
    HGDIOBJ hOldFont = nullptr;
    // A new font is made only when the current one is not already at this angle; if it cannot be
    // read or created, the text is drawn with the current font.
    if (::GetObjectW(::GetCurrentObject(hdc, OBJ_FONT), sizeof(lf), &lf) &&
        (lf.lfEscapement != angle || lf.lfOrientation != angle))
    {
        lf.lfEscapement = angle;
        lf.lfOrientation = angle;
        hCreated = ::CreateFontIndirectW(&lf);
        if (hCreated)
            hOldFont = ::SelectObject(hdc, hCreated);
    }
    const CString text = FormatLength(static_cast<UINT>(FORound(FODistance(p0.x, p0.y, p1.x, p1.y))));
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(hdc, text, text.GetLength(), &extent);
    const POINT m = {(six[PtDim0].x + six[PtDim1].x) / 2, (six[PtDim0].y + six[PtDim1].y) / 2};
    int placing = angle;
    if (placing > -2700 && placing < 0)
        placing += 3600;
    double s = 0, c = 1;
    if (placing == 900)
    {
        s = 1;
        c = 0;
    }
    else if (placing == 1800)
    {
        s = 0;
        c = -1;
    }
    else if (placing != 0)
    {
        s = std::sin(placing * kTenthsToRadians);
        c = std::cos(placing * kTenthsToRadians);
    }
    // At angle 0, with a text of 60 by 16 and the middle m at (50, 20), hw is 30 and hh is 10, so
    // t is (50, 30) and the text is put out at (20, 30): centred along the line and ten units from
    // it.
    const int hw = FORound(extent.cx * 0.5), hh = FORound(extent.cy * 0.5 + 2);
    const POINT t = {FORound(hh * s + m.x), FORound(hh * c + m.y)};
    ::TextOutW(hdc, FORound(t.x - hw * c), FORound(t.y + hw * s), text, text.GetLength());
    // The created font has to be out of the DC before it is deleted, so the old one goes back
    // first.
    if (hOldFont)
        ::SelectObject(hdc, hOldFont);
    ::RestoreDC(hdc, nSaved);
    if (hCreated)
        ::DeleteObject(hCreated);
}

void CFODimLineShape::DrawFlat(CDC* pDC)
{
    if (GetPointCount() < 2)
        return;
    POINT six[ExtensionPointCount];
    CalcExtensionPoints(six);
    DrawFigure(pDC, six, FALSE);
    DrawLength(pDC, six);
}

void CFODimLineShape::DrawShadow(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || GetPointCount() < 2)
        return;
    const POINT shift = {pRecord->GetShadowOffsetX(), pRecord->GetShadowOffsetY()};
    POINT six[ExtensionPointCount];
    const std::vector<POINT>& base = BasePoints();
    // The offset is added before the matrix is applied, so the shadow of a turned shape shifts in
    // the turned direction.
    ExtensionPoints(POINT{base[0].x + shift.x, base[0].y + shift.y}, POINT{base[1].x + shift.x, base[1].y + shift.y},
                    m_dExtLength, m_pMatrix, six, nullptr);
    DrawFigure(pDC, six, TRUE);
}

void CFODimLineShape::DrawTrackPolygon(CDC* pDC)
{
    if (GetTrackPointCount() < 2)
        return;
    POINT six[ExtensionPointCount];
    CalcTrackExtensionPoints(six);
    DrawFigure(pDC, six, TRUE);
}
