#include "whiteboard/deskbar/DeskBarHelp.h"

#include "whiteboard/app/CoreVantor.h"

void ShowDeskBarHelp(DWORD nTopic)
{
    // The viewer is loaded only when asked for: most runs never need it.
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static HMODULE viewer = ::LoadLibraryW(L"hhctrl.ocx");
    HtmlHelpFn htmlHelp = viewer ? (HtmlHelpFn)(void*)::GetProcAddress(viewer, "HtmlHelpW") : nullptr;
    if (htmlHelp == nullptr)
        return;
    const UINT kDisplayTopic = 0x0000, kHelpContext = 0x000F;
    htmlHelp(nullptr, CCoreVantor::GetInstance().m_strHelpFile, nTopic ? kHelpContext : kDisplayTopic, nTopic);
}
