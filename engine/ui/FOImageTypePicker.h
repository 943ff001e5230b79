// The texture picker of the fill dialogs' Texture pages: the 30 textures
// (fill types 62-91 less 62) tiled in their cells, 6 rows by 5 columns, in
// a child window of the page. Its host relays 1314 (chosen; lParam 10000
// for a double click) and 1315, and realizes a palette on palette displays.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOImageTypeCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOImageTypeCellObj)
public:
    CFOImageTypeCellObj(); // no brush
    // The texture tiled from the well's top-left corner, in a sunken well.
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC) { Draw(pDC, FALSE); }
    void DrawFocus(CDC* pDC) override;
};

class CFOImageTypeControl : public CFOGridPickerControlT<CFOImageTypeCellObj, 30>
{
    DECLARE_DYNAMIC(CFOImageTypeControl)
public:
    CFOImageTypeControl();
};

class CFOImageTypeWnd : public CFOPickerWndT<CFOImageTypeControl>
{
    DECLARE_DYNAMIC(CFOImageTypeWnd)
public:
    CFOImageTypeWnd();
    ~CFOImageTypeWnd() override;

    BOOL CreateChild(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID, int nValue,
                     BOOL bPopup);
    HPALETTE GetPalette() const { return m_hPalette; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RealizePalette();

    HPALETTE m_hPalette; // only on palette displays
};
