/*
 * Swaps a display context's default-quality font for a copy with its quality stated, and puts the
 * old one back on destruction. Each early return in the constructor leaves m_hStated null, which
 * tells the destructor there is nothing to undo.
 */
#include "engine/base/FOStatedFontScope.h"

BYTE CFOStatedFontScope::SystemQuality()
{
    BOOL bSmoothing = FALSE;
    if (!::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &bSmoothing, 0) || !bSmoothing)
        return NONANTIALIASED_QUALITY;
    UINT nType = 0;
    if (::SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &nType, 0) && nType == FE_FONTSMOOTHINGCLEARTYPE)
        return CLEARTYPE_QUALITY;
    return ANTIALIASED_QUALITY;
}

CFOStatedFontScope::CFOStatedFontScope(HDC hDC) : m_hDC(hDC)
{
    if (!m_hDC || ::GetDeviceCaps(m_hDC, TECHNOLOGY) != DT_RASDISPLAY)
        return; // printers and metafiles keep their own fonts untouched
    LOGFONTW lf = {};
    if (::GetObjectW(::GetCurrentObject(m_hDC, OBJ_FONT), sizeof lf, &lf) != sizeof lf)
        return;
    if (lf.lfQuality != DEFAULT_QUALITY)
        return; // stated already
    lf.lfQuality = SystemQuality();
    m_hStated = ::CreateFontIndirectW(&lf);
    if (m_hStated)
        m_hOld = ::SelectObject(m_hDC, m_hStated);
}

CFOStatedFontScope::~CFOStatedFontScope()
{
    if (!m_hStated)
        return;
    // The old font goes back first, because a font still selected into a context must not be
    // deleted.
    if (m_hOld)
        ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hStated);
}
