// The font-name list of the text dialog: an owner-drawn, sorted drop-down
// list of the screen's font faces, each written in the dialog's font beside
// a mark telling TrueType faces from the others. The item data are the
// face's font-type bits.
#pragma once

#include "framework/StdControls.h"

#include <commctrl.h>

class CFOFontNameCombo : public CComboBox
{
    DECLARE_DYNAMIC(CFOFontNameCombo)
public:
    CFOFontNameCombo();
    ~CFOFontNameCombo() override;

    // Every face of the screen's fonts; the first is selected.
    void FillFonts();
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    int m_nItemFontHeight; // 16

protected:
    // The two marks, loaded with the faces; null when the program has no
    // such picture, and then the marks are drawn plain.
    HIMAGELIST m_hMarks;

    afx_msg void OnDropDown();
    DECLARE_MESSAGE_MAP()
};
