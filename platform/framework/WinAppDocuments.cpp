// The application's documents: its templates, the command line's file, the
// file commands and the recent files.
#include "framework/WinApp.h"

#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Wnd.h"

#include <commdlg.h>

#include <vector>

namespace {

const wchar_t kRecentSection[] = L"Recent File List";

// Splits on spaces and tabs outside double quotes and drops the quotes. The line "a b" /p gives
// two entries, a b and /p, and a bare pair of quotes gives an empty one. A null line gives an
// empty list.
std::vector<CString> SplitArguments(LPCWSTR line)
{
    std::vector<CString> args;
    if (line == nullptr)
        return args;
    const wchar_t* p = line;
    for (;;) {
        while (*p == L' ' || *p == L'\t')
            ++p;
        if (*p == 0)
            break;
        CString arg;
        bool quoted = false;
        // A quote only toggles the state, so it may open in the middle of a word, and an unclosed
        // one runs to the end of the line.
        for (; *p != 0 && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
            if (*p == L'"')
                quoted = !quoted;
            else
                arg += *p;
        }
        args.push_back(arg);
    }
    return args;
}

void RemoveRecentFile(std::vector<CString>& files, LPCWSTR path)
{
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it->CompareNoCase(path) == 0) {
            files.erase(it);
            return;
        }
}

// A null name writes the key's default value. The byte count includes the terminating null, so abc
// takes 8 bytes. If the key can't be opened, nothing is written and the caller isn't told.
void SetRegValue(HKEY root, const CString& subKey, LPCWSTR name, const CString& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCWSTR)value),
                     static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

} // namespace

// Takes ownership: ExitInstance deletes each stored template, so it must come from new and be
// added once. A null pointer is ignored.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate != nullptr)
        m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front();
}

// A null name asks the template for a new document and leaves the recent list alone. Otherwise the
// list gets the document's own path, not the text passed in.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    if (pTemplate == nullptr)
        return nullptr;
    CDocument* pDoc = pTemplate->OpenDocumentFile(lpszFileName);
    if (pDoc != nullptr && lpszFileName != nullptr)
        AddToRecentFileList(pDoc->GetPathName());
    return pDoc;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetFirstDocTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, TRUE))
        return;
    OpenDocumentFile(fileName);
}

// FALSE means the id lies outside the current list. A file that fails to open still counts as
// handled, but loses its entry.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    const int index = static_cast<int>(nID) - ID_FILE_MRU_FILE1;
    if (index < 0 || index >= static_cast<int>(m_recentFiles.size()))
        return FALSE;
    // A copy, because opening the file reorders m_recentFiles and a reference into it would not
    // survive.
    const CString path = m_recentFiles[index];
    if (OpenDocumentFile(path) == nullptr)
        RemoveRecentFile(m_recentFiles, path);
    return TRUE;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog)
{
    CString filterName, filterExt;
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    if (pTemplate != nullptr) {
        pTemplate->GetDocString(filterName, CDocTemplate::filterName);
        pTemplate->GetDocString(filterExt, CDocTemplate::filterExt);
    }
    // "Name|*.ext|" with the separators as the dialog wants them.
    std::vector<wchar_t> filter;
    // Each string is pushed with its own null, and one more null after the last pair ends the
    // list. With the extension .txt the first pattern is *.txt; the pair *.* and *.* follows as
    // name and pattern.
    auto append = [&](const CString& text) {
        for (int i = 0; i < text.GetLength(); ++i)
            filter.push_back(text[i]);
        filter.push_back(0);
    };
    if (!filterName.IsEmpty() && !filterExt.IsEmpty())
        append(filterName), append(L"*" + filterExt);
    append(L"*.*"), append(L"*.*");
    filter.push_back(0);

    wchar_t buffer[MAX_PATH + 1] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_HIDEREADONLY | (bOpenFileDialog ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    const BOOL bOk = bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    if (!bOk)
        return FALSE;
    fileName = buffer;
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<CString> args = SplitArguments(m_lpCmdLine);
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& arg = args[i];
        const BOOL bFlag = !arg.IsEmpty() && (arg[0] == L'/' || arg[0] == L'-');
        // Strips one leading character from a flag and tells ParseParam which argument is the
        // last: /p a.txt gives p as a flag, then a.txt as the final parameter.
        rCmdInfo.ParseParam(bFlag ? (LPCWSTR)arg + 1 : (LPCWSTR)arg, bFlag, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
        // Calls the template directly, since OnFileNew returns nothing and the outcome is needed
        // here.
        CDocTemplate* pTemplate = GetFirstDocTemplate();
        return pTemplate != nullptr && pTemplate->OpenDocumentFile(nullptr) != nullptr;
    }
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        // Printing, DDE and registration are not offered: the program ends.
        return FALSE;
    }
}

// Writes under the current user's classes, which needs no administrator rights. Without a
// template, an extension or a type id nothing is written; the lookup of the type name is not
// checked.
void CWinApp::RegisterShellFileTypes(BOOL)
{
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    CString ext, typeId, typeName;
    if (pTemplate == nullptr || !pTemplate->GetDocString(ext, CDocTemplate::filterExt) ||
        !pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId))
        return;
    pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
    wchar_t exe[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const CString classes = L"Software\\Classes\\";
    SetRegValue(HKEY_CURRENT_USER, classes + ext, nullptr, typeId);
    SetRegValue(HKEY_CURRENT_USER, classes + typeId, nullptr, typeName);
    SetRegValue(HKEY_CURRENT_USER, classes + typeId + L"\\DefaultIcon", nullptr, CString(exe) + L",0");
    // The quotes keep a program path or file name with spaces in one piece, so SplitArguments
    // yields the file as a single argument.
    SetRegValue(HKEY_CURRENT_USER, classes + typeId + L"\\shell\\open\\command", nullptr,
                L"\"" + CString(exe) + L"\" \"%1\"");
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    for (UINT i = 1; i <= nMaxMRU; ++i) {
        CString entry;
        entry.Format(L"File%u", i);
        const CString path = GetProfileString(kRecentSection, entry);
        // Empty slots are closed up: with File2 empty, File3 lands at index 1.
        if (!path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_nMaxMRU == 0)
        return;
    for (UINT i = 1; i <= m_nMaxMRU; ++i) {
        CString entry;
        entry.Format(L"File%u", i);
        // Slots count from 1, the vector from 0. Each slot up to the limit is written, those past
        // the end of the list with nullptr.
        const int index = static_cast<int>(i) - 1;
        WriteProfileString(kRecentSection, entry,
                           index < static_cast<int>(m_recentFiles.size()) ? (LPCWSTR)m_recentFiles[index] : nullptr);
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_nMaxMRU == 0 || lpszPathName == nullptr || *lpszPathName == 0)
        return;
    // Removing first moves a known path to the front instead of listing it twice. With a limit of
    // 4 and A B C D, opening C gives C A B D, and opening E then gives E C A B.
    RemoveRecentFile(m_recentFiles, lpszPathName);
    m_recentFiles.insert(m_recentFiles.begin(), CString(lpszPathName));
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    for (CDocTemplate* pTemplate : m_templates)
        delete pTemplate;
    // Leaves no deleted pointer for GetFirstDocTemplate to return.
    m_templates.clear();
    return CWinThread::ExitInstance();
}
