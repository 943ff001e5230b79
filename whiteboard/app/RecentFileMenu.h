// The recent-file items of a menu: the application's recent files, one item
// each, in the place the menu was made with one placeholder item.
#pragma once

#include "framework/String.h"

#include <vector>

class CCmdUI;

// The text of item n (counted from 1) for a file: "&n " and the path, with
// a long path's middle folders left out and ampersands kept from becoming
// mnemonics.
CString RecentFileMenuText(int n, const CString& path);

// Replaces the recent-file items of pCmdUI's menu, from its current item on,
// by one item per file (ids from ID_FILE_MRU_FILE1). Without files one
// disabled item remains with the placeholder text; placeholder takes the
// text of the item the menu was made with the first time it is empty. An
// update that is not about a menu item only says whether there are files.
void UpdateRecentFileMenu(CCmdUI* pCmdUI, const std::vector<CString>& files, CString& placeholder);
