/*
 * Collects drawing in a bitmap and copies it to the target on destruction. The constructor records
 * the target's mapping and shifts the viewport so that the same logical coordinates serve both
 * contexts; the destructor relies on that record for the copy. The target is held by pointer and
 * must outlive this object.
 */
#include "engine/shapes/FOBoxMemDC.h"

#include "framework/Exceptions.h"

IMPLEMENT_DYNAMIC(CFOBoxMemDC, CDC)

CFOBoxMemDC::CFOBoxMemDC(CDC* pTarget, const RECT& rect) : m_pOldBitmap(nullptr), m_pTarget(pTarget), m_rect(rect)
{
    if (!pTarget || !pTarget->GetSafeHdc())
        AfxThrowResourceException();
    m_nMapMode = pTarget->GetMapMode();
    m_ptViewportOrg = pTarget->GetViewportOrg();
    m_ptWindowOrg = pTarget->GetWindowOrg();
    m_szViewportExt = pTarget->GetViewportExt();
    m_szWindowExt = pTarget->GetWindowExt();
    if (!CreateCompatibleDC(pTarget))
        AfxThrowResourceException();
    // The bitmap covers the area in device pixels.
    CRect rcDevice(rect);
    pTarget->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    // Made from the target, since a new memory DC holds a monochrome bitmap and would yield
    // another.
    if (!m_bitmap.CreateCompatibleBitmap(pTarget, rcDevice.Width() > 0 ? rcDevice.Width() : 1,
                                         rcDevice.Height() > 0 ? rcDevice.Height() : 1))
    {
        DeleteDC();
        AfxThrowResourceException();
    }
    m_pOldBitmap = SelectObject(&m_bitmap);
    ApplyMapping(this);
    // The buffer's pixel (0, 0) is the area's top-left corner.
    SetViewportOrg(m_ptViewportOrg.x - rcDevice.left, m_ptViewportOrg.y - rcDevice.top);
}

CFOBoxMemDC::~CFOBoxMemDC()
{
    ApplyMapping(m_pTarget);
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
    // A bitmap cannot be deleted while selected, so the old one goes back first.
    SelectObject(m_pOldBitmap);
    DeleteDC();
    m_bitmap.DeleteObject();
}

void CFOBoxMemDC::ApplyMapping(CDC* pDC)
{
    // The mode goes first because setting it can reset the extents; isotropic mapping needs the
    // window extent before the viewport's.
    pDC->SetMapMode(m_nMapMode);
    pDC->SetWindowExt(m_szWindowExt);
    pDC->SetViewportExt(m_szViewportExt);
    pDC->SetWindowOrg(m_ptWindowOrg);
    pDC->SetViewportOrg(m_ptViewportOrg);
}
