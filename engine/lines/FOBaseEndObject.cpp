/*
 * Holds the placement, outline and drawing settings that line ends share. Setting the two ends
 * calls the virtual BuildOutline, which fills the point list that drawing and the hit area then
 * use. Draw brackets DrawOutline between saving and restoring the DC. The pen and brush are
 * fetched on first use and dropped by the setters and by loading, so a changed setting shows up at
 * the next draw.
 */
#include "engine/lines/FOBaseEndObject.h"

#include "engine/lines/FOStoredPoints.h"
#include "engine/base/FOPenCache.h"
#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOCoordRange.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/WinApp.h"

#include <cmath>

IMPLEMENT_SERIAL(CFOBaseEndObject, CObject, VERSIONABLE_SCHEMA | 3)

int FORoundToInt(double value)
{
    // Narrowing comes before the split, so a value just under a half can round up: 2.49999999
    // becomes 2.5 in single precision and gives 3. The sign is set aside and put back at the end,
    // which makes negative values mirror positive ones.
    const float f = static_cast<float>(value);
    const float magnitude = std::fabs(f);
    float whole = 0;
    const float fraction = std::modf(magnitude, &whole);
    int n = static_cast<int>(whole);
    if (fraction >= 0.5f)
        ++n;
    return f < 0 ? -n : n;
}

CFOBaseEndObject::CFOBaseEndObject()
    : m_nLength(16), m_nWidth(8), m_bOwned(FALSE), m_bNoPen(FALSE), m_crBack(0), m_bTransparent(FALSE), m_nBrushStyle(BrushSolid),
      m_nHatch(HS_BDIAGONAL), m_crHatch(RGB(255, 255, 255)), m_pBrush(nullptr), m_nPenWidth(1), m_crColor(0),
      m_nPenStyle(0), m_pPen(nullptr), m_ptTip{0, 0}, m_ptTail{0, 0}
{
}

// The brush is not shared, because each object deletes its own and a shared pointer would be
// deleted twice. The copy also starts without an owner, whatever the state of its source.
CFOBaseEndObject::CFOBaseEndObject(const CFOBaseEndObject& source)
    : CFOFileObject(), m_nLength(source.m_nLength), m_nWidth(source.m_nWidth), m_bOwned(FALSE), m_bNoPen(source.m_bNoPen),
      m_crBack(source.m_crBack), m_bTransparent(source.m_bTransparent), m_nBrushStyle(source.m_nBrushStyle),
      m_nHatch(source.m_nHatch), m_crHatch(source.m_crHatch), m_points(source.m_points), m_pBrush(nullptr),
      m_nPenWidth(source.m_nPenWidth), m_crColor(source.m_crColor), m_nPenStyle(source.m_nPenStyle),
      m_pPen(nullptr), m_ptTip(source.m_ptTip), m_ptTail(source.m_ptTail)
{
}

CFOBaseEndObject::~CFOBaseEndObject()
{
    // The brush alone is freed, since the pen belongs to the cache.
    ReleaseBrush();
}

