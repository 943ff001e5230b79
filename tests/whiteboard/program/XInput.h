// Real input on the X display for the program tests: the pointer moved, keys
// typed and strokes dragged with xdotool, where a user's hand would.
#pragma once

#include "QuorvinProcess.h"

#include <string>

inline std::wstring Num(int n)
{
    return std::to_wstring(n);
}

inline bool XMove(int x, int y)
{
    return Xdotool(L"mousemove " + Num(x) + L" " + Num(y));
}

inline bool XKey(const wchar_t* keys)
{
    return Xdotool(std::wstring(L"key ") + keys);
}

// The left button dragged in a straight line from (x0, y0) to (x1, y1) in
// steps of at most `step` pixels, in one xdotool run.
inline bool XDrag(int x0, int y0, int x1, int y1, int step = 8)
{
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int steps = (adx > ady ? adx : ady) / step + 1;
    std::wstring line = L"mousemove " + Num(x0) + L" " + Num(y0) + L" mousedown 1";
    for (int i = 1; i <= steps; ++i)
        line += L" mousemove " + Num(x0 + dx * i / steps) + L" " + Num(y0 + dy * i / steps) + L" sleep 0.01";
    line += L" mouseup 1";
    return Xdotool(line);
}
