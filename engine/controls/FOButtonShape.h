// The push button (type 5): a face in the fill colour with a black frame and
// its caption placed by the alignment properties, raised in the 3-D style.
// When the page is not being designed it shows a pushed-in frame while the
// left button or the space bar holds it down, and a left-button release
// over it runs the shape's click action.
#pragma once

#include "engine/controls/FOPressableShape.h"

class CFOButtonShape : public CFOPressableShape<CFODrawPortsShape>
{
    DECLARE_SERIAL(CFOButtonShape)
public:
    CFOButtonShape();
    // A copy is never pressed; it keeps the source's owner window.
    CFOButtonShape(const CFOButtonShape& source);
    ~CFOButtonShape() override;

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // Four corner points and a centre port; the areas are rebuilt last.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;

    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    // The family's sequence with the pressed frame over the body.
    void OnDraw(CDC* pDC) override;

    virtual void DrawPressedFrame(CDC* pDC, const CRect& rc);
    // Fill, black frame, caption and, in the 3-D style, the raised edge.
    virtual void DrawButtonFace(CDC* pDC, const CRect& rc);

    // The caption's text-drawing flags for horizontal alignment h (0 left,
    // 1 centre, 2 right, others left), vertical alignment v (1 centre,
    // 2 bottom) and multi-line; a wrapped caption always starts at the top.
    static UINT TextFormat(int h, int v, BOOL bMultiLine);
};
