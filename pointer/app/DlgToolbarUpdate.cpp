// The live-zoom tool bar's update check: Check for Upgrade asks the maker's
// information file on the checker's worker thread; a found version is shown
// in the upgrade dialog, a notice in a balloon of the tool bar's
// notification icon, whose click opens the notice's web page.
#include "pointer/app/DlgToolbar.h"

#include "foundation/DlgUpgrade.h"
#include "foundation/FAppVantor.h"
#include "foundation/UiLanguage.h"
#include "foundation/UpdateChecker.h"
#include "foundation/UpdateVersion.h"
#include "foundation/WebLink.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/res/SettingsRes.h"

#include <shellapi.h>

namespace {

// The information file's section for this program, the product the dialog
// names and the balloon's title.
const wchar_t kEdition[] = L"Morvane Pro";
const wchar_t kUserKey[] = L"Software\\Tessaly";
const wchar_t kMachineKey[] = L"SOFTWARE\\Tessaly";
const UINT kBalloonTimeoutMs = 30000;
// The timer of an automatic check; this program never starts one, and a
// check the user asks for stops it.
const UINT_PTR kAutoCheckTimer = 2;

// The information file's address: the machine's setting "UpdateAddress"
// when it is a web address, else the build's own.
CString UpdateAddress()
{
    CString address;
    address.LoadString(IDS_LZ_UPDATE_ADDRESS);
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMachineKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return address;
    if (!ReadWebAddressSetting(key, L"UpdateAddress", address) && g_pAppVantor)
        g_pAppVantor->Log(LogOtherError, L"The setting UpdateAddress is not a web address and was not used.",
                          L"CDlgToolbar", L"CheckForUpgrade");
    ::RegCloseKey(key);
    return address;
}

// The id of the last notice the user followed, empty when none.
CString StoredInfoID()
{
    wchar_t value[256] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, kUserKey, L"InfoID", RRF_RT_REG_SZ, nullptr, value, &size)
        != ERROR_SUCCESS)
        return CString();
    return CString(value);
}

void StoreInfoID(const CString& id)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, L"InfoID", 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCWSTR)id),
                     (DWORD)((id.GetLength() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

CString ProductPage()
{
    CString page;
    page.LoadString(IDS_LZ_PRODUCT_PAGE);
    return page;
}

} // namespace

void CDlgToolbar::CheckForUpgrade()
{
    if (!m_hWnd)
        return;
    KillTimer(kAutoCheckTimer);
    m_bManualCheck = TRUE;
    StartUpdateCheck(m_hWnd, kEdition, UpdateAddress());
}

void CDlgToolbar::OnUpdateVersion()
{
    const BOOL manual = m_bManualCheck;
    m_bManualCheck = FALSE;
    const CAutoUpdate& checker = TheUpdateChecker();
    const BOOL offer = ShouldOfferUpgrade(checker, manual, CCoreVantor::GetInstance().m_option.m_strSkippedVersion);
    // A check the user asked for always answers, also when nothing is newer.
    if (!offer && !manual)
        return;
    CDlgUpgrade dialog(this);
    dialog.m_strProductName = kEdition;
    dialog.m_hIcon = m_hIcon;
    dialog.m_bCloseOnLink = TRUE;
    if (offer) {
        // The file's own page only over HTTPS; never the file it names.
        dialog.m_strUpgradeLink = SecureDownloadPage(checker.m_strUpgradeLink, ProductPage());
        dialog.m_strLinkText = LangGetText(L"1029", L"Download the new version.");
        dialog.m_strHistoryLink = checker.m_strHistoryLink;
        dialog.m_strFeeText = checker.m_strUpgradeFee;
    } else {
        dialog.m_bNoticeMode = TRUE;
        dialog.m_strNoticeText = LangGetText(L"1031", L"The current version is up to date.");
    }
    const CString found = checker.m_strLatestVersion;
    dialog.DoModal();
    if (dialog.m_bSkip)
        CCoreVantor::GetInstance().m_option.m_strSkippedVersion = found;
}

void CDlgToolbar::OnUpdateNotice()
{
    const CAutoUpdate& checker = TheUpdateChecker();
    if (checker.m_strInfoID == StoredInfoID())
        return;
    // Kept apart from the checker, which a later check refills.
    m_strNoticeLink = checker.m_strNewVerFile;
    m_strNoticeID = checker.m_strInfoID;
    m_nBalloonKind = 3;
    ShowNoticeBalloon(checker.m_strNewInfo);
}

void CDlgToolbar::ShowNoticeBalloon(const CString& text)
{
    NOTIFYICONDATAW icon = {};
    icon.cbSize = sizeof(icon);
    icon.hWnd = m_hWnd;
    icon.uID = ID_LZ_TASKBAR_ICON;
    // The balloon needs the icon; it stays until the tool bar closes.
    if (!m_bTrayIcon) {
        icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
        icon.uCallbackMessage = WM_LZ_TASKBAR_NOTIFY;
        icon.hIcon = m_hIcon;
        lstrcpynW(icon.szTip, kEdition, ARRAYSIZE(icon.szTip));
        m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &icon);
    }
    icon.uFlags = NIF_INFO;
    icon.uTimeout = kBalloonTimeoutMs;
    icon.dwInfoFlags = NIIF_INFO;
    lstrcpynW(icon.szInfoTitle, kEdition, ARRAYSIZE(icon.szInfoTitle));
    lstrcpynW(icon.szInfo, text, ARRAYSIZE(icon.szInfo));
    ::Shell_NotifyIconW(NIM_MODIFY, &icon);
}

void CDlgToolbar::OnBalloonClick()
{
    if (m_nBalloonKind != 2 && m_nBalloonKind != 3)
        return;
    // The link comes from the downloaded file: only a web page is opened,
    // anything else falls back to the product page.
    if (!OpenWebLink(m_hWnd, m_strNoticeLink))
        OpenWebPage(IDS_LZ_PRODUCT_PAGE);
    if (!m_strNoticeID.IsEmpty())
        StoreInfoID(m_strNoticeID);
}
