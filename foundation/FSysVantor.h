// Small system utilities: splitting text, reading a module's version strings
// and describing the thread's last error.
#pragma once

#include "framework/String.h"
#include "framework/StringCollections.h"

class CFSysVantor
{
public:
    virtual ~CFSysVantor() = default;

    // Appends the pieces of the text between the delimiters to the list. A
    // leading delimiter gives an empty first piece; a trailing one gives no
    // empty last piece; an empty text gives nothing.
    void SplitString(LPCWSTR text, LPCWSTR delimiter, CStringList& pieces);

    // Product name, internal name and product version from the first
    // translation of the version resource of the file at path, or of the
    // module when path is null or empty. FALSE when any is missing; those
    // read before the missing one are stored.
    BOOL GetModuleVersionInfo(LPCWSTR path, HMODULE module, CString& productName,
                              CString& internalName, CString& productVersion);
};

// Stores the thread's last error code and gives the system's text for it in
// the user's language; empty when the system has none.
void GetLastErrorText(CString& text, DWORD& errorCode);
