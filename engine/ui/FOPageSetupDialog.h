// The page setup dialog: the printer's paper, orientation and margins, and
// the size of the drawing canvas, either a number of printer pages across
// and down or a width and height in millimetres, which the list of standard
// paper sizes can fill in. It always shows its template's texts.
#pragma once

#include "framework/Dialog.h"

#include <commdlg.h>

class CFODataModel;

class CFOPageSetupDialog : public CDialog
{
    DECLARE_DYNAMIC(CFOPageSetupDialog)
public:
    // dwFlags: the page-setup flags the caller passes on (margins).
    explicit CFOPageSetupDialog(DWORD dwFlags = PSD_MARGINS, CWnd* pParent = NULL);
    // Frees the copies of the printer blocks LoadFromModel took.
    ~CFOPageSetupDialog() override;

    // The page's printer settings, fit flag, page counts (at least 1) and
    // canvas size in millimetres; the printer blocks are copies the dialog
    // owns.
    void LoadFromModel(CFODataModel* pModel);
    // The page takes the printer settings, paper, orientation and fit flag,
    // then the page counts or the custom size, and becomes the program's
    // printer. The caller recomputes what shows the page.
    void ApplyToModel(CFODataModel* pModel) const;

    // The printer's page setup: the caller fills it (the blocks stay the
    // caller's), the dialog writes the margins back; the paper code and the
    // orientation the dialog chose are m_nPaperCode and m_nOrientation.
    PAGESETUPDLGW m_psd;
    int m_nPaperCode;   // DMPAPER_*, 0 when the printer names none
    int m_nOrientation; // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE

    float m_fWidth;  // canvas, millimetres
    float m_fHeight;
    int m_nAcross; // printer pages
    int m_nDown;
    BOOL m_bFitToPages;

    // Width and height of a paper-size entry (ids 100-109) in millimetres;
    // FALSE for any other id.
    static BOOL GetPaperSizeMM(int nId, float& fWidth, float& fHeight);
    // A printer paper (DMPAPER_*) in tenths of a millimetre, turned for
    // landscape; 0 x 0 for a paper the dialog does not offer.
    static CSize PaperTenthsMM(int nPaperCode, int nOrientation);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnFit();
    afx_msg void OnCustom();
    afx_msg void OnPaperSize();
    void EnableSizeControls();
    // Margins between the page-setup record's unit and millimetres.
    double ToMM(int nValue) const;
    int FromMM(double dMM) const;

    double m_dMargins[4]; // left, top, right, bottom in millimetres
    BOOL m_bOwnBlocks;

    DECLARE_MESSAGE_MAP()
};
