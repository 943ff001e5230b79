/*
 * Writes, checks and removes a server's registry entries and the registration of its type library.
 * The entry functions walk the caller's table; registering and checking expand its texts through
 * the same function, so both agree on what a value should be. The type library functions work on
 * the program's own file, and ModulePath supplies the path that is stored and later compared.
 * Failures come back as HRESULTs, or as false from the two checks.
 */
#include "com/ServerRegistration.h"

#include "com/TypeInfoDispatch.h"

#include <vector>

std::wstring ModulePath()
{
    // The API reports a truncated path by filling the buffer, so a length close to the buffer's
    // size means another try with twice the room: 261 characters, then 522. An empty string means
    // that the call failed.
    std::vector<wchar_t> path(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size() - 1)
            return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

std::wstring ExpandRegistryText(LPCWSTR text, LPCWSTR appId)
{
    std::wstring result = text ? text : L"";
    const struct { LPCWSTR name; std::wstring value; } replacements[] = {
        {L"%MODULE%", L"\"" + ModulePath() + L"\""},
        {L"%APPID%", appId ? appId : L""},
    };
    // Each search resumes behind the text just put in, so a value that contains its own
    // placeholder is not expanded again and the loop ends. With the appId "X", "a%APPID%b" becomes
    // "aXb" and the search goes on at "b".
    for (const auto& replacement : replacements) {
        const std::wstring name = replacement.name;
        for (size_t at = result.find(name); at != std::wstring::npos;
             at = result.find(name, at + replacement.value.size()))
            result.replace(at, name.size(), replacement.value);
    }
    return result;
}

// Stops at the first failure and leaves the entries written so far in place. An existing key is
// opened rather than refused, so registering again overwrites the values.
HRESULT RegisterServerEntries(const ServerRegistration& registration)
{
    for (size_t i = 0; i < registration.entryCount; ++i) {
        const ServerRegistryEntry& entry = registration.entries[i];
        HKEY key = nullptr;
        LONG status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, entry.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                        nullptr);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
        if (entry.value) {
            const std::wstring value = ExpandRegistryText(entry.value, registration.appId);
            // The size is in bytes and includes the terminating null: "abc" is stored as 8 bytes.
            status = ::RegSetValueExW(key, entry.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        }
        ::RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

// Stops at the first difference. A missing key, a value that is not REG_SZ and one too long for
// the buffer all count as not present.
bool ServerEntriesPresent(const ServerRegistration& registration)
{
    for (size_t i = 0; i < registration.entryCount; ++i) {
        const ServerRegistryEntry& entry = registration.entries[i];
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, entry.key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        bool same = true;
        if (entry.value) {
            const std::wstring wanted = ExpandRegistryText(entry.value, registration.appId);
            wchar_t stored[1024] = {};
            // One character is held back, so the zeroed array stays terminated.
            DWORD size = sizeof stored - sizeof(wchar_t);
            same = ::RegGetValueW(key, nullptr, entry.valueName, RRF_RT_REG_SZ, nullptr, stored, &size)
                       == ERROR_SUCCESS
                   && ::lstrcmpiW(stored, wanted.c_str()) == 0;
        }
        ::RegCloseKey(key);
        if (!same)
            return false;
    }
    return true;
}

HRESULT UnregisterServerEntries(const ServerRegistration& registration)
{
    HRESULT result = S_OK;
    for (size_t i = 0; i < registration.removedKeyCount; ++i) {
        const LONG status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, registration.removedKeys[i]);
        // A key that is already absent counts as removed. Other failures do not stop the loop; the
        // last one is returned.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            result = HRESULT_FROM_WIN32(status);
        else if (status == ERROR_SUCCESS)
            ::RegDeleteKeyW(HKEY_CLASSES_ROOT, registration.removedKeys[i]);
    }
    return result;
}

HRESULT RegisterModuleTypeLib()
{
    const std::wstring path = ModulePath();
    ITypeLib* lib = nullptr;
    // REGKIND_NONE only loads the library; registering is left to the explicit call below.
    HRESULT hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
    if (FAILED(hr))
        return hr;
    hr = ::RegisterTypeLib(lib, const_cast<LPOLESTR>(path.c_str()), nullptr);
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(hr) && SUCCEEDED(lib->GetLibAttr(&attr))) {
        // A library of one locale is registered under that locale only, but
        // the interface marshaller looks it up as neutral: name the file
        // there too.
        if (attr->lcid != 0) {
            wchar_t guid[40] = {};
            ::StringFromGUID2(attr->guid, guid, 40);
            wchar_t key[128] = {};
            // The version parts are written in hexadecimal, as the registry's TypeLib keys have
            // them: version 1.10 gives "1.a". The 0 after it is the neutral locale.
            wsprintfW(key, L"TypeLib\\%s\\%x.%x\\0\\%s", guid, attr->wMajorVerNum, attr->wMinorVerNum,
                      attr->syskind == SYS_WIN64 ? L"win64" : L"win32");
            ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, path.c_str(),
                              static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
        }
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return hr;
}

bool ModuleTypeLibRegisteredHere()
{
    ITypeLib* lib = nullptr;
    if (FAILED(LoadModuleTypeLib(&lib)))
        return false;
    bool here = false;
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(lib->GetLibAttr(&attr))) {
        BSTR path = nullptr;
        // Asks for locale 0, the neutral entry that RegisterModuleTypeLib adds for a library of
        // one locale. A registration that leads to another file's path gives false.
        if (SUCCEEDED(::QueryPathOfRegTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, 0, &path))) {
            here = path && ::lstrcmpiW(path, ModulePath().c_str()) == 0;
            ::SysFreeString(path);
        }
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return here;
}

HRESULT UnregisterModuleTypeLib()
{
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadModuleTypeLib(&lib);
    if (FAILED(hr))
        return hr;
    TLIBATTR* attr = nullptr;
    hr = lib->GetLibAttr(&attr);
    if (SUCCEEDED(hr)) {
        // When the query finds no registration, hr keeps the success of GetLibAttr and the
        // function reports success.
        BSTR path = nullptr;
        // Nothing registered is the state asked for.
        if (SUCCEEDED(::QueryPathOfRegTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, &path))) {
            ::SysFreeString(path);
            wchar_t guid[40] = {};
            ::StringFromGUID2(attr->guid, guid, 40);
            wchar_t neutral[128] = {};
            // The neutral entry is removed separately, because UnRegisterTypeLib below is given
            // the library's own locale.
            wsprintfW(neutral, L"TypeLib\\%s\\%x.%x\\0", guid, attr->wMajorVerNum, attr->wMinorVerNum);
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, neutral);
            ::RegDeleteKeyW(HKEY_CLASSES_ROOT, neutral);
            hr = ::UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
        }
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return hr;
}
