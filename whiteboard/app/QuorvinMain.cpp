// Entry point of the whiteboard program.
#include "framework/WinApp.h"
#include "whiteboard/app/SkelvinApp.h"

CSkelvinApp theApp;

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE prev, PWSTR cmdLine, int show)
{
    return AfxWinMain(inst, prev, cmdLine, show);
}
