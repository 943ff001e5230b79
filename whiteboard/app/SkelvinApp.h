// The whiteboard program's application object. For now it starts the
// diagnostic-log safety net and shows the main window; the program's start-up
// grows here.
#pragma once
#include "framework/WinApp.h"

class CSkelvinApp : public CWinApp
{
public:
    CSkelvinApp();
    BOOL InitInstance() override;
};
