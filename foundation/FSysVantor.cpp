/*
 * Splits delimited text, reads version strings from a file's version resource and turns the
 * thread's last error into text. The routines share no state; each appends to or fills objects
 * that the caller owns. When no path is given, GetModuleVersionInfo asks ModulePath for the file
 * behind the module handle, so both ways in end at the same file-based reading.
 */
#include "foundation/FSysVantor.h"

#include <cwchar>
#include <string>
#include <vector>

void CFSysVantor::SplitString(LPCWSTR text, LPCWSTR delimiter, CStringList& pieces)
{
    if (!text || !*text)
        return;
    // An empty delimiter would match everywhere without moving on.
    if (!delimiter || !*delimiter) {
        pieces.AddTail(CString(text));
        return;
    }
    const size_t step = wcslen(delimiter);
    LPCWSTR rest = text;
    // With "," the text "a,,b," gives "a", "" and "b": neighbouring delimiters keep an empty piece
    // between them, while the last hit leaves rest at the terminator.
    for (LPCWSTR hit = wcsstr(rest, delimiter); hit; hit = wcsstr(rest, delimiter)) {
        pieces.AddTail(CString(rest, (int)(hit - rest)));
        rest = hit + step;
    }
    if (*rest)
        pieces.AddTail(CString(rest));
}

namespace {

// The full path of a module, however long.
std::wstring ModulePath(HMODULE module)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(module, buffer.data(), (DWORD)buffer.size());
        if (n == 0)
            return std::wstring();
        // A path that does not fit is cut and the returned count equals the buffer size, so only a
        // smaller count proves the path whole. Otherwise the buffer doubles, 260 to 520 and on.
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

BOOL CFSysVantor::GetModuleVersionInfo(LPCWSTR path, HMODULE module, CString& productName,
                                       CString& internalName, CString& productVersion)
{
    std::wstring file = (path && *path) ? std::wstring(path) : ModulePath(module);
    if (file.empty())
        return FALSE;

    DWORD unused = 0;
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), &unused);
    if (size == 0)
        return FALSE;
    // The queries below return pointers into this block, so it must live until the strings are
    // copied.
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return FALSE;

    struct Translation { WORD language; WORD codePage; };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", (void**)&translations, &length)
        || !translations || length < sizeof(Translation))
        return FALSE;

    struct { LPCWSTR name; CString* target; } fields[] = {
        {L"ProductName", &productName},
        {L"InternalName", &internalName},
        {L"ProductVersion", &productVersion},
    };
    for (const auto& field : fields) {
        wchar_t query[64];
        // Language and code page are four hex digits each: 0x0409 and 0x04b0 give
        // "\StringFileInfo\040904b0\ProductName".
        swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
                 translations[0].codePage, field.name);
        LPCWSTR value = nullptr;
        UINT chars = 0;
        if (!VerQueryValueW(block.data(), query, (void**)&value, &chars) || !value)
            return FALSE;
        *field.target = value;
    }
    return TRUE;
}

void GetLastErrorText(CString& text, DWORD& errorCode)
{
    // Read first, because later calls may overwrite the thread's error code.
    errorCode = GetLastError();
    text.Empty();
    LPWSTR message = nullptr;
    // Inserts are ignored because no arguments are supplied for placeholders such as %1. The
    // system allocates the buffer, hence the LocalFree below.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                 | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, errorCode, LANG_USER_DEFAULT, (LPWSTR)&message, 0, nullptr);
    if (n && message)
        text = CString(message, (int)n);
    if (message)
        LocalFree(message);
}
