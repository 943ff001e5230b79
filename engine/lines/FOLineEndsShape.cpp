/*
 * Keeps the two end objects of a line in step with the line-end indexes in its attribute record.
 * Setting an index deletes the side's old end, writes the index and has FOCreateLineEnd build the
 * new one; UpdateCursor does this for both sides, then sizes and colours the ends from the pen.
 * Loading is the other way in and takes the ends as stored. An end remembers where it was last
 * placed, so drawing and area building place both ends first, and drawing them elsewhere has to
 * put them back.
 */
#include "engine/lines/FOLineEndsShape.h"

#include "engine/lines/FOLineEndKinds.h"
#include "engine/shapes/FOClippedLines.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CFOLineEndsShape, CFODrawShape)

namespace {
CFOBaseEndObject* ReadEnd(CArchive& ar)
{
    CObject* pObject = ar.ReadOwnedObject(RUNTIME_CLASS(CFOBaseEndObject));
    CFOBaseEndObject* pEnd = static_cast<CFOBaseEndObject*>(pObject);
    // A reference back to an end that another side or shape already owns
    // would be deleted twice.
    if (pEnd && pEnd->m_bOwned)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pEnd;
}

// Writes a side's line-end index into the shape's record. Only a change
// gives the shape a record of its own: a loaded stroke that shares its
// record keeps sharing it while its ends are rebuilt as they were.
void SetRecordArrow(CFODrawShape& shape, bool bStart, int nIndex)
{
    const CFOCompProperties* pRecord = shape.ReadDefaultProperty();
    if (!pRecord || (bStart ? pRecord->GetStartArrow() : pRecord->GetEndArrow()) == nIndex)
        return;
    CFOCompProperties* pOwn = shape.GetDefaultProperty();
    if (bStart)
        pOwn->SetStartArrow(nIndex);
    else
        pOwn->SetEndArrow(nIndex);
}
}

CFOLineEndsShape::CFOLineEndsShape() : m_pStartArrow(nullptr), m_pEndArrow(nullptr)
{
}

CFOLineEndsShape::CFOLineEndsShape(FOMadeToLoad made)
    : CFODrawShape(made), m_pStartArrow(nullptr), m_pEndArrow(nullptr)
{
}

CFOLineEndsShape::CFOLineEndsShape(const CFOLineEndsShape& source)
    : CFODrawShape(source), m_pStartArrow(nullptr), m_pEndArrow(nullptr)
{
    // Both pointers are null here, so the setters have nothing to delete and each shape ends up
    // owning its own end objects; sharing the source's would delete them twice.
    if (const CFOCompProperties* pRecord = source.ReadDefaultProperty())
    {
        SetStartArrowType(pRecord->GetStartArrow());
        SetEndArrowType(pRecord->GetEndArrow());
    }
}

CFOLineEndsShape::~CFOLineEndsShape()
{
    // Deleted directly, since DeleteStartArrow and DeleteEndArrow would also write index 0 into
    // the record.
    delete m_pStartArrow;
    delete m_pEndArrow;
}

BOOL CFOLineEndsShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawShape::SaveToFile(lpszPathName);
}

BOOL CFOLineEndsShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawShape::LoadFromFile(lpszPathName);
}

void CFOLineEndsShape::SetStartArrowType(const int& nType)
{
    // nType is a reference: it is copied first, because DeleteStartArrow sets the record's index
    // to 0 and would change an argument that refers to it.
    const int nIndex = nType;
    DeleteStartArrow();
    // Has to follow the deletion, which leaves 0 behind: going from 3 to 5, the record reads 3, 0,
    // 5. An index such as 40 is stored too, but no end is built for it.
    SetRecordArrow(*this, true, nIndex);
    if (CFOBaseEndObject* pEnd = FOCreateLineEnd(nIndex))
        SetStartArrow(pEnd);
}

