/*
 * Converts between FO_FONT and LOGFONTW and runs the system font dialog. Both conversions scale by
 * FOScreenResolution, so points and pixels agree in either direction.
 */
#include "engine/ui/FOFontRecord.h"

#include <commdlg.h>
#include <cstdlib>
#include <cwchar>

int FOScreenResolution()
{
    HDC hdc = ::GetDC(nullptr);
    const int n = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    return n > 0 ? n : 96;
}

void FOFontToLogFont(const FO_FONT& font, LOGFONTW& lf)
{
    lf = LOGFONTW{};
    // At most 31 characters are copied; the zeroed structure supplies the terminator for a longer
    // name.
    wcsncpy(lf.lfFaceName, font.m_strFaceName, LF_FACESIZE - 1);
    // A negative height asks for character height, not cell height: 12 points at 96 pixels per
    // inch give -16. m_nHeight is not read here.
    lf.lfHeight = -::MulDiv(font.m_nPointSize, FOScreenResolution(), 72);
    lf.lfWeight = font.m_nWeight;
    lf.lfItalic = static_cast<BYTE>(font.m_bItalic != FALSE);
    lf.lfUnderline = static_cast<BYTE>(font.m_bUnderline != FALSE);
    lf.lfStrikeOut = static_cast<BYTE>(font.m_bStrikeout != FALSE);
}

void FOLogFontToFont(const LOGFONTW& lf, FO_FONT& font)
{
    font.m_strFaceName = lf.lfFaceName;
    font.m_nHeight = std::abs(lf.lfHeight);
    // The reverse step: 16 pixels at 96 per inch give 12 points.
    font.m_nPointSize = ::MulDiv(font.m_nHeight, 72, FOScreenResolution());
    font.m_nWeight = lf.lfWeight;
    font.m_bItalic = lf.lfItalic != 0;
    font.m_bUnderline = lf.lfUnderline != 0;
    font.m_bStrikeout = lf.lfStrikeOut != 0;
}

BOOL FOChooseScreenFont(HWND hOwner, LOGFONTW& lf, COLORREF& cr)
{
    CHOOSEFONTW cf = {};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = hOwner;
    cf.lpLogFont = &lf;
    cf.rgbColors = cr;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontW(&cf))
        return FALSE;
    cr = cf.rgbColors;
    return TRUE;
}
