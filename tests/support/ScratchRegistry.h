// Registry settings for tests: while the object lives, HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER of this process open fresh empty keys under a scratch key,
// so code that reads or writes a program's own settings key never sees or
// changes the real one. Everything is removed at the end.
#pragma once

#include <windows.h>

#include <string>

class ScratchRegistry
{
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    bool Ok() const { return m_ok; }
    // Where the redirected roots live, below the real HKEY_CURRENT_USER.
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    HKEY m_machine = nullptr;
    HKEY m_user = nullptr;
    bool m_ok = false;
};
