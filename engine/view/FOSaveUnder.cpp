/*
 * Keeps one off-screen bitmap and the record of what its pixels are good for: a shape left out, a
 * page model, a stamp of the mapping and a device rectangle. GetDC supplies the surface and Keep
 * records a fresh rendering. HoldsFor, Covers and Meets then tell whether those pixels still
 * serve. A null m_pShape means nothing is kept, and the queries then answer FALSE.
 */
#include "engine/view/FOSaveUnder.h"

#include "engine/shapes/FODrawShape.h"

namespace {
// Far enough that two zooms or scroll positions differing anywhere on a
// page land it on different pixels.
const int kFar = 4096;
}

bool CFOSaveUnder::Stamp::operator==(const Stamp& other) const
{
    return ptOrigin == other.ptOrigin && ptFar == other.ptFar && sizeBuffer == other.sizeBuffer;
}

CFOSaveUnder::Stamp CFOSaveUnder::Stamp::Of(const CDC* pDC, const CSize& sizeBuffer)
{
    Stamp stamp;
    CPoint pts[2] = { CPoint(0, 0), CPoint(kFar, kFar) };
    pDC->LPtoDP(pts, 2);
    stamp.ptOrigin = pts[0];
    stamp.ptFar = pts[1];
    stamp.sizeBuffer = sizeBuffer;
    return stamp;
}

CFOSaveUnder::~CFOSaveUnder()
{
    Release();
}

CDC* CFOSaveUnder::GetDC(CDC* pLike, const CSize& size)
{
    if (m_dc.GetSafeHdc() && m_sizeBitmap == size)
        return &m_dc;
    // Release also forgets the kept pixels, so a new size never leaves a record describing the old
    // bitmap.
    Release();
    if (!pLike || size.cx <= 0 || size.cy <= 0 || !m_dc.CreateCompatibleDC(pLike))
        return nullptr;
    if (!m_bitmap.CreateCompatibleBitmap(pLike, size.cx, size.cy))
    {
        m_dc.DeleteDC();
        return nullptr;
    }
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    m_sizeBitmap = size;
    return &m_dc;
}

void CFOSaveUnder::Forget()
{
    if (m_pShape)
        m_pShape->Release();
    m_pShape = nullptr;
    m_pModel = nullptr;
    m_rcKept.SetRectEmpty();
}

void CFOSaveUnder::Release()
{
    Forget();
    if (!m_dc.GetSafeHdc())
        return;
    // GDI does not delete a bitmap while it is selected into a DC, so the old one goes back first.
    if (m_pOldBitmap)
        m_dc.SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    m_bitmap.DeleteObject();
    m_dc.DeleteDC();
    m_sizeBitmap = CSize(0, 0);
}

BOOL CFOSaveUnder::HoldsFor(const CFODataModel* pModel, const Stamp& stamp) const
{
    return m_pShape && pModel == m_pModel && stamp == m_stamp;
}

void CFOSaveUnder::Keep(CFODataModel* pModel, CFODrawShape* pShape, const Stamp& stamp, const CRect& rcDevice)
{
    // AddRef comes before Forget because pShape may be the shape already held, whose last
    // reference Forget could drop.
    if (pShape)
        pShape->AddRef();
    Forget();
    m_pShape = pShape;
    m_pModel = pShape ? pModel : nullptr;
    m_stamp = stamp;
    m_rcKept = pShape ? rcDevice : CRect(0, 0, 0, 0);
}

void CFOSaveUnder::Refreshed(const CRect& rcDevice)
{
    if (!m_pShape)
        return;
    CRect rcBoth;
    rcBoth.UnionRect(rcDevice, m_rcKept);
    // The kept area changes only when rcDevice contains it: with (0,0,50,50) kept, (0,0,80,80)
    // replaces it and (10,10,20,20) does not.
    if (rcBoth == rcDevice)
        m_rcKept = rcDevice;
}

BOOL CFOSaveUnder::Covers(const CRect& rcDevice) const
{
    // UnionRect ignores an empty rectangle, which would otherwise pass as covered.
    if (!m_pShape || rcDevice.IsRectEmpty())
        return FALSE;
    CRect rcBoth;
    rcBoth.UnionRect(rcDevice, m_rcKept);
    return rcBoth == m_rcKept;
}

BOOL CFOSaveUnder::Meets(const CRect& rcDevice) const
{
    CRect rcMeet;
    return m_pShape && rcMeet.IntersectRect(rcDevice, m_rcKept);
}
