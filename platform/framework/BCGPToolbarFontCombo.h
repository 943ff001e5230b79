// A tool-bar combo box of the system's font names, each name drawn in its
// own face so that the presenter sees the font before choosing it.
#pragma once

#include "framework/BCGPToolbarComboBoxButton.h"

class CBCGPToolbarFontCombo : public CBCGPToolbarComboBoxButton
{
    DECLARE_DYNAMIC(CBCGPToolbarFontCombo)
public:
    // nFontType: the kinds listed (TRUETYPE_FONTTYPE, DEVICE_FONTTYPE,
    // RASTER_FONTTYPE bits); nCharSet: the character set they must have.
    // dwStyle should hold CBS_OWNERDRAWFIXED | CBS_HASSTRINGS.
    CBCGPToolbarFontCombo(UINT nID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle, int iWidth);

    // The height of every item (the program gives its text height); at
    // least 16 and at least the images' height.
    static int m_nFontHeight;
    static int GetItemHeight();

    BOOL OnMeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    BOOL OnDrawItem(const DRAWITEMSTRUCT* pDraw) override;

protected:
    void OnComboCreated() override;

    int m_nFontType;
    BYTE m_nCharSet;
};
