/*
 * Builds a view's two logical palettes: a copy of a given one for the back buffer, and a computed
 * one for the window on palette displays. Both are filled in a block from LogPaletteBlock, and
 * RealiseWindowPalette does nothing until CreateWindowPalette has succeeded.
 */
#include "engine/view/FOViewPalettes.h"

#include "engine/view/FODrawView.h"

void CFOViewPalettes::FillWindowPaletteEntries(PALETTEENTRY* pEntries)
{
    for (int i = 0; i < kWindowPaletteSize; ++i)
    {
        // Red changes fastest, then green, then blue: index 77 gives red 5 * 255 / 7 = 182, green
        // 36 and blue 85. Beyond index 255 blue would no longer fit a byte.
        pEntries[i].peRed = static_cast<BYTE>((i % 8) * 255 / 7);
        pEntries[i].peGreen = static_cast<BYTE>(((i / 8) % 8) * 255 / 7);
        pEntries[i].peBlue = static_cast<BYTE>((i / 64) * 85);
        pEntries[i].peFlags = 0;
    }
}

std::vector<BYTE> CFOViewPalettes::LogPaletteBlock(int n)
{
    // LOGPALETTE already holds one entry, hence n - 1; n must be at least 1.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n - 1));
    LOGPALETTE* p = reinterpret_cast<LOGPALETTE*>(block.data());
    p->palVersion = 0x300;
    p->palNumEntries = static_cast<WORD>(n);
    return block;
}

void CFOViewPalettes::SetBackBufferPalette(CPalette* pPalette)
{
    CFOBackBuffer& buffer = m_view.GetBackBuffer();
    // The old palette goes first, so passing null simply removes it.
    buffer.DropPalette();
    if (!pPalette || !pPalette->GetSafeHandle())
        return;
    const int n = pPalette->GetEntryCount();
    if (n <= 0)
        return;
    std::vector<BYTE> block = LogPaletteBlock(n);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pPalette->GetPaletteEntries(0, static_cast<UINT>(n), pLog->palPalEntry);
    if (buffer.palette.CreatePalette(pLog))
        buffer.SelectPalette();
}

void CFOViewPalettes::CreateWindowPalette()
{
    CClientDC dc(&m_view);
    if (!(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) || m_palWindow.GetSafeHandle())
        return;
    std::vector<BYTE> block = LogPaletteBlock(kWindowPaletteSize);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    FillWindowPaletteEntries(pLog->palPalEntry);
    if (!m_palWindow.CreatePalette(pLog))
        return;
    CPalette* pOld = dc.SelectPalette(&m_palWindow, FALSE);
    dc.RealizePalette();
    dc.SelectPalette(pOld, FALSE);
}

void CFOViewPalettes::RealiseWindowPalette()
{
    if (!m_palWindow.GetSafeHandle())
        return;
    // A client DC: a paint DC here would validate the window and lose a
    // repaint that is waiting.
    CClientDC dc(&m_view);
    CPalette* pOld = dc.SelectPalette(&m_palWindow, FALSE);
    dc.RealizePalette();
    dc.SelectPalette(pOld, FALSE);
}
