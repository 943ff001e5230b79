/*
 * Opens the help file for the calling thread's active window.
 */
#include "whiteboard/deskbar/DeskBarHelp.h"

#include "whiteboard/app/HelpFile.h"

void ShowDeskBarHelp(DWORD nTopic)
{
    HWND hOwner = ::GetActiveWindow();
    OpenHelpFile(hOwner, nTopic);
}
