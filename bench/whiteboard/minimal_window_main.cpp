// The minimal window as a program of its own: it links only the system DLLs
// a window needs (kernel32, user32, gdi32 and the C runtime).
#include "MinimalWindow.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunMinimalWindow();
}
