#include "foundation/FFileVantor.h"

#include <cwchar>

// Split as the C runtime's path splitter does, but without its length limit
// and without fixed-size buffers: drive "X:", directory up to the last slash
// or backslash, extension from the last dot after it.
CString CFFileVantor::SplitPath(LPCWSTR path, UINT parts)
{
    if (!path)
        path = L"";
    const size_t length = wcslen(path);
    size_t dirStart = 0;
    if (length >= 2 && path[1] == L':')
        dirStart = 2;
    size_t nameStart = dirStart;
    for (size_t i = dirStart; i < length; ++i)
        if (path[i] == L'\\' || path[i] == L'/')
            nameStart = i + 1;
    size_t extStart = length;
    for (size_t i = length; i > nameStart; --i)
        if (path[i - 1] == L'.') {
            extStart = i - 1;
            break;
        }

    CString result;
    if (parts & PathDrive)
        result += CString(path, (int)dirStart);
    if (parts & PathDir)
        result += CString(path + dirStart, (int)(nameStart - dirStart));
    if (parts & PathFileName)
        result += CString(path + nameStart, (int)(extStart - nameStart));
    if (parts & PathExtension)
        result += CString(path + extStart, (int)(length - extStart));
    return result;
}
