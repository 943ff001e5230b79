// The page's pixels without its top shape and without the selection marks,
// kept beside a view's back buffer over the area last rendered around that
// shape. Undoing the shape's insertion copies them back instead of drawing
// every shape of the area again, and redoing it draws the one shape over
// them: on a crowded page the strokes under a new stroke are drawn once, not
// at every undo and redo. The pixels hold only for the page, the mapping and
// the buffer they were rendered with; the view forgets them on anything else.
#pragma once

#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Geometry.h"

class CFODataModel;
class CFODrawShape;

class CFOSaveUnder
{
public:
    // Where two logical points land and how large the buffer is: equal
    // stamps put every logical point on the same pixel of the same buffer.
    struct Stamp
    {
        CPoint ptOrigin;
        CPoint ptFar;
        CSize sizeBuffer;
        bool operator==(const Stamp& other) const;
        static Stamp Of(const CDC* pDC, const CSize& sizeBuffer);
    };

    CFOSaveUnder() = default;
    ~CFOSaveUnder();
    CFOSaveUnder(const CFOSaveUnder&) = delete;
    CFOSaveUnder& operator=(const CFOSaveUnder&) = delete;

    // The off-screen DC holding a bitmap of the given size made like
    // pLike's; null when it cannot be made.
    CDC* GetDC(CDC* pLike, const CSize& size);
    // Forgets the pixels; the bitmap stays for the next shape.
    void Forget();
    // Forgets the pixels and frees the bitmap.
    void Release();

    // The shape left out of the kept pixels; null when nothing is kept.
    CFODrawShape* GetShape() const { return m_pShape; }
    BOOL HoldsFor(const CFODataModel* pModel, const Stamp& stamp) const;
    // The pixels without pShape were just rendered over rcDevice (the
    // shape is held until they are forgotten, so no later shape can take
    // its address).
    void Keep(CFODataModel* pModel, CFODrawShape* pShape, const Stamp& stamp, const CRect& rcDevice);
    // rcDevice was rendered again without the shape.
    void Refreshed(const CRect& rcDevice);
    BOOL Covers(const CRect& rcDevice) const;
    BOOL Meets(const CRect& rcDevice) const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CSize m_sizeBitmap = CSize(0, 0);
    CFODataModel* m_pModel = nullptr;
    CFODrawShape* m_pShape = nullptr;
    Stamp m_stamp = {};
    CRect m_rcKept = CRect(0, 0, 0, 0);
};