void CFOBaseEndObject::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // The order here is the stored format and must match the reads below value for value. The
        // point count is the sixteenth value and comes directly before the points it describes.
        ar << m_nLength << m_nWidth << static_cast<int>(m_ptTip.x) << static_cast<int>(m_ptTip.y)
           << static_cast<int>(m_ptTail.x) << static_cast<int>(m_ptTail.y) << static_cast<DWORD>(m_crBack)
           << m_bTransparent << m_nPenWidth << static_cast<DWORD>(m_crColor) << m_bNoPen << m_nPenStyle
           << m_nBrushStyle << m_nHatch << static_cast<DWORD>(m_crHatch) << GetPointCount();
        FOWriteStoredPoints(ar, GetPoints(), GetPointCount());
        return;
    }
    int tipX = 0, tipY = 0, tailX = 0, tailY = 0, nCount = 0;
    DWORD crBack = 0, crColor = 0, crHatch = 0;
    ar >> m_nLength >> m_nWidth >> tipX >> tipY >> tailX >> tailY;
    m_ptTip = POINT{tipX, tipY};
    m_ptTail = POINT{tailX, tailY};
    ar >> crBack;
    m_crBack = crBack;
    ar >> m_bTransparent >> m_nPenWidth >> crColor;
    m_crColor = crColor;
    ar >> m_bNoPen >> m_nPenStyle >> m_nBrushStyle >> m_nHatch >> crHatch;
    m_crHatch = crHatch;
    ar >> nCount;
    FOReadStoredPoints(ar, m_points, nCount);
    // An end is drawn as a small figure: a damaged size, pen width or point
    // far out makes GDI take minutes over it, or fail inside.
    const int kMaxEndSize = 1024;
    // The limits are inclusive and apply to both signs: 1024 and -1024 load, 1025 throws. The test
    // runs after the points are read so that it can cover them too.
    if (m_nLength < -kMaxEndSize || m_nLength > kMaxEndSize || m_nWidth < -kMaxEndSize || m_nWidth > kMaxEndSize ||
        m_nPenWidth < -kMaxEndSize || m_nPenWidth > kMaxEndSize || !FOInCoordRange(m_ptTip) ||
        !FOInCoordRange(m_ptTail) || !FOInCoordRange(m_points.data(), m_points.size()))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The stored colours and pen settings take effect on the next draw.
    ReleasePen();
    ReleaseBrush();
}

BOOL CFOBaseEndObject::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFOFileObject::SaveToFile(lpszPathName);
}

BOOL CFOBaseEndObject::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFOFileObject::LoadFromFile(lpszPathName);
}

void CFOBaseEndObject::SetEnds(POINT ptTip, POINT ptTail)
{
    m_ptTip = ptTip;
    m_ptTail = ptTail;
    BuildOutline();
}

// Goes through the virtual SetEnds, so a kind that overrides that one is also reached from here.
void CFOBaseEndObject::SetEndsXY(int nTipX, int nTipY, int nTailX, int nTailY)
{
    SetEnds(POINT{nTipX, nTipY}, POINT{nTailX, nTailY});
}

void CFOBaseEndObject::GetEnds(POINT& ptTip, POINT& ptTail) const
{
    ptTip = m_ptTip;
    ptTail = m_ptTail;
}

CFOBaseEndObject* CFOBaseEndObject::Copy() const
{
    return new CFOBaseEndObject(*this);
}

// The outline is rebuilt even when there is no area to fill. With no points the area is left
// untouched.
void CFOBaseEndObject::AddToArea(CFOArea* pArea)
{
    BuildOutline();
    if (pArea && !m_points.empty())
        pArea->SetPoints(m_points.data(), GetPointCount());
}

// Old points are discarded, not kept up to the new count, and a negative count gives an empty
// outline.
void CFOBaseEndObject::SetPointCount(int nCount)
{
    m_points.assign(static_cast<size_t>(nCount > 0 ? nCount : 0), POINT{0, 0});
}

void CFOBaseEndObject::GetPointArray(CArray<CPoint>& points) const
{
    points.SetSize(GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i)
        points[i] = m_points[i];
}

void CFOBaseEndObject::SetPointArray(const CArray<CPoint>& points)
{
    SetPoints(points.GetData(), static_cast<int>(points.GetSize()));
}

// The old points are cleared before the copy, so pts must not point into this end's own list. A
// null pts leaves nCount points at (0, 0).
void CFOBaseEndObject::SetPoints(const POINT* pts, int nCount)
{
    SetPointCount(nCount);
    if (pts)
        for (int i = 0; i < GetPointCount(); ++i)
            m_points[i] = pts[i];
}

void CFOBaseEndObject::Draw(CDC* pDC)
{
    PrepareDC(pDC);
    DrawOutline(pDC);
    RestoreDC(pDC);
}

// Each call needs one RestoreDC after it. That also takes the brush out of the DC, which has to
// happen before ReleaseBrush deletes it. If no brush or pen can be had, the DC keeps the one it
// already has.
void CFOBaseEndObject::PrepareDC(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    ::SaveDC(hdc);
    if (m_bTransparent)
        ::SetBkMode(hdc, TRANSPARENT);
    if (CBrush* pBrush = GetBrush(pDC))
        ::SelectObject(hdc, pBrush->GetSafeHandle());
    if (CPen* pPen = GetPen(pDC))
        ::SelectObject(hdc, pPen->GetSafeHandle());
    ::SetBkColor(hdc, m_crBack);
}

