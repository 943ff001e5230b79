#pragma once

#include <windows.h>

// While it lives, a device context holds a copy of its current font whose
// quality is stated (the system's own smoothing setting) instead of "default".
// Every shape saves and restores the context around its drawing, and each
// restore selects the font again: Wine resolves a default-quality font's
// smoothing at every selection, a stated one it takes as it is. On a page of
// thousands of strokes that lookup costs more than the strokes. The pixels
// stay the same: the stated quality is the one "default" resolves to.
class CFOStatedFontScope
{
public:
    explicit CFOStatedFontScope(HDC hDC);
    ~CFOStatedFontScope();
    CFOStatedFontScope(const CFOStatedFontScope&) = delete;
    CFOStatedFontScope& operator=(const CFOStatedFontScope&) = delete;

    // The quality a default-quality font is drawn with on this system.
    static BYTE SystemQuality();

private:
    HDC m_hDC = nullptr;
    HFONT m_hStated = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
