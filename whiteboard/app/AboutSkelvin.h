// The About box: the edition and version read from the program's version
// resource, the notice line, and two links (the product's web address and
// the support mailbox).
#pragma once

#include "foundation/HLinkCtrl.h"
#include "framework/CommonControls.h"
#include "framework/Dialog.h"
#include "framework/GdiObjects.h"

class CAboutSkelvin : public CDialog
{
public:
    explicit CAboutSkelvin(CWnd* pParent = NULL);

    // "Quorvin Pro V2.3.1" for the product version "2, 3, 1, 0".
    static CString VersionLine(const CString& productVersion);

protected:
    BOOL OnInitDialog() override;
    // Lets the links' tool tips see the pointer.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CHLinkCtrl m_btnWeb;
    CHLinkCtrl m_btnMail;
    CFont m_fontBold;
    CToolTipCtrl m_toolTip;

private:
    // Points the link at target, shows target (also as its tool tip) and
    // fits the control to it.
    void SetLink(CHLinkCtrl& link, int id, const CString& target);
};
