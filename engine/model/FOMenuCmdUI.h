// Brings a pop-up menu up to date before it shows: every item asks the
// target window's command-update handlers, as the frame does for its own
// menus. The tool box runs it on its context menu.
#pragma once

#include "framework/Types.h"

class CMenu;
class CWnd;

// Separators are skipped and sub-menus walked in turn; an item below the
// system commands (0xF000) is disabled when nothing handles its command.
void FOUpdateMenuCmdUI(CWnd* pTarget, CMenu* pPopupMenu);