void CFOLineEndsShape::SetEndArrowType(const int& nType)
{
    const int nIndex = nType;
    DeleteEndArrow();
    SetRecordArrow(*this, false, nIndex);
    if (CFOBaseEndObject* pEnd = FOCreateLineEnd(nIndex))
        SetEndArrow(pEnd);
}

// A non-null end leaves the record's index alone; SetStartArrowType has written it before calling
// here. UpdateCursor rebuilds from the index, so an end set directly lasts only until then.
void CFOLineEndsShape::SetStartArrow(CFOBaseEndObject* pEnd)
{
    if (pEnd == m_pStartArrow && pEnd)
        return;
    delete m_pStartArrow;
    m_pStartArrow = pEnd;
    if (pEnd)
    {
        pEnd->m_bOwned = TRUE;
        return;
    }
    SetRecordArrow(*this, true, 0);
    // Goes no deeper: the pointer is already null and FOCreateLineEnd gives null for 0, so
    // SetStartArrow is not called again.
    SetStartArrowType(0);
}

void CFOLineEndsShape::SetEndArrow(CFOBaseEndObject* pEnd)
{
    if (pEnd == m_pEndArrow && pEnd)
        return;
    delete m_pEndArrow;
    m_pEndArrow = pEnd;
    if (pEnd)
    {
        pEnd->m_bOwned = TRUE;
        return;
    }
    SetRecordArrow(*this, false, 0);
    SetEndArrowType(0);
}

void CFOLineEndsShape::DeleteStartArrow()
{
    // Without an end the index stays as it is, even when it is not 0.
    if (!m_pStartArrow)
        return;
    delete m_pStartArrow;
    m_pStartArrow = nullptr;
    SetRecordArrow(*this, true, 0);
}

void CFOLineEndsShape::DeleteEndArrow()
{
    if (!m_pEndArrow)
        return;
    delete m_pEndArrow;
    m_pEndArrow = nullptr;
    SetRecordArrow(*this, false, 0);
}

void CFOLineEndsShape::UpdateCursor()
{
    CFODrawShape::UpdateCursor();
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return;
    // Only a change gives the shape a record of its own.
    const BOOL bNoPen = pRecord->GetPenWidth() == 0;
    // Only with pen style 0 does the flag follow the width: width 0 sets it, another width clears
    // it. Other styles keep the flag they have.
    if (pRecord->GetPenStyle() == 0 && pRecord->IsNoPen() != bNoPen)
    {
        CFOCompProperties* pOwn = GetDefaultProperty();
        pOwn->SetNoPen(bNoPen);
        pRecord = pOwn;
    }
    pRecord->ResetPen();
    pRecord->ResetShadowPen();

    SetStartArrowType(pRecord->GetStartArrow());
    SizeEnd(m_pStartArrow, pRecord->GetStartArrowWidth(), pRecord->GetStartArrowLength());
    SetEndArrowType(pRecord->GetEndArrow());
    SizeEnd(m_pEndArrow, pRecord->GetEndArrowWidth(), pRecord->GetEndArrowLength());
}

void CFOLineEndsShape::SizeEnd(CFOBaseEndObject* pEnd, int nWidth, int nLength)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pEnd || !pRecord)
        return;
    const int nPen = pRecord->GetPenWidth();
    // With pen width 3, a stored width of 8 and length of 8 give 11 and 14.
    pEnd->m_nWidth = nWidth + nPen;
    pEnd->m_nLength = nLength + 2 * nPen;
    pEnd->SetPenColor(pRecord->GetPenColor());
    pEnd->SetPenWidth(nPen);
    pEnd->SetPenStyle(pRecord->GetPenStyle());
    pEnd->ReleaseBrush();
    pEnd->m_crBack = pRecord->GetFillColor();
}

