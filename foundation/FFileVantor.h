// Picking parts out of a file path.
#pragma once

#include "framework/String.h"

class CFFileVantor
{
public:
    // Which parts SplitPath joins; they always come in this order.
    enum PathPart
    {
        PathDrive = 0x1,     // "C:"
        PathDir = 0x2,       // "\folder\" with its trailing backslash
        PathFileName = 0x4,  // name without extension
        PathExtension = 0x8, // ".ext" with its dot
    };

    virtual ~CFFileVantor() = default;

    // The parts of path whose PathPart bit is set in parts, joined; a part the
    // path lacks adds nothing. SplitPath(exe, 3) is the exe's folder with its
    // trailing backslash, SplitPath(exe, 12) its file name.
    CString SplitPath(LPCWSTR path, UINT parts);
};
