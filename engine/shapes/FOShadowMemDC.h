// An off-screen drawing context: drawing goes into a bitmap (compatible,
// monochrome or 32-bit with addressable pixels) and is copied back to the
// target when the object is flushed or destroyed. While the target prints,
// the object borrows the target's handles instead, so printing goes straight
// to the printer.
#pragma once

#include "framework/DC.h"

class CFOShadowMemDC : public CDC
{
    DECLARE_DYNAMIC(CFOShadowMemDC)
public:
    enum
    {
        Buffered = 0x01,      // draw into a memory context (not while printing)
        FillBackground = 0x02, // start filled with the target's background colour
        Monochrome = 0x04,     // 1 bit per pixel
        Pixels32 = 0x08,       // 32-bit DIB whose pixels GetPixels reaches
        DeviceUnits = 0x10,    // the rectangle is in device units already
        CopyTarget = 0x20,     // start with the target's pixels (before FillBackground)
    };

    CFOShadowMemDC();
    // A null target leaves the object empty; a null rectangle means the
    // target's clip box.
    CFOShadowMemDC(CDC* pTarget, const RECT* pRect, int nFlags);
    ~CFOShadowMemDC() override;

    BOOL Prepare(CDC* pTarget, const RECT* pRect, int nFlags);
    // Copies the buffer back (when asked and buffered) and lets go of the
    // target; the object is empty afterwards.
    void Flush(BOOL bCopyBack);

    BOOL IsBuffered() const { return m_bBuffered; }
    CDC* GetTarget() const { return m_pTarget; }
    const CRect& GetRect() const { return m_rect; }
    // First byte of the 32-bit pixels (bottom-up rows), or null.
    BYTE* GetPixels() const { return m_pPixels; }
    CBitmap& GetBitmap() { return m_bitmap; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap;
    CDC* m_pTarget;
    CRect m_rect;
    BOOL m_bBuffered;
    BYTE* m_pPixels;
};
