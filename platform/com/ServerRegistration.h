// The registry entries of a COM server under HKEY_CLASSES_ROOT, written from
// a table, and the registration of the type library bound into the program.
// Texts of the table may hold %MODULE% (the program's full path, quoted so
// that a path with spaces starts the right file) and %APPID%.
#pragma once

#include <windows.h>

#include <string>

struct ServerRegistryEntry
{
    LPCWSTR key;       // below HKEY_CLASSES_ROOT
    LPCWSTR valueName; // null: the key's default value
    LPCWSTR value;     // null: the key only
};

struct ServerRegistration
{
    const ServerRegistryEntry* entries;
    size_t entryCount;
    // Keys removed whole, with everything below them, on unregistration.
    const LPCWSTR* removedKeys;
    size_t removedKeyCount;
    LPCWSTR appId;
};

// The program's own full path.
std::wstring ModulePath();
// %MODULE% and %APPID% put in.
std::wstring ExpandRegistryText(LPCWSTR text, LPCWSTR appId);

HRESULT RegisterServerEntries(const ServerRegistration& registration);
// Whether every key of the table exists with every value as this program
// would write it (paths compared without regard to case).
bool ServerEntriesPresent(const ServerRegistration& registration);
HRESULT UnregisterServerEntries(const ServerRegistration& registration);

// The type library of this program's file, resource 1: registers it with
// its interfaces (marshalled by the type-library marshaller), or removes it.
HRESULT RegisterModuleTypeLib();
// Whether the type library is registered, as the marshaller looks it up,
// with this program's file.
bool ModuleTypeLibRegisteredHere();
HRESULT UnregisterModuleTypeLib();
