/*
 * Looks up HtmlHelpW at run time on each call, so the program starts without the viewer and a
 * failed lookup skips the call.
 */
#include "pointer/app/HelpViewer.h"

#include "pointer/app/CoreVantor.h"

void OpenTessalyHelp(UINT command, DWORD_PTR data)
{
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCWSTR, UINT, DWORD_PTR);
    HMODULE module = ::LoadLibraryW(L"hhctrl.ocx");
    HtmlHelpFn htmlHelp = module ? (HtmlHelpFn)(void*)::GetProcAddress(module, "HtmlHelpW") : nullptr;
    if (htmlHelp)
        htmlHelp(::GetDesktopWindow(), CCoreVantor::GetInstance().m_strHelpFile, command, data);
}
