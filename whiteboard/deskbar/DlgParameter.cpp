/*
 * Edits the gallery folder as a copy of the stored option: the constructor reads it, the edit box
 * or Browse changes the copy, and WriteOptions stores it back.
 */
#include "whiteboard/deskbar/DlgParameter.h"

#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "framework/WinApp.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/res/ParameterPageRes.h"

#include <shlobj.h>

IMPLEMENT_DYNAMIC(CDlgParameter, CPreferencePage)

BEGIN_MESSAGE_MAP(CDlgParameter, CPreferencePage)
    ON_BN_CLICKED(IDC_PARAM_BROWSE, &CDlgParameter::OnBrowse)
END_MESSAGE_MAP()

CDlgParameter::CDlgParameter() : CPreferencePage(IDD_PARAMETER), m_bModified(FALSE)
{
    m_strGallery = CCoreVantor::GetInstance().m_option.m_strGallery;
}

void CDlgParameter::DoDataExchange(CDataExchange* pDX)
{
    // Skips the direct base and calls CDialog's exchange.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PARAM_GALLERY, m_strGallery);
}

void CDlgParameter::WriteOptions(CSkelvinOption& option)
{
    option.m_strGallery = m_strGallery;
    m_bModified = FALSE;
}

void CDlgParameter::OnBrowse()
{
    CString folder;
    // A cancelled or unusable choice leaves the text and the modified flag as they were.
    if (!ChooseFolder(folder))
        return;
    CWaitCursor wait;
    m_strGallery = folder;
    SetDlgItemText(IDC_PARAM_GALLERY, m_strGallery);
    m_bModified = TRUE;
}

BOOL CDlgParameter::ChooseFolder(CString& folder)
{
    const CString title = LangGetText(L"159", L"Select Gallery Root Folder");
    BROWSEINFOW info = {};
    info.hwndOwner = m_hWnd;
    // The structure holds only a pointer, so title must live until the browser returns.
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&info);
    if (pidl == nullptr)
        return FALSE;
    wchar_t path[MAX_PATH] = {};
    // The item list belongs to the caller and is freed whether or not it has a file-system path.
    const BOOL found = ::SHGetPathFromIDListW(pidl, path);
    ::CoTaskMemFree(pidl);
    if (!found || path[0] == L'\0')
        return FALSE;
    folder = path;
    return TRUE;
}