void CFOBaseEndObject::DrawOutline(CDC* pDC)
{
    // Polygon needs at least two points. It joins the last to the first itself, so the outline
    // need not repeat its start.
    if (GetPointCount() > 1)
        ::Polygon(pDC->m_hDC, m_points.data(), GetPointCount());
}

void CFOBaseEndObject::RestoreDC(CDC* pDC)
{
    ::RestoreDC(pDC->m_hDC, -1);
}

CPen* CFOBaseEndObject::GetPen(CDC*)
{
    // The pen is kept until ReleasePen. Code that sets the public m_bNoPen directly must call that
    // too, or a pen already fetched stays in use.
    if (!m_pPen)
        m_pPen = FOGetPenCache()->GetPen(m_bNoPen ? FO_PEN_NULL_STYLE : m_nPenStyle, m_nPenWidth, m_crColor);
    return m_pPen;
}

CBrush* CFOBaseEndObject::GetBrush(CDC* pDC)
{
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!m_pBrush)
        m_pBrush = CreateBrush(pDC);
    return m_pBrush;
}

void CFOBaseEndObject::ReleaseBrush()
{
    delete m_pBrush;
    m_pBrush = nullptr;
}

// Solid fills use the pen colour, while hatches use their own m_crHatch. A style value outside the
// enum falls through to solid. A brush that GDI refuses is deleted here and reported as null.
CBrush* CFOBaseEndObject::CreateBrush(CDC*) const
{
    CBrush* pBrush = new CBrush;
    BOOL bMade = FALSE;
    if (m_nBrushStyle == BrushHollow)
    {
        LOGBRUSH lb = {BS_HOLLOW, m_crColor, static_cast<ULONG_PTR>(m_nHatch)};
        bMade = pBrush->CreateBrushIndirect(&lb);
    }
    else if (m_nBrushStyle == BrushHatch || m_nBrushStyle == BrushHatchAlt)
    {
        bMade = pBrush->CreateHatchBrush(m_nHatch, m_crHatch);
    }
    else
    {
        bMade = pBrush->CreateSolidBrush(m_crColor);
    }
    if (!bMade)
    {
        delete pBrush;
        return nullptr;
    }
    return pBrush;
}

void CFOBaseEndObject::SetPenWidth(int nWidth)
{
    ReleasePen();
    m_nPenWidth = nWidth;
}

void CFOBaseEndObject::SetPenColor(COLORREF cr)
{
    // Both are dropped because the solid brush is made from the pen colour as well.
    ReleasePen();
    ReleaseBrush();
    m_crColor = cr;
}

void CFOBaseEndObject::SetPenStyle(int nStyle)
{
    ReleasePen();
    if (nStyle >= 0 && nStyle <= 4)
        m_nPenStyle = nStyle;
}

CFOBaseEndObject::Frame CFOBaseEndObject::GetFrame() const
{
    const int dx = m_ptTip.x - m_ptTail.x, dy = m_ptTip.y - m_ptTail.y;
    // Coinciding ends have no direction, so the angle is set to 0 and the figure is built as if
    // the line ran to the right.
    const double theta = (dx == 0 && dy == 0) ? 0.0 : std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    return Frame{m_ptTip, std::cos(theta), std::sin(theta)};
}

POINT CFOBaseEndObject::Frame::AtFrom(POINT from, double along, double across) const
{
    // Turns the offsets by the line's angle. With the tip at (100, 50) and the tail at (0, 50),
    // cosine is 1 and sine 0, so an along of -16 and an across of 4 from the tip give (84, 54). A
    // negative along lies behind the tip, towards the tail.
    const double ox = along * cosine - across * sine;
    const double oy = along * sine + across * cosine;
    // An integer sum needs no rounding.
    return POINT{from.x + static_cast<int>(ox), from.y + static_cast<int>(oy)};
}

POINT CFOBaseEndObject::Frame::At(double along, double across) const
{
    return AtFrom(tip, along, across);
}
