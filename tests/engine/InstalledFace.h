// The first font face the screen lists: the text dialog offers only those,
// so tests that must find their face pick one of them.
#pragma once

#include "framework/String.h"

#include <windows.h>

inline CString SomeInstalledFace()
{
    CString strFace;
    HDC hdc = ::GetDC(nullptr);
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(
        hdc, &lf,
        [](const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM l) -> int {
            if (pFont->lfFaceName[0] == L'@')
                return 1;
            *reinterpret_cast<CString*>(l) = pFont->lfFaceName;
            return 0;
        },
        reinterpret_cast<LPARAM>(&strFace), 0);
    ::ReleaseDC(nullptr, hdc);
    return strFace;
}
