// One colour of a colour picker: a rectangle (the 48-colour palette) or a
// hexagon centred on a point (the honeycomb). The current colour is shown by
// the focus frame only.
#pragma once

#include "engine/ui/FOPickerCell.h"
#include "framework/String.h"

class CFOColorCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOColorCellObj)
public:
    CFOColorCellObj();

    // Inside the hexagon (alternate fill) or the rectangle.
    BOOL HitTest(int x, int y) const override;
    // Also selects the null pen for a hexagon.
    void PrepareDC(CDC* pDC) override;
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC) { Draw(pDC, FALSE); }
    void DrawFocus(CDC* pDC) override;
    // The hexagon of the given width centred on (x, y), a vertex at the top
    // and at the bottom; it makes the cell a hexagon.
    virtual void SetHexagon(int x, int y, int size);

    void SetColor(const COLORREF& cr);
    COLORREF GetColor() const { return m_crColor; }
    // The rectangle, or the bounding box of the hexagon.
    RECT* GetBoundsRect(RECT* pRect) const;
    CRect GetBoundsRect() const override;
    static int RoundHalfAway(float f);

    POINT m_ptHexagon[6];
    BOOL m_bHexagon;
};

// The custom button of the colour pickers, filled with crFill: the caption
// alone when a cell holds the current colour, else the caption beside a
// swatch of crCurrent cut off the button's right end (rcCustom, reset from
// rcHome, then loses the swatch so a click there is no click on the button).
void FODrawColorCustomButton(CDC* pDC, const CRect& rcHome, CRect& rcCustom, const CString& strCaption, COLORREF crFill,
                             BOOL bCurrent, COLORREF crCurrent);
