// The pointer program as an automation server: its one class, its registry
// entries and its type library.
#pragma once

#include "com/ComServerModule.h"
#include "com/ComStubKeeper.h"

class CTessalyModule : public CComServerModule
{
public:
    static const wchar_t kAppId[];

    // Hands the class object of MvPointer to COM, and keeps a stub of every
    // interface its clients reach for the program's life (see
    // CComStubKeeper).
    HRESULT RegisterClassObjects();
    // The AppID, ProgIDs, class key and type library; the program's path
    // is the one running now.
    HRESULT RegisterServer();
    // Whether the entries and the type library are there and name this
    // program's file.
    bool IsRegisteredHere() const;
    HRESULT UnregisterServer();

private:
    void KeepStubs();

    CComStubKeeper m_stubs;
};
