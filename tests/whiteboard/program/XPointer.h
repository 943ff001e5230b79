// The pointer picture the X display shows, read back from the X server by a
// small script of the X side (the X fixes extension's cursor image).
#pragma once

#include "QuorvinProcess.h"
#include "XInput.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The pointer picture the X server shows, with its hot spot, read by a
// small script of the X side; pixels are ARGB, rows from the top.
struct PointerPicture
{
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<DWORD> argb;

    DWORD At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    static bool Shown(DWORD p) { return (p >> 24) != 0; }

    // Shown pixels close to the colour.
    int CountOf(COLORREF colour) const
    {
        int n = 0;
        for (DWORD p : argb) {
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (Shown(p) && abs(r - GetRValue(colour)) < 40 && abs(g - GetGValue(colour)) < 40 &&
                abs(b - GetBValue(colour)) < 40)
                ++n;
        }
        return n;
    }
    // Where the picture points: its first shown pixel from the top.
    POINT Tip() const
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Shown(At(x, y)))
                    return POINT{x, y};
        return POINT{-1, -1};
    }
};

inline bool ReadPointerPicture(PointerPicture& picture)
{
    LARGE_INTEGER now = {};
    ::QueryPerformanceCounter(&now);
    char name[96];
    snprintf(name, sizeof name, "/tmp/quorvin-pointer-%lu-%llx.txt", ::GetCurrentProcessId(),
             static_cast<unsigned long long>(now.QuadPart));
    const CString windowsPath = WindowsPath(name);
    const std::string script = X_CURSOR_SCRIPT;
    // The script has written its file when it ends.
    if (RunUnixCommand(L"/usr/bin/python3 " + std::wstring(script.begin(), script.end()) + L" " +
                       std::wstring(name, name + strlen(name))) != 0)
        return false;
    FILE* f = _wfopen(windowsPath, L"r");
    bool read = false;
    if (f) {
        PointerPicture p;
        if (fscanf(f, "%d %d %d %d", &p.width, &p.height, &p.xhot, &p.yhot) == 4 && p.width > 0 &&
            p.height > 0 && p.width <= 256 && p.height <= 256) {
            p.argb.resize(static_cast<size_t>(p.width) * p.height);
            read = true;
            for (DWORD& pixel : p.argb) {
                unsigned value = 0;
                read = read && fscanf(f, "%x", &value) == 1;
                pixel = value;
            }
        }
        fclose(f);
        if (read)
            picture = p;
    }
    ::DeleteFileW(windowsPath);
    return read;
}

// P typed over the board at (x, y), and the pointer turns into the pen's.
// xdotool runs beside the test, so each step waits for what it did: the
// pointer at (x, y) before the picture is read, the new picture after.
inline bool ArmPenWithP(int x, int y)
{
    const auto pointerAt = [](int px, int py) {
        return WaitUntil([&] {
            POINT at = {};
            return ::GetCursorPos(&at) && at.x == px && at.y == py;
        });
    };
    PointerPicture before, now;
    return XMove(x, y) && pointerAt(x, y) && ReadPointerPicture(before) && XKey(L"p") && XMove(x + 1, y) &&
           XMove(x, y) && WaitUntil([&] { return ReadPointerPicture(now) && now.argb != before.argb; });
}
