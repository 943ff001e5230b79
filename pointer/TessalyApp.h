// The pointer-effects program's application object. It runs in the
// background: its main window stays hidden.
#pragma once
#include "framework/WinApp.h"

class CTessalyApp : public CWinApp
{
public:
    CTessalyApp();
    BOOL InitInstance() override;
};
