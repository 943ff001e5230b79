/*
 * Shows a save dialog whose file name follows the chosen type. The constructor parses the entries
 * into the filter, the start name and the start type; DoModal passes these to the system with
 * HookProc and this object's address. On a type change HookProc reads the typed name, lets
 * OnTypeChange swap its extension and writes it back. The filter and name buffers are members
 * because the system uses them while the dialog runs.
 */
#include "engine/ui/FOFileExportDialog.h"

#include <commdlg.h>

namespace {
// The system dialog's file-name edit and type list.
const int kFileNameEdit = 1152;
const int kFileNameCombo = 1148;
// Long enough for any path the system accepts.
const size_t kPathChars = 32768;

// "Text (*.txt)" gives "*.txt"; an entry without a pair of parentheses gives an empty string.
CString PatternOf(const CString& strEntry)
{
    const int nOpen = strEntry.Find(L'(');
    const int nClose = nOpen >= 0 ? strEntry.Find(L')', nOpen) : -1;
    if (nOpen < 0 || nClose < 0)
        return CString();
    return strEntry.Mid(nOpen + 1, nClose - nOpen - 1);
}
} // namespace

CFOFileExportDialog::CFOFileExportDialog(LPCTSTR lpszTitle, LPCTSTR lpszEntries, LPCTSTR lpszFileName,
                                         CWnd* pParent)
    : m_strTitle(lpszTitle ? lpszTitle : L""), m_nType(1), m_pParent(pParent)
{
    // Entries at "|"; quotes group text; empty parts are skipped.
    CString strList(lpszEntries ? lpszEntries : L"");
    CString strCurrent;
    bool bQuoted = false;
    auto flush = [&] {
        // Entries beyond kMaxEntries are dropped without notice.
        if (!strCurrent.IsEmpty() && m_entries.size() < kMaxEntries)
            m_entries.push_back(strCurrent);
        strCurrent.Empty();
    };
    for (int i = 0; i < strList.GetLength(); ++i) {
        const wchar_t c = strList[i];
        if (c == L'"')
            bQuoted = !bQuoted;
        else if (c == L'|' && !bQuoted)
            flush();
        else
            strCurrent += c;
    }
    flush();

    // Each entry adds its whole text and then its pattern, each ended by a null; one more null
    // closes the list.
    for (const CString& strEntry : m_entries) {
        const CString strPattern = PatternOf(strEntry);
        for (int i = 0; i < strEntry.GetLength(); ++i)
            m_filter.push_back(strEntry[i]);
        m_filter.push_back(L'\0');
        for (int i = 0; i < strPattern.GetLength(); ++i)
            m_filter.push_back(strPattern[i]);
        m_filter.push_back(L'\0');
    }
    m_filter.push_back(L'\0');

    CString strName(lpszFileName ? lpszFileName : L"");
    if (strName.IsEmpty() && !m_entries.empty())
        strName = L"*" + EntryExtension(m_entries.front());
    // The system writes the chosen path into this buffer, so it is far larger than the name; the
    // zero fill also terminates the name.
    m_fileName.assign(std::max(kPathChars, static_cast<size_t>(strName.GetLength()) + 1), L'\0');
    for (int i = 0; i < strName.GetLength(); ++i)
        m_fileName[static_cast<size_t>(i)] = strName[i];

    // The extension runs from the first dot and must match exactly. "plan.txt" with "*.txt" as the
    // second entry selects type 2; without a match type 1 stays.
    const int nDot = strName.Find(L'.');
    if (nDot >= 0) {
        const CString strExt = strName.Mid(nDot);
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (EntryExtension(m_entries[i]) == strExt) {
                m_nType = static_cast<int>(i) + 1;
                break;
            }
    }
}

CFOFileExportDialog::~CFOFileExportDialog() = default;

CString CFOFileExportDialog::EntryExtension(const CString& strEntry)
{
    const CString strPattern = PatternOf(strEntry);
    const int nStar = strPattern.Find(L'*');
    // Takes what follows the star, so "*.txt" gives ".txt"; a pattern without a star is returned
    // whole.
    return nStar >= 0 ? strPattern.Mid(nStar + 1) : strPattern;
}

// Everything from the first dot on is replaced: "plan.txt" with ".csv" becomes "plan.csv", and an
// empty name becomes "*.csv".
CString CFOFileExportDialog::RenameForExtension(const CString& strName, const CString& strExtension)
{
    if (strName.IsEmpty())
        return L"*" + strExtension;
    const int nDot = strName.Find(L'.');
    if (nDot >= 0)
        return strName.Left(nDot) + strExtension;
    return strName + strExtension;
}

void CFOFileExportDialog::OnTypeChange(int nType, CString& strName)
{
    // Types count from 1 like the system's filter index, hence the - 1 below; an index outside the
    // list changes neither name nor type.
    if (nType < 1 || nType > GetEntryCount())
        return;
    strName = RenameForExtension(strName, EntryExtension(m_entries[static_cast<size_t>(nType - 1)]));
    m_nType = nType;
}

UINT_PTR CALLBACK CFOFileExportDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The hook is static, so the object's address arrives in lCustData and is kept in the
        // window's user data for later messages.
        const OPENFILENAMEW* pOfn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, static_cast<LONG_PTR>(pOfn->lCustData));
        return 0;
    }
    if (message != WM_NOTIFY)
        return 0;
    const OFNOTIFYW* pNotify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (pNotify->hdr.code != CDN_TYPECHANGE)
        return 0;
    CFOFileExportDialog* pThis = reinterpret_cast<CFOFileExportDialog*>(::GetWindowLongPtrW(hDlg, GWLP_USERDATA));
    // hDlg is only a child of the real dialog; the parent holds the controls and answers the CDM_
    // messages.
    HWND hParent = ::GetParent(hDlg);
    if (pThis == nullptr || hParent == nullptr)
        return 0;
    // Starts zeroed, so if no text is delivered the name counts as empty and turns into a star
    // pattern.
    std::vector<wchar_t> typed(kPathChars, L'\0');
    ::SendMessageW(hParent, CDM_GETSPEC, static_cast<WPARAM>(typed.size()), reinterpret_cast<LPARAM>(typed.data()));
    CString strName(typed.data());
    pThis->OnTypeChange(static_cast<int>(pNotify->lpOFN->nFilterIndex), strName);
    // Prefers the edit when the dialog has one, and otherwise writes to the other control id.
    const int nControl = ::GetDlgItem(hParent, kFileNameEdit) != nullptr ? kFileNameEdit : kFileNameCombo;
    ::SendMessageW(hParent, CDM_SETCONTROLTEXT, nControl, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strName)));
    return 0;
}

INT_PTR CFOFileExportDialog::DoModal()
{
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = m_filter.data();
    ofn.nFilterIndex = static_cast<DWORD>(m_nType);
    ofn.lpstrFile = m_fileName.data();
    ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    ofn.lpstrTitle = m_strTitle.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strTitle);
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLEHOOK;
    ofn.lpfnHook = &CFOFileExportDialog::HookProc;
    ofn.lCustData = reinterpret_cast<LPARAM>(this);
    // On cancel m_strPath keeps its earlier value, but m_nType may already have been changed by
    // OnTypeChange.
    if (!::GetSaveFileNameW(&ofn))
        return IDCANCEL;
    m_strPath = m_fileName.data();
    m_nType = static_cast<int>(ofn.nFilterIndex);
    return IDOK;
}
