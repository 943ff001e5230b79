#include "whiteboard/app/HelpFile.h"

#include "framework/MessageBox.h"
#include "whiteboard/app/CoreVantor.h"

void OpenHelpFile(HWND hOwner, DWORD nTopic)
{
    const CString& path = CCoreVantor::GetInstance().m_strHelpFile;
    // The viewer is loaded only when asked for: most runs never need it.
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static HMODULE viewer = ::LoadLibraryW(L"hhctrl.ocx");
    HtmlHelpFn htmlHelp = viewer ? (HtmlHelpFn)(void*)::GetProcAddress(viewer, "HtmlHelpW") : nullptr;
    const DWORD attributes = ::GetFileAttributesW(path);
    const BOOL there = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    const UINT kDisplayTopic = 0x0000, kHelpContext = 0x000F;
    if (there && htmlHelp && htmlHelp(nullptr, path, nTopic ? kHelpContext : kDisplayTopic, nTopic))
        return;
    // The path goes in as text, never as a format.
    const CString text = there ? CString(L"The help viewer cannot open the help file\n\n") + path
                               : CString(L"The help file cannot be found:\n\n") + path;
    qvwnd::ShowMessageBox(hOwner, text, L"Quorvin Pro", MB_OK | MB_ICONINFORMATION);
}
