// Entry point of the pointer-effects program.
#include "pointer/app/TessalyApp.h"

CTessalyApp theApp;

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE prev, PWSTR cmdLine, int show)
{
    return AfxWinMain(inst, prev, cmdLine, show);
}
