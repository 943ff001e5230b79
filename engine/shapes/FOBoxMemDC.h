// A double buffer for one area of a window: drawing goes into a bitmap with
// the target's own coordinate mapping and is copied to the target when the
// object goes out of scope.
#pragma once

#include "framework/DC.h"

class CFOBoxMemDC : public CDC
{
    DECLARE_DYNAMIC(CFOBoxMemDC)
public:
    // rect is in the target's logical units. Throws the framework's resource
    // exception for a null target or when the buffer cannot be made.
    CFOBoxMemDC(CDC* pTarget, const RECT& rect);
    ~CFOBoxMemDC() override;

private:
    void ApplyMapping(CDC* pDC);

    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap;
    CDC* m_pTarget;
    CRect m_rect;
    CPoint m_ptViewportOrg;
    CPoint m_ptWindowOrg;
    CSize m_szViewportExt;
    CSize m_szWindowExt;
    int m_nMapMode;
};
