/*
 * Makes the program reachable as a COM local server: it writes, checks and removes the registry
 * entries, and gives COM the class object while the program runs. One constant record, built from
 * the tables below, drives all three registry operations, so they work from the same data. The
 * type library is handled beside it by separate calls. Registering the class object also leads to
 * stubs being kept in m_stubs.
 */
#include "pointer/app/TessalyModule.h"

#include "TessalyIdl.h"
#include "com/ServerRegistration.h"
#include "pointer/app/MvPointer.h"

#include <initializer_list>

const wchar_t CTessalyModule::kAppId[] = L"{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}";

namespace {

// Macros rather than constants, because the tables join them to neighbouring literals at compile
// time. The AppID repeats kAppId, so both must change together.
#define TESSALY_CLSID L"{647DBEDD-CA0C-4E3A-94D4-E43DC7E35500}"
#define TESSALY_APPID L"{C4CC1015-1ACD-40C2-B1D2-D2245FFBAB0B}"

// Each row is key, value name, data; a null name means the key's default value. A new top-level
// key also needs a row in kRemovedKeys, or unregistering won't list it.
const ServerRegistryEntry kEntries[] = {
    {L"AppID\\" TESSALY_APPID, nullptr, L"Tessaly"},
    {L"AppID\\Tessalex.EXE", L"AppID", L"%APPID%"},
    {L"Tessaly.MvPointer.1", nullptr, L"MvPointer Class"},
    {L"Tessaly.MvPointer.1\\CLSID", nullptr, TESSALY_CLSID},
    {L"Tessaly.MvPointer", nullptr, L"MvPointer Class"},
    {L"Tessaly.MvPointer\\CLSID", nullptr, TESSALY_CLSID},
    {L"Tessaly.MvPointer\\CurVer", nullptr, L"Tessaly.MvPointer.1"},
    {L"CLSID\\" TESSALY_CLSID, nullptr, L"MvPointer Class"},
    {L"CLSID\\" TESSALY_CLSID, L"AppID", L"%APPID%"},
    {L"CLSID\\" TESSALY_CLSID L"\\ProgID", nullptr, L"Tessaly.MvPointer.1"},
    {L"CLSID\\" TESSALY_CLSID L"\\VersionIndependentProgID", nullptr, L"Tessaly.MvPointer"},
    {L"CLSID\\" TESSALY_CLSID L"\\Programmable", nullptr, nullptr},
    {L"CLSID\\" TESSALY_CLSID L"\\LocalServer32", nullptr, L"%MODULE%"},
    {L"CLSID\\" TESSALY_CLSID L"\\TypeLib", nullptr, L"{FC5F1419-2D6E-4DAC-9B53-3500AE28E1BC}"},
};

// The parent key "AppID" stays: other programs keep theirs there.
const LPCWSTR kRemovedKeys[] = {
    L"AppID\\" TESSALY_APPID, L"AppID\\Tessalex.EXE", L"Tessaly.MvPointer.1", L"Tessaly.MvPointer",
    L"CLSID\\" TESSALY_CLSID,
};

const ServerRegistration kRegistration = {kEntries, sizeof kEntries / sizeof kEntries[0], kRemovedKeys,
                                          sizeof kRemovedKeys / sizeof kRemovedKeys[0], TESSALY_APPID};

const ComClassEntry kClasses[] = {
    {&CLSID_MvPointer, CMvPointer::CreateInstance},
};

} // namespace

HRESULT CTessalyModule::RegisterClassObjects()
{
    const HRESULT hr = CComServerModule::RegisterClassObjects(kClasses, sizeof kClasses / sizeof kClasses[0]);
    // Failing to keep stubs doesn't change the result returned.
    if (SUCCEEDED(hr))
        KeepStubs();
    return hr;
}

void CTessalyModule::KeepStubs()
{
    // A repeated call adds no second set of stubs.
    if (m_stubs.GetKeptCount() != 0)
        return;
    CMvPointer* holder = CMvPointer::CreateStubHolder();
    if (!holder)
        return;
    // Each may fail alone (a missing proxy for one interface): the others
    // are kept all the same.
    IMvPointer* object = holder;
    for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_IMvPointer, &IID_IConnectionPointContainer})
        m_stubs.Keep(object, *iid);
    // The connection point is fetched from the holder with its own reference, released once Keep
    // has run.
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(holder->FindConnectionPoint(DIID__IMvPointerEvents, &point)) && point) {
        m_stubs.Keep(point, IID_IConnectionPoint);
        point->Release();
    }
    holder->Release();
}

HRESULT CTessalyModule::RegisterServer()
{
    HRESULT hr = RegisterServerEntries(kRegistration);
    if (FAILED(hr))
        return hr;
    return RegisterModuleTypeLib();
}

bool CTessalyModule::IsRegisteredHere() const
{
    return ServerEntriesPresent(kRegistration) && ModuleTypeLibRegisteredHere();
}

HRESULT CTessalyModule::UnregisterServer()
{
    // Both removals run even if the first fails; when both fail, the entries' error is returned.
    const HRESULT entries = UnregisterServerEntries(kRegistration);
    const HRESULT lib = UnregisterModuleTypeLib();
    return FAILED(entries) ? entries : lib;
}
