/*
 * Hands a target to the shell through a replaceable function pointer. ShellOpen drops empty
 * targets and then calls whichever function is installed; the built-in one tries an Internet
 * shortcut object if asked to, and otherwise, or when that fails, runs the shell's open verb.
 */
#include "foundation/ShellOpen.h"

#include "foundation/Guarded.h"

#include <shellapi.h>
#include <intshcut.h>
#include <isguids.h>

#include <atomic>

namespace {

BOOL ExecuteOpen(HWND hwndParent, LPCWSTR target)
{
    const HINSTANCE result = ShellExecuteW(hwndParent, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
    // The result is not a real handle: values up to 32 are error codes, so 2 (file not found)
    // gives FALSE.
    return (INT_PTR)result > 32;
}

// Works only where COM is initialised on the thread; otherwise the caller
// falls back to the shell's "open".
BOOL InternetShortcutOpen(HWND hwndParent, LPCWSTR target)
{
    IUniformResourceLocatorW* url = nullptr;
    if (FAILED(CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUniformResourceLocatorW, (void**)&url)) || !url)
        return FALSE;
    BOOL ok = SUCCEEDED(url->SetURL(target, IURL_SETURL_FL_GUESS_PROTOCOL));
    if (ok) {
        URLINVOKECOMMANDINFOW info = {};
        info.dwcbSize = sizeof(info);
        info.dwFlags = IURL_INVOKECOMMAND_FL_ALLOW_UI;
        info.hwndParent = hwndParent;
        info.pcszVerb = L"open";
        ok = SUCCEEDED(url->InvokeCommand(&info));
    }
    url->Release();
    return ok;
}

BOOL SystemShellOpen(HWND hwndParent, LPCWSTR target, ShellOpenWay way)
{
    if (way == ShellOpenInternetShortcut && InternetShortcutOpen(hwndParent, target))
        return TRUE;
    return ExecuteOpen(hwndParent, target);
}

// Atomic, because it may be swapped while another thread opens something. It is never null, since
// SetShellOpenFunc turns null into the default.
std::atomic<ShellOpenFunc> g_shellOpen{&SystemShellOpen};

} // namespace

BOOL ShellOpen(HWND hwndParent, LPCWSTR target, ShellOpenWay way)
{
    return Guarded(nullptr, L"ShellOpen", FALSE, [&] {
        // Nothing to open: the shell would only guess.
        if (!target || !*target)
            return FALSE;
        return g_shellOpen.load()(hwndParent, target, way);
    });
}

ShellOpenFunc SetShellOpenFunc(ShellOpenFunc func)
{
    return g_shellOpen.exchange(func ? func : &SystemShellOpen);
}
