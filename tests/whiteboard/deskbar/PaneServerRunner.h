// The pointer program as the pane's tests run it: started with switches,
// found the way its second start finds it, ended as its user ends it.
#pragma once

#include <windows.h>

#include <string>

namespace panetest {

std::wstring ExePath();
// Runs the program with the arguments and waits; its exit code, or -1.
int RunTessalex(const std::wstring& arguments, DWORD timeoutMs = 20000);
// The running instance's main window, or null.
HWND FindInstance();
bool WaitNoInstance(DWORD timeoutMs);
// The user's data folder of the program in this prefix.
std::wstring DataFolder();
bool KeyExists(HKEY root, const std::wstring& key);

template<class F> bool PumpUntil(DWORD ms, F done)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - start >= ms)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void PumpFor(DWORD ms)
{
    PumpUntil(ms, [] { return false; });
}

} // namespace panetest
