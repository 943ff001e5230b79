// The other process of the shared-memory tests. Usage:
//   foundation_shm_peer NAME SIZE EXPECTED REPLY
// Opens the block NAME, checks that it begins with the UTF-16 text EXPECTED
// (exit 2 if not) and writes REPLY over it (exit 3 if that fails).
#include "foundation/FileMapping.h"

#include <cstdlib>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5)
        return 1;
    CFileMapping block;
    if (!block.Create(argv[1], (DWORD)wcstoul(argv[2], nullptr, 10)))
        return 4;
    const size_t expected = wcslen(argv[3]) * sizeof(wchar_t);
    if (block.GetSize() < expected || memcmp(block.GetData(), argv[3], expected) != 0)
        return 2;
    // The reply goes with its terminator so the reader sees where it ends.
    if (!block.Write(argv[4], (DWORD)((wcslen(argv[4]) + 1) * sizeof(wchar_t))))
        return 3;
    return 0;
}
