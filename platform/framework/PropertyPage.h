// CPropertyPage: one page of a property sheet, a child dialog made from its
// template (which must have the WS_CHILD style) when the sheet first shows
// it. The sheet asks the page before it leaves it (OnKillActive, which
// validates the page's data) and tells it when it becomes the shown page.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption 0: the tab shows the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The page is about to be shown; FALSE keeps it from being shown. The
    // first activation only shows the controls OnInitDialog filled, later
    // ones fill them again from the members.
    virtual BOOL OnSetActive();
    // The page is about to be left: its data are read and validated;
    // FALSE (the user was told) keeps the page.
    virtual BOOL OnKillActive();

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The tab text: the caption string, else the template's caption.
    CString GetCaption() const;
    CPropertySheet* GetSheet() const { return m_pSheet; }

protected:
    // A page never ends itself: the sheet's owner decides.
    void OnOK() override;
    void OnCancel() override;

private:
    friend class CPropertySheet;
    UINT m_nIDTemplate;
    CString m_strCaption;
    BOOL m_bFirstSetActive;
    CPropertySheet* m_pSheet; // set when added
};

// The caption of a dialog template in the resources (plain or extended
// form); empty when there is no such template.
CString AFXAPI AfxGetDialogTemplateCaption(UINT nIDTemplate);
