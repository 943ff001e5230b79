// The Line dialog: a shape's line colour, width and type and, for line-like
// shapes, the arrow heads at both ends with their widths and lengths. The
// caller sets each value and its initial copy (and whether arrows apply),
// runs the dialog and, after OK, writes back only when m_bChanged is set.
#pragma once

#include "engine/ui/FODropArrowTypeButton.h"
#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FODropLineButtons.h"
#include "framework/CommonControls.h"
#include "framework/Dialog.h"

class CFOPropLineDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOPropLineDlg)
public:
    explicit CFOPropLineDlg(CWnd* pParent = NULL);

    COLORREF m_crLine;
    int m_nLineWidth;   // 0: no line
    int m_nLineType;    // 0-4
    int m_nStartArrow;  // line-end index 0-39
    int m_nEndArrow;
    int m_nStartWidth;  // 1-100
    int m_nEndWidth;
    int m_nStartLength; // 1-100
    int m_nEndLength;
    COLORREF m_crInitLine;
    int m_nInitLineWidth;
    int m_nInitLineType;
    int m_nInitStartArrow;
    int m_nInitEndArrow;
    int m_nInitStartWidth;
    int m_nInitEndWidth;
    int m_nInitStartLength;
    int m_nInitEndLength;
    BOOL m_bArrows; // links and lines: the arrow controls are enabled
    BOOL m_bChanged;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    CFODropColorButton m_btnColor;
    CFODropLineWidthButton m_btnWidth;
    CFODropLineTypeButton m_btnType;
    CFODropArrowTypeButton m_btnStart;
    CFODropArrowTypeButton m_btnEnd;
    CSpinButtonCtrl m_spins[4];

    DECLARE_MESSAGE_MAP()
};
