// The "Parameter" page of the preferences sheet: the root folder of the
// picture gallery, typed or chosen with the system folder browser, written
// to the options when the sheet's OK applies the pages.
#pragma once

#include "whiteboard/deskbar/PgeOptions.h"

class CDlgParameter : public CPreferencePage
{
    DECLARE_DYNAMIC(CDlgParameter)
public:
    CDlgParameter();

    CString m_strGallery;

    // A folder was chosen with Browse and not yet applied.
    BOOL IsModified() const { return m_bModified; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void WriteOptions(CSkelvinOption& option) override;
    afx_msg void OnBrowse();
    // The system folder browser, owned by the page; FALSE when cancelled.
    virtual BOOL ChooseFolder(CString& folder);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bModified;
};
