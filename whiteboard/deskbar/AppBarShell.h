// The shell's application-bar calls. The bars send every app-bar message
// through here, so that tests can answer them where the test system's shell
// keeps no app bars.
#pragma once

#include <windows.h>
#include <shellapi.h>

class IAppBarShell
{
public:
    virtual ~IAppBarShell() = default;
    // SHAppBarMessage: the shell's answer, with pData changed as the shell
    // changes it.
    virtual UINT_PTR Message(DWORD dwMessage, APPBARDATA* pData);
};

// The calls in use: the shell's unless a test put others in.
IAppBarShell& AppBarShell();
// Puts in other calls (null: the shell's again); returns those replaced.
IAppBarShell* SetAppBarShell(IAppBarShell* shell);
