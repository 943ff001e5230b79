/*
 * Loads a library on the first enabling, keeps its module handle and calls its exports by name to
 * set and clear a hook. Disabling leaves the library loaded, so enabling again skips the load,
 * while a failed load leaves the handle null and is tried again on the next call.
 */
#include "whiteboard/deskbar/MonitorSwitchHook.h"

#include "framework/String.h"
#include "whiteboard/app/CoreVantor.h"

namespace {

HMODULE s_hLibrary = nullptr;
// Null means the path is worked out from the program folder.
CString* s_pPath = nullptr;

CString LibraryPath()
{
    if (s_pPath)
        return *s_pPath;
    CString folder = CCoreVantor::GetInstance().m_strProgramFolder;
    if (folder.IsEmpty()) {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        folder = module;
        // Keeps the trailing backslash, since the name is appended without one: "C:\App\board.exe"
        // gives "C:\App\". If the module name cannot be read, the folder stays empty and the bare
        // file name is refused by the caller.
        folder = folder.Left(folder.ReverseFind(L'\\') + 1);
    }
    CString path;
    path.Format(L"%s%s", (LPCWSTR)folder, L"Caldrune.dll");
    return path;
}

} // namespace

BOOL EnableMonitorSwitchHook()
{
    if (s_hLibrary == nullptr) {
        // A full path, and the library's own folder for what it needs in
        // turn: never a copy found elsewhere on the search path.
        const CString path = LibraryPath();
        if (path.Find(L'\\') < 0)
            return FALSE;
        s_hLibrary = ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (s_hLibrary == nullptr)
            return FALSE;
    }
    using HookFn = BOOL(WINAPI*)();
    auto setHook = reinterpret_cast<HookFn>(reinterpret_cast<void*>(::GetProcAddress(s_hLibrary, "SetMonitorSwitchHook")));
    return setHook ? setHook() : FALSE;
}

BOOL DisableMonitorSwitchHook()
{
    if (s_hLibrary == nullptr)
        return TRUE;
    using ClearFn = BOOL(WINAPI*)();
    if (auto clearHook =
            reinterpret_cast<ClearFn>(reinterpret_cast<void*>(::GetProcAddress(s_hLibrary, "ClearMonitorSwitchHook"))))
        clearHook();
    return TRUE;
}

BOOL IsMonitorSwitchHookLoaded()
{
    return s_hLibrary != nullptr;
}

HMODULE MonitorSwitchHookModule()
{
    return s_hLibrary;
}

void SetMonitorSwitchHookPath(LPCWSTR path)
{
    if (s_hLibrary) {
        ::FreeLibrary(s_hLibrary);
        s_hLibrary = nullptr;
    }
    delete s_pPath;
    s_pPath = path ? new CString(path) : nullptr;
}
