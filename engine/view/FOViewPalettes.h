// The palettes of a page view on palette displays: the window's 3-3-2
// palette, made when the window is and realised when the system asks, and
// the copy of a palette a caller hands over for the back buffer and the
// screen copy. True-colour screens need neither.
#pragma once

#include "framework/GdiObjects.h"

#include <vector>

class CFODrawView;

class CFOViewPalettes
{
public:
    explicit CFOViewPalettes(CFODrawView& view) : m_view(view) {}
    CFOViewPalettes(const CFOViewPalettes&) = delete;
    CFOViewPalettes& operator=(const CFOViewPalettes&) = delete;

    static const int kWindowPaletteSize = 256;
    // The entries of the 3-3-2 window palette: red in the low three bits of
    // the index, green in the next three, blue in the top two.
    static void FillWindowPaletteEntries(PALETTEENTRY* pEntries);
    // A logical palette of n entries in one block, as CreatePalette wants
    // it, its entries zero.
    static std::vector<BYTE> LogPaletteBlock(int n);

    // Keeps a copy of the palette (none drops the copy).
    void SetBackBufferPalette(CPalette* pPalette);
    // Palette displays only.
    void CreateWindowPalette();
    void RealiseWindowPalette();
    CPalette* GetWindowPalette() { return m_palWindow.GetSafeHandle() ? &m_palWindow : nullptr; }

private:
    CFODrawView& m_view;
    CPalette m_palWindow;
};
