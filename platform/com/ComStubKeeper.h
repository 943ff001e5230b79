// Keeps the server side of some interfaces in place for the process's life.
//
// Wine's COM registers an interface with its RPC runtime while stubs of it
// exist and unregisters it, waiting for the calls on it to end, when the
// last stub goes. That wait can miss its wake-up: the runtime answers a call
// before it counts the call as ended, so a client that releases its last
// reference at once may have the release handled while the call still
// counts, and the end of the count can slip past the waiter. The apartment's
// thread then waits for ever inside the release and the server stops
// answering. A stub that never goes keeps its interface registered, so the
// wait never happens while the server runs.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstddef>

class CComStubKeeper
{
public:
    // Marshals iid of object table-strong, which holds a stub of it and a
    // reference to the object. The marshal is never released: when COM ends
    // in this thread, the apartment drops the stub without waiting.
    HRESULT Keep(IUnknown* object, REFIID iid);
    size_t GetKeptCount() const { return m_nKept; }

private:
    size_t m_nKept = 0;
};
