// Entry point of the whiteboard program, which hands the application the
// parts it wires at its start.
#include "framework/WinApp.h"
#include "whiteboard/app/BalloonKeeper.h"
#include "whiteboard/app/SkelvinApp.h"
#include "whiteboard/deskbar/DeskBarParts.h"
#include "whiteboard/tools/ControlCenter.h"

namespace {

// The part named by QUORVIN_LEAVE_UNWIRED ("tools", "balloon", "deskbar" or
// "drawtoolbar") is left out, so that a test can see its calls fail and be
// logged; every other value, and none, wires them all.
bool LeftUnwired(LPCWSTR part)
{
    wchar_t name[32] = {};
    const DWORD n = ::GetEnvironmentVariableW(L"QUORVIN_LEAVE_UNWIRED", name, ARRAYSIZE(name));
    return n > 0 && n < ARRAYSIZE(name) && ::lstrcmpiW(name, part) == 0;
}

template <class T>
T* Unless(LPCWSTR part, T* p)
{
    return LeftUnwired(part) ? nullptr : p;
}

WhiteboardParts QuorvinParts()
{
    WhiteboardParts parts;
    parts.pTools = Unless(L"tools", static_cast<IToolsLink*>(&g_ControlCenter));
    parts.pBalloon = Unless(L"balloon", static_cast<IBalloonLink*>(&CBalloonKeeper::Instance()));
    parts.pDeskBar = Unless(L"deskbar", &DeskBarPart());
    parts.pDrawToolBar = Unless(L"drawtoolbar", &DrawToolBarPart());
    return parts;
}

} // namespace

CSkelvinApp theApp(QuorvinParts());

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE prev, PWSTR cmdLine, int show)
{
    return AfxWinMain(inst, prev, cmdLine, show);
}
