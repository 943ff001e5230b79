// A tool-bar button that looks like a menu button but never drops its menu:
// pressing it, arrow or face, sends its command, and the owner shows its own
// picker (line width, line type, arrow style) in the menu's place.
#pragma once

#include "framework/BCGPToolBar.h"

class CFoToolbarMenuButton : public CBCGPToolbarMenuButton
{
    DECLARE_SERIAL(CFoToolbarMenuButton)
public:
    CFoToolbarMenuButton() = default;
    // hMenu: owned by the button from now on.
    CFoToolbarMenuButton(UINT nID, HMENU hMenu, int iImage);

    BOOL OpenPopupMenu(CWnd* pWnd, UINT* pnCmd) override;
};
