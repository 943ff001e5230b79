/*
 * Routes app-bar messages through a replaceable object, with the shell's own as fallback; a
 * replacement is held by plain pointer and not deleted here.
 */
#include "whiteboard/deskbar/AppBarShell.h"

namespace {
IAppBarShell s_systemShell;
IAppBarShell* s_pShell = nullptr;
} // namespace

UINT_PTR IAppBarShell::Message(DWORD dwMessage, APPBARDATA* pData)
{
    return ::SHAppBarMessage(dwMessage, pData);
}

IAppBarShell& AppBarShell()
{
    return s_pShell ? *s_pShell : s_systemShell;
}

IAppBarShell* SetAppBarShell(IAppBarShell* shell)
{
    IAppBarShell* previous = s_pShell;
    s_pShell = shell;
    return previous;
}
