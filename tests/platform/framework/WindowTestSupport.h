// Shared helpers of the window tests: message pumping with a time limit,
// and the test program's application object.
#pragma once

#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <functional>

// Dispatches whatever is queued (through the thread's pre-translation), then
// keeps pumping for ms milliseconds. A WM_QUIT taken on the way is put back.
void PumpFor(int ms);
// Pumps until pred() holds or timeoutMs passes; returns pred(). The time-out
// only bounds a failure: keep it generous for a busy machine.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000);
// Removes a WM_QUIT a test caused (destroying a main window posts one).
void DiscardQuit();

// The program's application object; tests set what InitInstance and
// PreTranslateMessage do.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"QvFrameworkTests") {}
    std::function<BOOL()> onInitInstance;
    std::function<void(MSG*)> onAppPreTranslate; // after the windows declined
    BOOL InitInstance() override { return onInitInstance ? onInitInstance() : TRUE; }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (CWinApp::PreTranslateMessage(pMsg))
            return TRUE;
        if (onAppPreTranslate)
            onAppPreTranslate(pMsg);
        return FALSE;
    }
};

CTestApp& TestApp();
