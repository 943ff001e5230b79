// Pictures of a list box (type 9: a white field with a vertical scroll bar
// at the right and the caption centred in the rest) and of a drop-down
// combo box (type 8: a white field with its drop-down button at the top
// right). Neither has items or scrolls.
#pragma once

#include "engine/controls/FOStaticControlShapes.h"

class CFOListBoxShape : public CFOStaticControlBase<CFOListBoxShape>
{
    DECLARE_SERIAL(CFOListBoxShape)
public:
    // No fill brush; the line flag stays on, so that the arrows are
    // outlined with the shape's pen.
    CFOListBoxShape();
    CFOListBoxShape(const CFOListBoxShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

protected:
    // Everything but the field's edge, which the two styles draw apart.
    void DrawScrollBarAndCaption(CDC* pDC, const CRect& rc);
};

class CFOComboBoxShape : public CFOStaticControlBase<CFOComboBoxShape>
{
    DECLARE_SERIAL(CFOComboBoxShape)
public:
    CFOComboBoxShape();
    CFOComboBoxShape(const CFOComboBoxShape& source) = default;
    // The button keeps its size whatever the shape's height; the caption is
    // not shown (the field pictures an empty selection).
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

protected:
    static void DrawArrow(CDC* pDC, const CRect& rc);
};
