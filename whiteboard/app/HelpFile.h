// Opens the program's help file in the system's help viewer, and says so
// when it cannot: a help command that does nothing leaves the presenter
// guessing.
#pragma once

#include <windows.h>

// The help file at a context topic; 0 opens it at its first topic. When the
// file is not there or the viewer cannot show it, a message box owned by
// hOwner says which file could not be opened.
void OpenHelpFile(HWND hOwner, DWORD nTopic);
