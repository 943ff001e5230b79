// The Table Setting dialog: which of a table's header column, header row
// and grid lines show. It edits its own copy of the three flags; the caller
// takes them over after OK.
#pragma once

#include "framework/Dialog.h"

class CFOTableMinPropDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOTableMinPropDlg)
public:
    explicit CFOTableMinPropDlg(CWnd* pParent = NULL);

    BOOL m_bColumnHeader;
    BOOL m_bRowHeader;
    BOOL m_bGridLine;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
