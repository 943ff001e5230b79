// The process side of an out-of-process COM server: the lock count that
// keeps the server alive while objects or client locks exist, and the class
// objects it hands to COM. A server started by COM for a client ends when
// the last lock goes; one started by the user keeps running.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Makes one object of a class for a client; the result is an HRESULT and
// *ppv the requested interface.
typedef HRESULT (*ComCreatorFn)(IUnknown* outer, REFIID riid, void** ppv);

struct ComClassEntry
{
    const CLSID* clsid;
    ComCreatorFn create;
};

class CComServerModule
{
public:
    CComServerModule() = default;
    CComServerModule(const CComServerModule&) = delete;
    CComServerModule& operator=(const CComServerModule&) = delete;

    // The module of the running process (null before one is built).
    static CComServerModule* Current();

    // Hands a class object of every entry to COM for multiple use, so that
    // every client of this user reaches this process. On failure nothing
    // stays registered.
    HRESULT RegisterClassObjects(const ComClassEntry* entries, size_t count);
    void RevokeClassObjects();
    bool HasClassObjects() const { return !m_cookies.empty(); }

    LONG Lock();
    // When the count reaches 0, runs the last-release action (if any).
    LONG Unlock();
    LONG GetLockCount() const { return m_nLocks; }

    // What to do when the last lock goes: the program started for a client
    // ends itself here. Runs on the thread that released the lock.
    void SetLastReleaseAction(std::function<void()> action) { m_onLastRelease = std::move(action); }

    // This module as the process's current one while it lives.
    void Attach();
    void Detach();

private:
    std::vector<DWORD> m_cookies;
    volatile LONG m_nLocks = 0;
    std::function<void()> m_onLastRelease;
};
