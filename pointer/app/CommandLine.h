// What a start of the pointer program was asked to do, read from its
// command line: a registration switch, and the first switch of all.
#pragma once

#include "framework/String.h"

#include <vector>

enum RegistrationRequest
{
    RegistrationNone,
    RegistrationRegister,   // "Register" or "Regserver": write the entries and end
    RegistrationUnregister, // "Unregister" or "Unregserver": remove them and end
};

enum FirstSwitch
{
    SwitchNone,  // no switch, or one that starts normally ("m", "Embedding", ...)
    SwitchClean, // "clean...": remove the run-at-logon value, close a running instance
    SwitchClose, // "u...": close a running instance
};

struct TessalyCommandLine
{
    RegistrationRequest registration = RegistrationNone;
    // Started by COM for a client ("Embedding" or "Automation").
    bool forClient = false;
    FirstSwitch first = SwitchNone;
    // Every argument after the program's name that begins with '/' or '-',
    // without that character.
    std::vector<CString> switches;
};

// commandLine: the whole command line, the program's name first.
TessalyCommandLine ParseTessalyCommandLine(LPCWSTR commandLine);
