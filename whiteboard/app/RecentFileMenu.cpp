/*
 * Rebuilds the recent-file items each time the menu is updated: the old ones are deleted by id,
 * then new ones go in at the same position. The command object's index and count are corrected
 * afterwards, because the caller is still walking the menu.
 */
#include "whiteboard/app/RecentFileMenu.h"

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {

// Longer paths would make the menu wider than half a projected screen.
const int kLongestShownPath = 60;

// "C:\...\folder\name.qvx": the root, then as many of the last folders as
// fit; the file name is always shown whole.
CString Shortened(const CString& path)
{
    if (path.GetLength() <= kLongestShownPath)
        return path;
    std::vector<CString> parts;
    int start = 0;
    for (int at = path.Find(L'\\'); at >= 0; at = path.Find(L'\\', start)) {
        parts.push_back(path.Mid(start, at - start));
        start = at + 1;
    }
    parts.push_back(path.Mid(start));
    // Only a root and a name: there is no middle folder to leave out.
    if (parts.size() < 3)
        return path;
    const CString head = parts.front() + L"\\...\\";
    CString tail = parts.back();
    // Goes from the last folder back to the first, never to the root at 0. For "C:" the head takes
    // 7 characters, which leaves 53 for folders and name.
    for (size_t i = parts.size() - 2; i >= 1; --i) {
        const CString longer = parts[i] + L"\\" + tail;
        if (head.GetLength() + longer.GetLength() > kLongestShownPath)
            break;
        tail = longer;
    }
    return head + tail;
}

} // namespace

CString RecentFileMenuText(int n, const CString& path)
{
    CString shown = Shortened(path);
    // Done after shortening, so doubled ampersands do not count towards the length.
    shown.Replace(L"&", L"&&");
    CString text;
    text.Format(L"&%d %s", n, (LPCWSTR)shown);
    return text;
}

void UpdateRecentFileMenu(CCmdUI* pCmdUI, const std::vector<CString>& files, CString& placeholder)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (pMenu == nullptr || pCmdUI->m_pSubMenu != nullptr) {
        pCmdUI->Enable(!files.empty());
        return;
    }
    const UINT at = pCmdUI->m_nIndex;
    // Read before the deletion below removes the item that carries the text.
    if (placeholder.IsEmpty())
        pMenu->GetMenuString(at, placeholder, MF_BYPOSITION);
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        pMenu->DeleteMenu(id, MF_BYCOMMAND);
    if (files.empty()) {
        pMenu->InsertMenu(at, MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1, placeholder);
        pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
        pCmdUI->Enable(FALSE);
        return;
    }
    // Both end ids are usable, hence the 1; files beyond them are not shown.
    const UINT shown = static_cast<UINT>(std::min<size_t>(files.size(), ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1));
    for (UINT i = 0; i < shown; ++i)
        pMenu->InsertMenu(at + i, MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + i,
                          RecentFileMenuText(static_cast<int>(i) + 1, files[i]));
    // The menu's walk goes on after the last file.
    pCmdUI->m_nIndex = at + shown - 1;
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    // Tells the menu's walk that enabling is already decided for these items.
    pCmdUI->m_bEnableChanged = TRUE;
}
