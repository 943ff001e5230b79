// Opens the program's help file in the HTML Help viewer; nothing happens
// where the viewer is missing.
#pragma once

#include <windows.h>

// HH_DISPLAY_TOPIC (0) with no topic, or HH_HELP_CONTEXT (0x0F) with a
// context number.
void OpenTessalyHelp(UINT command, DWORD_PTR data);
