// The hyperlink (type 32): a text shape that reads as a web link, blue,
// centred, 12-point text on no fill, with a raised edge in the 3-D style.
// It presses like the push button: pushed-in frame while held, and its
// click action (set like any shape's) runs on a release over it.
#pragma once

#include "engine/controls/FOPressableShape.h"
#include "engine/shapes/FOStaticShape.h"

class CFOHyLinkShape : public CFOPressableShape<CFOStaticShape>
{
    DECLARE_SERIAL(CFOHyLinkShape)
public:
    CFOHyLinkShape();
    // Every stored field of the text shape travels with the copy; it is
    // never pressed, and keeps the source's owner window.
    CFOHyLinkShape(const CFOHyLinkShape& source);
    ~CFOHyLinkShape() override;

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    CFODrawShape* Copy() const override;

    // The text shape's body, then the raised edge.
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;

    virtual void DrawPressedFrame(CDC* pDC, const CRect& rc);
    // Nothing in the flat style; else the raised button edge.
    virtual void DrawRaisedFrame(CDC* pDC, const CRect& rc);
};