void CFOLineEndsShape::SerializeEnds(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Both references are written even when null, so reading can take exactly two.
        ar << static_cast<const CObject*>(m_pStartArrow) << static_cast<const CObject*>(m_pEndArrow);
        return;
    }
    // Taken as stored: loading does not rebuild the ends from the indexes.
    CFOBaseEndObject* pStart = ReadEnd(ar);
    // Deleted only after the read: if ReadEnd throws, the old end is still in place.
    delete m_pStartArrow;
    m_pStartArrow = pStart;
    if (pStart)
        pStart->m_bOwned = TRUE;
    // The start end is already marked as owned, so a reference back to it here is refused by
    // ReadEnd.
    CFOBaseEndObject* pEnd = ReadEnd(ar);
    delete m_pEndArrow;
    m_pEndArrow = pEnd;
    if (pEnd)
        pEnd->m_bOwned = TRUE;
}

void CFOLineEndsShape::PlaceEnd(CFOBaseEndObject* pEnd, POINT tip, POINT tail)
{
    if (pEnd)
        pEnd->SetEnds(tip, tail);
}

void CFOLineEndsShape::PlaceEnds(const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    // A single point has no direction: its ends point along +x.
    PlaceEnd(m_pStartArrow, pts[0], pts[n > 1 ? 1 : 0]);
    PlaceEnd(m_pEndArrow, pts[n - 1], pts[n > 1 ? n - 2 : 0]);
}

void CFOLineEndsShape::DrawEnds(CDC* pDC, const POINT* pts, int n, BOOL bOutlineOnly)
{
    if (!pts || n <= 0 || (!m_pStartArrow && !m_pEndArrow))
        return;
    PlaceEnds(pts, n);
    for (CFOBaseEndObject* pEnd : {m_pStartArrow, m_pEndArrow})
    {
        if (!pEnd)
            continue;
        if (bOutlineOnly)
            pEnd->DrawOutline(pDC);
        else
            pEnd->Draw(pDC);
    }
}

void CFOLineEndsShape::AddEndsToArea(CFOArea* pArea, const POINT* pts, int n)
{
    if (!pArea || !pts || n <= 0)
        return;
    PlaceEnds(pts, n);
    for (CFOBaseEndObject* pEnd : {m_pStartArrow, m_pEndArrow})
    {
        if (!pEnd)
            continue;
        CFOArea scratch;
        pEnd->AddToArea(&scratch);
        pArea->Append(scratch);
    }
}

void CFOLineEndsShape::DrawPolyline(CDC* pDC, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    HDC hdc = pDC->m_hDC;
    // Keeps the gaps of a dashed pen from being filled with the background colour.
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    FOPolylineClipped(hdc, pts, n);
    ::SetBkMode(hdc, nOldMode);
}

// The state is saved even when the shape has no shadow, so one RestoreDC fits either case.
void CFOLineEndsShape::PrepareShadowDC(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    ::SaveDC(hdc);
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || !m_bShadow)
        return;
    if (CPen* pPen = pRecord->GetShadowPen(pDC))
        ::SelectObject(hdc, pPen->GetSafeHandle());
    if (CBrush* pBrush = pRecord->GetShadowBrush(pDC))
        ::SelectObject(hdc, pBrush->GetSafeHandle());
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetBkColor(hdc, pRecord->GetShadowColor());
    ::SetTextColor(hdc, pRecord->GetShadowPatternColor());
}

void CFOLineEndsShape::DrawOutlineEndsAt(CDC* pDC, const POINT* pts, int n)
{
    DrawEnds(pDC, pts, n, TRUE);
    // PtInShape of the line family reads the ends' outlines where they stand, so leaving them at
    // the shadow or track points would shift the hits.
    PlaceEnds(m_points.data(), GetPointCount());
}

std::vector<POINT> CFOLineEndsShape::ShadowPoints(const CFOCompProperties& record) const
{
    const int dx = record.GetShadowOffsetX(), dy = record.GetShadowOffsetY();
    std::vector<POINT> shifted(m_points);
    for (POINT& p : shifted)
    {
        p.x += dx;
        p.y += dy;
    }
    return shifted;
}

void CFOLineEndsShape::GetPointHandles(CArray<CPoint>& handles) const
{
    handles.RemoveAll();
    handles.SetSize(GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i)
        handles[i] = m_points[i];
}
