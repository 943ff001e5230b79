// The windows Quorvin shows at start as a program of its own: it links what
// those windows need (the common controls and OLE) and nothing else.
#include "ShownWindows.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunShownWindows();
}
