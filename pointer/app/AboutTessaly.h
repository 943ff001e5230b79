// The pointer program's About box: its name and version, its legal notice
// and links to its web page and its support address.
#pragma once

#include "foundation/HLinkCtrl.h"
#include "foundation/SkinDialog.h"

class CAboutTessaly : public CSkinDialog
{
public:
    CAboutTessaly(CWnd* parent = nullptr);

    // "Morvane Pro V1.3.0" from a product version "1, 3, 0, 0"; empty when
    // the version has fewer than three pieces.
    static CString TitleFromVersion(const CString& productVersion);

    static const wchar_t kWebAddress[];
    static const wchar_t kLegalNotice[];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CHLinkCtrl m_linkMail;
    CHLinkCtrl m_linkWeb;
};
