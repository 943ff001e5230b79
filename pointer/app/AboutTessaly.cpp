/*
 * Fills the About box when it opens. DoDataExchange ties the two link members to their controls,
 * and OnInitDialog then gives them their addresses, reads the module's version information and
 * turns it into a heading through TitleFromVersion. A version that cannot be turned into a heading
 * leaves the header text as it was.
 */
#include "pointer/app/AboutTessaly.h"

#include "foundation/FSysVantor.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "framework/StringCollections.h"
#include "pointer/res/TessalyRes.h"

const wchar_t CAboutTessaly::kWebAddress[] = L"http://www.morvane.example/";
const wchar_t CAboutTessaly::kLegalNotice[] = L"Copyright (C) Morvane. All rights reserved.";

CAboutTessaly::CAboutTessaly(CWnd* parent) : CSkinDialog(IDD_ABOUT_TESSALY, parent) {}

void CAboutTessaly::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_MAIL, m_linkMail);
    DDX_Control(pDX, IDC_ABOUT_WEB, m_linkWeb);
}

// Only the first three pieces are used: "2, 5, 1, 7" splits into four and yields a heading ending
// in "V2.5.1".
CString CAboutTessaly::TitleFromVersion(const CString& productVersion)
{
    CStringList pieces;
    CFSysVantor system;
    system.SplitString(productVersion, L", ", pieces);
    if (pieces.GetCount() < 3)
        return CString();
    POSITION pos = pieces.GetHeadPosition();
    const CString major = pieces.GetNext(pos);
    const CString minor = pieces.GetNext(pos);
    const CString build = pieces.GetNext(pos);
    CString version, title;
    version.Format(L"%s.%s.%s", (LPCWSTR)major, (LPCWSTR)minor, (LPCWSTR)build);
    title.Format(L"%s V%s", L"Morvane Pro", (LPCWSTR)version);
    return title;
}

BOOL CAboutTessaly::OnInitDialog()
{
    // The base call comes first because, as in MFC, it runs the data exchange that binds the link
    // members used below.
    CSkinDialog::OnInitDialog();
    Guarded(L"CAboutTessaly", L"OnInitDialog", [&] {
        // Localizing comes before the texts set below, so it cannot overwrite them.
        LangLocalizeDialog(m_hWnd, IDD_ABOUT_TESSALY);
        m_linkWeb.SetLinkUrl(kWebAddress);
        m_linkWeb.SetLinkText(kWebAddress);
        const CString mail = LangLoadString(IDS_SUPPORT_MAIL);
        m_linkMail.SetLinkUrl(mail);
        m_linkMail.SetLinkText(mail);
        if (CWnd* title = GetDlgItem(IDC_HEADER_TITLE))
            title->SetFont(&m_fontTitle);
        CString productName, internalName, productVersion;
        CFSysVantor system;
        system.GetModuleVersionInfo(nullptr, nullptr, productName, internalName, productVersion);
        const CString text = TitleFromVersion(productVersion);
        // An empty title means too few version pieces; the header then keeps its present text.
        if (!text.IsEmpty())
            SetDlgItemText(IDC_HEADER_TITLE, text);
        SetDlgItemText(IDC_ABOUT_LEGAL, kLegalNotice);
    });
    return TRUE;
}
