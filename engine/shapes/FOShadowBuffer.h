// The soft drop shadow below and to the right of the engine's pop-up picker
// windows: darkens what is already on the screen there (or dithers it on
// screens of 8 bits per pixel or fewer) and keeps the finished strips, so a
// repaint copies them back instead of darkening twice.
#pragma once

#include "framework/DC.h"

class CFOShadowBuffer
{
public:
    CFOShadowBuffer();
    ~CFOShadowBuffer();
    CFOShadowBuffer(const CFOShadowBuffer&) = delete;
    CFOShadowBuffer& operator=(const CFOShadowBuffer&) = delete;

    // Forgets the cached strips; the next Draw computes the shadow anew.
    void Reset();
    // rcWindow casts a shadow nSize pixels wide. TRUE also when there is
    // nothing to draw; FALSE when no buffer could be made or the strips could
    // not be kept.
    BOOL Draw(CDC* pDC, const RECT& rcWindow, int nSize, BOOL bKeepStrips);

    BOOL HasStrips() const { return m_rightStrip.GetSafeHandle() && m_bottomStrip.GetSafeHandle(); }

    static int FOGetScreenBitsPerPixel();

private:
    BOOL DrawGraded(CDC* pDC);
    BOOL DrawDithered(CDC* pDC);
    BOOL PaintStrips(CDC* pDC);
    BOOL CaptureStrips(CDC* pDC);

    int m_nFirstPercent;
    int m_nLastPercent;
    CBitmap m_rightStrip;
    CBitmap m_bottomStrip;
    BYTE* m_pPixels;
    CRect m_rect;
    int m_nSize;
    BOOL m_bKeepStrips;
};
