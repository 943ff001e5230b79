// A stand-in for a pointer program that hangs at its start: COM starts it as
// the automation server's program, and it never hands COM a class object.
// It says that it runs by setting the event "QvHeldServerStarted" and ends
// when "QvHeldServerRelease" is set (or after two minutes, so that a
// benchmark that failed leaves nothing behind for long).
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    HANDLE started = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, L"QvHeldServerStarted");
    HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, L"QvHeldServerRelease");
    if (started) {
        ::SetEvent(started);
        ::CloseHandle(started);
    }
    if (release) {
        ::WaitForSingleObject(release, 120000);
        ::CloseHandle(release);
    }
    return 0;
}
