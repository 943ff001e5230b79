/*
 * Turns the raw command line into a TessalyCommandLine. The arguments are split by the shell's
 * rules and the switches collected first; then the whole list decides registration and forClient,
 * while its first entry alone decides the first field. A null or unsplittable line gives the
 * defaults.
 */
#include "pointer/app/CommandLine.h"

#include <shellapi.h>

namespace {

bool Is(const CString& value, LPCWSTR name)
{
    return ::lstrcmpiW(value, name) == 0;
}

// The length test comes first because the comparison reads exactly that many characters from both
// strings. "CleanUp" begins with "clean"; "cle" is too short.
bool BeginsWith(const CString& value, LPCWSTR prefix)
{
    const int length = ::lstrlenW(prefix);
    return value.GetLength() >= length && ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, value, length, prefix,
                                                           length) == CSTR_EQUAL;
}

} // namespace

TessalyCommandLine ParseTessalyCommandLine(LPCWSTR commandLine)
{
    TessalyCommandLine result;
    if (!commandLine)
        return result;
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(commandLine, &count);
    if (!args)
        return result;
    // Index 0 is the program's name. A lone "/" is kept as an empty switch and still counts as the
    // first one.
    for (int i = 1; i < count; ++i) {
        if (args[i][0] == L'/' || args[i][0] == L'-')
            result.switches.push_back(CString(args[i] + 1));
    }
    ::LocalFree(args);

    for (const CString& s : result.switches) {
        // Order does not matter: Register only replaces None, while Unregister overwrites either
        // value.
        if (Is(s, L"Register") || Is(s, L"Regserver")) {
            // Removal wins when both are asked for.
            if (result.registration == RegistrationNone)
                result.registration = RegistrationRegister;
        }
        else if (Is(s, L"Unregister") || Is(s, L"Unregserver"))
            result.registration = RegistrationUnregister;
        else if (Is(s, L"Embedding") || Is(s, L"Automation"))
            result.forClient = true;
    }
    // Later switches have no say here, so "/m /u" stays at SwitchNone. "/Unregister" also begins
    // with "u" and gives SwitchClose besides its registration request.
    if (!result.switches.empty()) {
        const CString& first = result.switches.front();
        if (BeginsWith(first, L"clean"))
            result.first = SwitchClean;
        else if (BeginsWith(first, L"u"))
            result.first = SwitchClose;
    }
    return result;
}
