/*
 * Turns file choices, from the Open dialog or from a drop, into lists of full paths. ChooseFiles
 * runs the dialog, enlarging its buffer when the choice does not fit, and SplitOpenFileNames takes
 * the result apart. ChooseFilesFromDeskBar wraps this and keeps the desk bar from hiding
 * meanwhile.
 */
#include "whiteboard/deskbar/FileChoice.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/app/AppLinks.h"

#include <cderr.h>
#include <commdlg.h>

namespace {
// Room for a few hundred names at once; a larger choice is asked again.
const DWORD kFirstBufferLength = 65536;
const DWORD kLargestBufferLength = 16 * 1024 * 1024;
} // namespace

std::vector<CString> SplitOpenFileNames(const wchar_t* pBuffer, size_t nLength)
{
    std::vector<CString> parts;
    size_t i = 0;
    while (i < nLength && pBuffer[i] != 0) {
        size_t end = i;
        while (end < nLength && pBuffer[end] != 0)
            ++end;
        parts.emplace_back(pBuffer + i, static_cast<int>(end - i));
        i = end + 1;
    }
    // A single choice is already a full path. Several come as the folder followed by bare names:
    // "C:\Pics", "a.png", "b.png" gives "C:\Pics\a.png" and "C:\Pics\b.png".
    if (parts.size() <= 1)
        return parts;
    std::vector<CString> paths;
    CString folder = parts[0];
    if (folder.Right(1) != L"\\")
        folder += L"\\";
    for (size_t k = 1; k < parts.size(); ++k)
        paths.push_back(folder + parts[k]);
    return paths;
}

BOOL ChooseFiles(HWND hOwner, const CString& filter, std::vector<CString>& paths)
{
    std::vector<wchar_t> filterChars;
    // The dialog wants null-separated pairs closed by an extra null, hence '|' becomes 0 and two
    // zeros follow.
    for (int i = 0; i < filter.GetLength(); ++i)
        filterChars.push_back(filter[i] == L'|' ? 0 : filter[i]);
    filterChars.push_back(0);
    filterChars.push_back(0);
    DWORD length = kFirstBufferLength;
    for (;;) {
        std::vector<wchar_t> buffer(length + 2, 0);
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = hOwner;
        ofn.lpstrFilter = filterChars.data();
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = length;
        ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
        if (::GetOpenFileNameW(&ofn)) {
            paths = SplitOpenFileNames(buffer.data(), length);
            return !paths.empty();
        }
        if (::CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
            return FALSE;
        // The dialog put the length it needs in the buffer's first character
        // (which cannot say more than 65535).
        DWORD needed = buffer[0];
        // From 65536 the reported value can never be larger, so the length doubles to 131072, and
        // 16 more makes 131088.
        if (needed <= length)
            needed = length * 2;
        if (needed > kLargestBufferLength)
            return FALSE;
        length = needed + 16;
    }
}

BOOL ChooseFilesFromDeskBar(HWND hOwner, UINT nFilterId, std::vector<CString>& paths)
{
    g_pDeskBarLink->SetAutoHide(FALSE);
    const BOOL bChosen = ChooseFiles(hOwner, LangLoadString(nFilterId), paths);
    // Runs after a cancelled dialog as well, so hiding is switched back on either way.
    g_pDeskBarLink->SetAutoHide(TRUE);
    return bChosen;
}

std::vector<CString> DroppedPaths(HDROP hDrop)
{
    std::vector<CString> paths;
    const UINT count = ::DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(hDrop, i, nullptr, 0);
        // The queried length leaves out the closing null, hence the extra character. The drop
        // handle is not released here.
        std::vector<wchar_t> buffer(length + 1, 0);
        ::DragQueryFileW(hDrop, i, buffer.data(), length + 1);
        paths.emplace_back(buffer.data());
    }
    return paths;
}
