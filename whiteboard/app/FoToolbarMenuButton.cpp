/*
 * Answers a request to open the pop-up with a zero command and FALSE, so no menu is tracked here.
 */
#include "whiteboard/app/FoToolbarMenuButton.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFoToolbarMenuButton, CBCGPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CFoToolbarMenuButton::CFoToolbarMenuButton(UINT nID, HMENU hMenu, int iImage)
    : CBCGPToolbarMenuButton(nID, hMenu, iImage, TRUE)
{
}

BOOL CFoToolbarMenuButton::OpenPopupMenu(CWnd*, UINT* pnCmd)
{
    *pnCmd = 0;
    return FALSE;
}
