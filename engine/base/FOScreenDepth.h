// The screen's depth as pictures take it when they are made (planes and bits
// per pixel). Each reading asks the display system, and under Wine that is a
// round trip to its server costing far more than making an empty picture:
// a tool-box file of 500 icons spent most of its load asking 2000 times.
// While a CFOScreenDepthScope lives, every picture its thread makes takes the
// one reading the scope made, so a load sees one screen and asks once.
#pragma once

#include "framework/Types.h"

struct FOScreenDepth
{
    int nPlanes;
    int nBitsPerPixel;
};

// The reading of the innermost scope on this thread, else the screen now.
FOScreenDepth FOGetScreenDepth();

class CFOScreenDepthScope
{
public:
    // Reads the screen, unless an outer scope on this thread already did.
    CFOScreenDepthScope();
    ~CFOScreenDepthScope();
    CFOScreenDepthScope(const CFOScreenDepthScope&) = delete;
    CFOScreenDepthScope& operator=(const CFOScreenDepthScope&) = delete;

private:
    FOScreenDepth m_depth;
    const FOScreenDepth* m_pOuter;
};
