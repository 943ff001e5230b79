// Opens the program's help file at a topic of the desk bar and its panes.
#pragma once

#include <windows.h>

// The help file at the context topic; 0 opens it at its first topic.
void ShowDeskBarHelp(DWORD nTopic);
