// One choice of a picker: its rectangle, its value and how it draws itself.
// Draw begins with PrepareDC and ends with EndDraw, so a cell leaves the DC
// as it found it.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CDC;

class CFOPickerCell : public CObject
{
    DECLARE_DYNAMIC(CFOPickerCell)
public:
    CFOPickerCell();
    ~CFOPickerCell() override;

    // Left and top inclusive, right and bottom exclusive.
    virtual BOOL HitTest(int x, int y) const;
    // Saves the DC, makes text transparent and selects the cell's brush
    // (if it has one).
    virtual void PrepareDC(CDC* pDC);
    virtual void Draw(CDC* pDC, BOOL bSelected) = 0;
    // The focus frame of the picker convention on the rectangle.
    virtual void DrawFocus(CDC* pDC);
    virtual void EndDraw(CDC* pDC);

    void SetValue(const int& nValue) { m_nValue = nValue; }
    // The rectangle that drawing the cell touches.
    virtual CRect GetBoundsRect() const { return m_rect; }

    CRect m_rect;
    COLORREF m_crColor;
    int m_nValue;
    int m_nInset;

protected:
    // Cells that paint pictures have no brush: PrepareDC selects none.
    BOOL m_bSelectsBrush;

    // The cell's brush, made on first use; a setter that changes what it
    // paints drops it.
    virtual void MakeBrush(CBrush& brush);
    CBrush* GetBrush();
    void DropBrush();

private:
    CBrush* m_pBrush;

    CFOPickerCell(const CFOPickerCell&) = delete;
    CFOPickerCell& operator=(const CFOPickerCell&) = delete;
};
