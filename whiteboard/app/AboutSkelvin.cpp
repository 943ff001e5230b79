/*
 * Fills in the about box: two links, a version line in bold and a notice. Opening the dialog runs
 * the whole setup in OnInitDialog, which passes both links through one helper that sets their
 * target, tool tip and width. The tool tip window is shared by the links and works only while
 * PreTranslateMessage forwards mouse messages to it.
 */
#include "whiteboard/app/AboutSkelvin.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/UpdateCheck.h"
#include "whiteboard/app/WorkMonitor.h"

#include "foundation/FSysVantor.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/StringCollections.h"
#include "whiteboard/res/SmallDialogsRes.h"

namespace {
// The product's settings shown in the box.
const wchar_t kEditionName[] = L"Quorvin Pro";
const wchar_t kNoticeLine[] = L"Copyright (C) Quorvin. All rights reserved.";
} // namespace

CAboutSkelvin::CAboutSkelvin(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent)
{
}

CString CAboutSkelvin::VersionLine(const CString& productVersion)
{
    // A version resource with fewer than three numbers shows zeros for the
    // missing ones instead of reading past the list.
    CString line;
    line.Format(L"%s %s", kEditionName, (LPCWSTR)VersionTextOf(productVersion));
    return line;
}

void CAboutSkelvin::SetLink(CHLinkCtrl& link, int id, const CString& target)
{
    // A link already attached is not subclassed again, and an id without a control ends the call
    // before anything uses the missing window.
    if (!link.m_hWnd && !link.SubclassDlgItem(id, this))
        return;
    link.SetLinkUrl(target);
    link.SetLinkText(target);
    // The first link creates the tool tip window and later ones only add themselves to it.
    if (m_toolTip.m_hWnd || m_toolTip.Create(this, TTS_ALWAYSTIP))
        m_toolTip.AddTool(&link, target);
    CRect rect;
    link.GetWindowRect(&rect);
    ScreenToClient(&rect);
    HDC dc = ::GetDC(link.m_hWnd);
    // A fresh device context holds the system font, so the link's own font is selected to measure
    // the width its text really takes.
    HGDIOBJ old = ::SelectObject(dc, (HFONT)link.SendMessage(WM_GETFONT));
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, target, target.GetLength(), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(link.m_hWnd, dc);
    // Only the width changes, so the clickable area ends where the text does: a 300 pixel control
    // with 120 pixels of text becomes 120 wide.
    link.SetWindowPos(nullptr, rect.left, rect.top, extent.cx, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CAboutSkelvin::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CAboutSkelvin::OnInitDialog()
{
    CDialog::OnInitDialog();
    Guarded(L"CAboutSkelvin", L"OnInitDialog", [&] {
        LangLocalizeDialog(m_hWnd, IDD_ABOUTBOX);
        CenterOnWorkMonitor(m_hWnd);
        SetLink(m_btnWeb, IDC_ABOUT_WEB, CCoreVantor::GetInstance().m_strWebPage);
        CString mail;
        mail.LoadString(IDS_ABOUT_MAIL);
        SetLink(m_btnMail, IDC_ABOUT_MAIL, mail);

        CFSysVantor sys;
        CString productName, internalName, productVersion;
        sys.GetModuleVersionInfo(nullptr, ::GetModuleHandleW(nullptr), productName, internalName, productVersion);
        SetDlgItemText(IDC_ABOUT_VERSION, VersionLine(productVersion));
        SetDlgItemText(IDC_ABOUT_NOTICE, kNoticeLine);

        if (CWnd* label = GetDlgItem(IDC_ABOUT_VERSION)) {
            LOGFONT lf = {};
            // WM_GETFONT returns null for a control that uses the system font, hence the stock
            // font as a base for the bold one.
            HFONT font = (HFONT)label->SendMessage(WM_GETFONT);
            ::GetObjectW(font ? font : ::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
            lf.lfWeight = FW_BOLD;
            // The label does not take ownership of the font, so it is kept in a member that
            // outlives this function.
            if (m_fontBold.CreateFontIndirect(&lf))
                label->SetFont(&m_fontBold);
        }
    });
    // TRUE lets Windows set the initial keyboard focus.
    return TRUE;
}
