/*
 * Defines the links, each unwired until something is assigned to it, and the logger their fallback
 * bodies call, which writes to the debugger and, when the application object is set, to its log.
 */
#include "whiteboard/app/AppLinks.h"

#include "foundation/FAppVantor.h"

CPartLink<IToolsLink> g_pToolsLink;
CPartLink<IBalloonLink> g_pBalloonLink;
CPartLink<IDeskBarLink> g_pDeskBarLink;
CPartLink<ISkelvinViewLink> g_pViewLink;
CPartLink<IMainFrameLink> g_pMainFrameLink;
CPartLink<ITimerDisplayLink> g_pTimerDisplayLink;
std::map<int, int> g_mapToolUse;
CPartLink<IDrawToolBarLink> g_pDrawToolBarLink;
CPartLink<IPointerPaneLink> g_pPointerPaneLink;

BOOL LinkUnwired(LPCWSTR link, LPCWSTR call)
{
    static const wchar_t kWhat[] = L"no part is wired to the link; the call failed";
    CString text;
    text.Format(L"%s::%s: %s\n", link, call, kWhat);
    ::OutputDebugStringW(text);
    if (g_pAppVantor)
        g_pAppVantor->Log(LogCallFail, kWhat, link, call);
    // The constant FALSE lets a BOOL fallback log and fail in one return statement.
    return FALSE;
}
