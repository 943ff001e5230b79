// The bullet picker of the bullets dialog: the eight bullet types of the
// text shapes as pictures of three text lines (bitmap 28071), 2 rows by 4
// columns, in a child window of the dialog. The mouse only moves the
// highlight until the button is released; a double click is reported with
// lParam 10000 and an arrow key reports the bullet it moves to. Its host
// relays 1294 (chosen) and 1295 to the dialog.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

class CImageList;

class CFOBulletTypeCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOBulletTypeCellObj)
public:
    CFOBulletTypeCellObj(); // no brush
    void Draw(CDC* pDC, BOOL bSelected) override;
    // The picture centred on a white well.
    virtual void Draw(CDC* pDC, CImageList* pImages);
    void DrawFocus(CDC* pDC) override;
};

class CFOBulletTypeControl : public CFOGridPickerControlT<CFOBulletTypeCellObj, 8>
{
    DECLARE_DYNAMIC(CFOBulletTypeControl)
public:
    CFOBulletTypeControl();
    ~CFOBulletTypeControl() override;

    // Loads the pictures afresh, then lays out as every grid picker.
    void UpdateLayout() override;
    CImageList* GetImageList() const { return m_pImages; }

protected:
    void OnCellTracked(CFOPickerCell* pCell) override;
    void DrawCell(CDC* pDC, int nIndex, BOOL bSelected) override;

    CImageList* m_pImages; // owned; null until the first layout
};

class CFOBulletTypeWnd : public CFOPickerWndT<CFOBulletTypeControl>
{
    DECLARE_DYNAMIC(CFOBulletTypeWnd)
public:
    CFOBulletTypeWnd();
};
