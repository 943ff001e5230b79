/*
 * Fills a skinned dialog from fields its owner has set and ends it with a result code.
 * OnInitDialog builds the texts, then either shows the notice alone or sets up the two links
 * through ShowWebLink. The links' click callback gets no dialog passed to it, so s_pCurrent, set
 * in OnInitDialog and cleared in OnDestroy, tells it which one to end. Skipping and closing both
 * end with IDOK and differ only in m_bSkip; IDYES means that a link was followed.
 */
#include "foundation/DlgUpgrade.h"

#include "foundation/Guarded.h"
#include "foundation/InetAddress.h"
#include "foundation/ShellOpen.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

namespace {

const COLORREF kTitleColor = RGB(255, 51, 0);
const COLORREF kLinkColor = RGB(0, 0, 255);

} // namespace

CDlgUpgrade* CDlgUpgrade::s_pCurrent = nullptr;

BEGIN_MESSAGE_MAP(CDlgUpgrade, CSkinDialog)
    ON_BN_CLICKED(IDC_UPGRADE_SKIP, OnSkipVersion)
    ON_BN_CLICKED(IDC_UPGRADE_NOW, OnUpdateNow)
    ON_BN_CLICKED(IDC_UPGRADE_CLOSE, OnCloseButton)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgUpgrade::CDlgUpgrade(CWnd* parent)
    : CSkinDialog(IDD_UPGRADE, parent),
      m_hBitmap(nullptr),
      m_hIcon(nullptr),
      m_bNoticeMode(FALSE),
      m_bCloseOnLink(FALSE),
      m_bSkip(FALSE)
{
}

CDlgUpgrade::~CDlgUpgrade()
{
    // Clears only its own entry, so a different dialog registered since then keeps its place.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

void CDlgUpgrade::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UPGRADE_LINK, m_linkUpgrade);
    DDX_Control(pDX, IDC_UPGRADE_HISTORY, m_linkHistory);
}

BOOL CDlgUpgrade::OnInitDialog()
{
    return Guarded(L"CDlgUpgrade", L"OnInitDialog", TRUE, [&] {
        CSkinDialog::OnInitDialog();
        // Comes before the texts are read back below, because the caption and the description are
        // built from what the controls then show.
        LangLocalizeDialog(m_hWnd, (UINT)IDD_UPGRADE);
        s_pCurrent = this;

        SetControlSkin(IDC_UPGRADE_STATUS, kSkinNoColor, &m_fontTitle, kTitleColor);
        SetControlSkin(IDC_UPGRADE_HEADLINE, kSkinNoColor, &m_fontText, m_bNoticeMode ? kLinkColor : kTitleColor);

        // A picture static shows only the kind of image its style names.
        if (CWnd* picture = GetDlgItem(IDC_UPGRADE_PICTURE)) {
            // This class destroys neither handle; the owner keeps the image alive while the dialog
            // is open.
            if (m_hBitmap) {
                picture->ModifyStyle(SS_TYPEMASK, SS_BITMAP);
                picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)m_hBitmap);
            } else if (m_hIcon) {
                picture->ModifyStyle(SS_TYPEMASK, SS_ICON);
                picture->SendMessage(STM_SETICON, (WPARAM)m_hIcon);
            }
        }

        CString status;
        GetDlgItemText(IDC_UPGRADE_STATUS, status);
        CString caption;
        // Product "Editor" and status "New Version Available!" give "Editor New Version
        // Available!", used for both the status line and the window title.
        caption.Format(L"%s %s", m_strProductName.GetString(), status.GetString());
        SetDlgItemText(IDC_UPGRADE_STATUS, caption);
        SetWindowText(caption);

        // Notice mode returns early, so the fee text and both link addresses go unused.
        if (m_bNoticeMode) {
            const int hidden[] = {IDC_UPGRADE_LINK, IDC_UPGRADE_HISTORY, IDC_UPGRADE_SKIP, IDC_UPGRADE_NOW,
                                  IDC_UPGRADE_DESCRIPTION};
            for (int id : hidden) {
                if (CWnd* control = GetDlgItem(id))
                    control->ShowWindow(SW_HIDE);
            }
            SetDlgItemText(IDC_UPGRADE_HEADLINE, m_strNoticeText);
            return TRUE;
        }

        CString description;
        GetDlgItemText(IDC_UPGRADE_DESCRIPTION, description);
        CString withFee;
        withFee.Format(L"%s %s", description.GetString(), m_strFeeText.GetString());
        SetDlgItemText(IDC_UPGRADE_DESCRIPTION, withFee);

        ShowWebLink(m_linkUpgrade, m_strUpgradeLink);
        if (!m_strLinkText.IsEmpty())
            m_linkUpgrade.SetLinkText(m_strLinkText);
        ShowWebLink(m_linkHistory, m_strHistoryLink);
        return TRUE;
    });
}

// The addresses come from a downloaded file: only web pages are offered; a
// link to anything else would let that file start programs here.
void CDlgUpgrade::ShowWebLink(CHLinkCtrl& link, const CString& address)
{
    if (!IsWebAddress(address)) {
        // The address and the callback are cleared as well, so that the hidden link keeps nothing
        // to open.
        link.SetLinkUrl(L"");
        link.m_pfnClick = nullptr;
        link.ShowWindow(SW_HIDE);
        return;
    }
    link.SetLinkUrl(address);
    link.SetLinkColor(kLinkColor);
    // A static member, so its address fits a plain function pointer.
    link.m_pfnClick = &CDlgUpgrade::OnLinkClicked;
}

void CDlgUpgrade::OnLinkClicked()
{
    // Without m_bCloseOnLink the dialog stays open after a click, and the other link can still be
    // followed.
    if (s_pCurrent && s_pCurrent->m_bCloseOnLink)
        s_pCurrent->EndDialog(IDYES);
}

void CDlgUpgrade::OnSkipVersion()
{
    m_bSkip = TRUE;
    EndDialog(IDOK);
}

void CDlgUpgrade::OnUpdateNow()
{
    Guarded(L"CDlgUpgrade", L"OnUpdateNow", [&] {
        // Tested again here because ShowWebLink hides only the link for a refused address, while
        // this button stays visible.
        if (!IsWebAddress(m_strUpgradeLink))
            return;
        ShellOpen(m_hWnd, m_strUpgradeLink, ShellOpenExecute);
        if (m_bCloseOnLink)
            EndDialog(IDYES);
    });
}

void CDlgUpgrade::OnCloseButton()
{
    EndDialog(IDOK);
}

void CDlgUpgrade::OnDestroy()
{
    // The object outlives its window, since the owner reads m_bSkip afterwards; waiting for the
    // destructor would leave callbacks pointing at a closed dialog.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    CSkinDialog::OnDestroy();
}
