// The pointer program as an automation server: its one class, its registry
// entries and its type library.
#pragma once

#include "com/ComServerModule.h"

class CTessalyModule : public CComServerModule
{
public:
    static const wchar_t kAppId[];

    // Hands the class object of MvPointer to COM.
    HRESULT RegisterClassObjects();
    // The AppID, ProgIDs, class key and type library; the program's path
    // is the one running now.
    HRESULT RegisterServer();
    // Whether the entries and the type library are there and name this
    // program's file.
    bool IsRegisteredHere() const;
    HRESULT UnregisterServer();
};
