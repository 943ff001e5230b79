/*
 * Lends a target context a buffer for one round of drawing. Prepare either builds a memory context
 * with a bitmap that covers the rectangle, or takes over the target's own handles. Flush undoes
 * whichever was done, and a non-null m_pTarget marks that there is something to undo. The
 * destructor flushes with copy back, so a caller that does not want that calls Flush(FALSE) first,
 * which turns the later flush into a no-op.
 */
#include "engine/shapes/FOShadowMemDC.h"

#include "engine/base/FODibSection.h"

IMPLEMENT_DYNAMIC(CFOShadowMemDC, CDC)

CFOShadowMemDC::CFOShadowMemDC()
    : m_pOldBitmap(nullptr), m_pTarget(nullptr), m_rect(0, 0, 0, 0), m_bBuffered(FALSE), m_pPixels(nullptr)
{
}

CFOShadowMemDC::CFOShadowMemDC(CDC* pTarget, const RECT* pRect, int nFlags) : CFOShadowMemDC()
{
    if (pTarget)
        Prepare(pTarget, pRect, nFlags);
}

CFOShadowMemDC::~CFOShadowMemDC()
{
    // Has to come before the delete: it takes the bitmap out of the context, and GDI does not
    // delete a bitmap that is still selected.
    Flush(TRUE);
    m_bitmap.DeleteObject();
}

BOOL CFOShadowMemDC::Prepare(CDC* pTarget, const RECT* pRect, int nFlags)
{
    Flush(FALSE);
    if (!pTarget || !pTarget->GetSafeHdc())
        return FALSE;
    m_pTarget = pTarget;
    m_bBuffered = (nFlags & Buffered) && !pTarget->IsPrinting();
    if (pRect)
        m_rect = *pRect;
    else
        pTarget->GetClipBox(&m_rect);

    if (m_bBuffered)
    {
        if (!CreateCompatibleDC(pTarget))
        {
            m_bBuffered = FALSE;
            m_pTarget = nullptr;
            return FALSE;
        }
        // The bitmap is sized in device pixels; the rectangle goes back to logical units once the
        // target's mapping has been copied.
        if (!(nFlags & DeviceUnits))
            pTarget->LPtoDP(&m_rect);
        m_rect.NormalizeRect();
        const int cx = m_rect.Width() > 0 ? m_rect.Width() : 1;
        const int cy = m_rect.Height() > 0 ? m_rect.Height() : 1;
        m_bitmap.DeleteObject();
        BOOL bMade;
        if (nFlags & Monochrome)
        {
            bMade = m_bitmap.CreateBitmap(cx, cy, 1, 1, nullptr);
        }
        else if (nFlags & Pixels32)
        {
            void* pBits = nullptr;
            HBITMAP hbm = FOCreateDibSection32(m_hDC, cx, cy, FALSE, &pBits);
            // Without the bitmap the context stays as it is; callers check
            // GetPixels before they touch pixels.
            if (!hbm)
                return FALSE;
            m_bitmap.Attach(hbm);
            m_pPixels = static_cast<BYTE*>(pBits);
            bMade = TRUE;
        }
        else
        {
            // Made from the target, because a fresh memory context holds a monochrome bitmap and
            // would give another monochrome one.
            bMade = m_bitmap.CreateCompatibleBitmap(pTarget, cx, cy);
        }
        if (!bMade)
            return FALSE;
        m_pOldBitmap = SelectObject(&m_bitmap);
        if (!(nFlags & DeviceUnits))
        {
            SetMapMode(pTarget->GetMapMode());
            // Under MM_ISOTROPIC the window extent has to be set before the viewport extent.
            SetWindowExt(pTarget->GetWindowExt());
            SetViewportExt(pTarget->GetViewportExt());
            pTarget->DPtoLP(&m_rect);
            // Puts the rectangle's top-left corner on bitmap pixel (0, 0).
            SetWindowOrg(m_rect.left, m_rect.top);
        }
    }
    else
    {
        // Borrow the target's handles; Flush gives them back untouched.
        if (pTarget->IsPrinting())
            m_bPrinting = TRUE;
        m_hDC = pTarget->m_hDC;
        m_hAttribDC = pTarget->m_hAttribDC;
    }

    if (nFlags & CopyTarget)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pTarget, m_rect.left, m_rect.top, SRCCOPY);
    else if (nFlags & FillBackground)
        FillSolidRect(&m_rect, pTarget->GetBkColor());
    return TRUE;
}

void CFOShadowMemDC::Flush(BOOL bCopyBack)
{
    if (!m_pTarget)
        return;
    if (m_bBuffered)
    {
        // m_pOldBitmap is null when Prepare could not make a bitmap; there is nothing to copy back
        // then.
        if (bCopyBack && m_pOldBitmap)
            m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                              SRCCOPY);
        if (m_pOldBitmap)
            SelectObject(m_pOldBitmap);
        DeleteDC();
    }
    else
    {
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        m_bPrinting = FALSE;
    }
    m_pTarget = nullptr;
    m_pOldBitmap = nullptr;
    m_rect.SetRectEmpty();
    m_bBuffered = FALSE;
    m_pPixels = nullptr;
}
