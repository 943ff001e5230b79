/*
 * Keeps a record's font settings and builds the GDI font from them on demand. Access by index ends
 * in the named setters, so their checks hold for both routes. A setter that accepts a value drops
 * the cached font, and the next GetFont builds another through the virtual CreateFont. A pointer
 * from GetFont is therefore good only until the next change or the record's end.
 */
#include "engine/base/FOFontProperties.h"

#include "engine/base/FOFontUnits.h"
#include "framework/DC.h"

// Calls the free conversion function because a virtual call from a base constructor would not
// reach a derived class's PointsToLogical.
CFOFontProperties::CFOFontProperties(int nId, LPCTSTR lpszFace, int nPoints, COLORREF crText)
    : CFOBaseProperties(nId), m_strFontFace(lpszFace), m_nFontSize(nPoints),
      m_nFontHeight(FOPointsToLogical(nPoints, nullptr, TRUE)), m_crTextColor(crText), m_nFontWeight(FW_NORMAL),
      m_bItalic(FALSE), m_bUnderline(FALSE), m_bStrikeOut(FALSE)
{
}

CFOFontProperties::~CFOFontProperties()
{
    ResetFont();
}

// TRUE means that the index is known, not that the value was taken: a size of 1 answers TRUE and
// changes nothing.
BOOL CFOFontProperties::SetFontPropValue(int nIndex, const FO_VALUE& value)
{
    switch (nIndex)
    {
    case FO_FONT_FACE: SetFontFaceName(value.m_strValue); break;
    case FO_FONT_SIZE: SetFontSize(value.m_nValue); break;
    case FO_FONT_HEIGHT: SetFontHeight(value.m_nValue); break;
    case FO_FONT_TEXT_COLOR: SetTextColor(value.m_crValue); break;
    case FO_FONT_WEIGHT: SetFontWeight(value.m_nValue); break;
    case FO_FONT_ITALIC: SetItalic(value.m_bValue); break;
    case FO_FONT_UNDERLINE: SetUnderline(value.m_bValue); break;
    case FO_FONT_STRIKEOUT: SetStrikeOut(value.m_bValue); break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFOFontProperties::GetFontPropValue(FO_VALUE& value, int nIndex) const
{
    switch (nIndex)
    {
    case FO_FONT_FACE: FOSetStringValue(value, m_strFontFace); break;
    case FO_FONT_SIZE: FOSetIntValue(value, m_nFontSize); break;
    case FO_FONT_HEIGHT: FOSetIntValue(value, m_nFontHeight); break;
    case FO_FONT_TEXT_COLOR: FOSetColorValue(value, m_crTextColor); break;
    case FO_FONT_WEIGHT: FOSetIntValue(value, m_nFontWeight); break;
    case FO_FONT_ITALIC: FOSetBoolValue(value, m_bItalic); break;
    case FO_FONT_UNDERLINE: FOSetBoolValue(value, m_bUnderline); break;
    case FO_FONT_STRIKEOUT: FOSetBoolValue(value, m_bStrikeOut); break;
    default:
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------------------ setters

void CFOFontProperties::SetFontFaceName(const CString& strFace)
{
    m_strFontFace = strFace;
    ResetFont();
}

void CFOFontProperties::SetFontFaceName(LPCTSTR lpszFace)
{
    // The explicit CString selects the other overload; handing on lpszFace itself would call this
    // one again.
    if (lpszFace)
        SetFontFaceName(CString(lpszFace));
}

int CFOFontProperties::SetFontSize(int nPoints)
{
    if (nPoints < 2)
        return 0;
    ResetFont();
    // Stored before the conversion, which takes nPoints by reference and may be overridden. At 96
    // dots per inch 12 points give a height of 12 * 96 / 72 = 16.
    m_nFontSize = nPoints;
    m_nFontHeight = PointsToLogical(nPoints, nullptr, TRUE);
    return m_nFontHeight;
}

// Accepts any height. The size follows with its fraction dropped: at 96 dots per inch 16 gives 12
// points and 15 gives 11.
void CFOFontProperties::SetFontHeight(int nHeight)
{
    ResetFont();
    m_nFontHeight = nHeight;
    m_nFontSize = LogicalToPoints(nHeight, nullptr, TRUE);
}

void CFOFontProperties::SetTextColor(COLORREF cr)
{
    m_crTextColor = cr;
    // CreateFont does not use the colour, yet the font is dropped here too, so pointers to it end
    // with a colour change as well.
    ResetFont();
}

void CFOFontProperties::SetFontWeight(int nWeight)
{
    if (!InRange(nWeight, 0, 1000))
        return;
    m_nFontWeight = nWeight;
    ResetFont();
}

void CFOFontProperties::SetItalic(BOOL b)
{
    m_bItalic = b;
    ResetFont();
}

void CFOFontProperties::SetUnderline(BOOL b)
{
    m_bUnderline = b;
    ResetFont();
}

void CFOFontProperties::SetStrikeOut(BOOL b)
{
    m_bStrikeOut = b;
    ResetFont();
}

// ---------------------------------------------------------------- the font

int CFOFontProperties::PointsToLogical(int& nPoints, CDC* pDC, BOOL bVertical)
{
    return FOPointsToLogical(nPoints, pDC, bVertical);
}

int CFOFontProperties::LogicalToPoints(int& nLogical, CDC* pDC, BOOL bVertical)
{
    return FOLogicalToPoints(nLogical, pDC, bVertical);
}

CFOFontProperties::DrawingObjects::~DrawingObjects()
{
    delete pFont;
}

CFOFontProperties::DrawingObjects& CFOFontProperties::Drawing() const
{
    if (!m_pDrawing)
        m_pDrawing.reset(new DrawingObjects);
    return *m_pDrawing;
}

// Drops the font alone: the holder and its pens and brushes stay, and a record that has never
// drawn gets no holder made for it.
void CFOFontProperties::ResetFont() const
{
    if (!m_pDrawing)
        return;
    delete m_pDrawing->pFont;
    m_pDrawing->pFont = nullptr;
}

CFont* CFOFontProperties::CreateFont(CDC* pDC)
{
    // A negative height asks GDI for that character height; a positive one would mean the cell
    // height, which includes the internal leading.
    int nHeight = -m_nFontHeight;
    if (m_nFontHeight <= 0)
    {
        // A copy, since PointsToLogical takes a reference and an override could otherwise alter
        // the stored size.
        int nPoints = m_nFontSize;
        nHeight = -PointsToLogical(nPoints, pDC, TRUE);
    }
    CFont* pFont = new CFont;
    pFont->CreateFont(nHeight, 0, 0, 0, m_nFontWeight, static_cast<BYTE>(m_bItalic),
                      static_cast<BYTE>(m_bUnderline), static_cast<BYTE>(m_bStrikeOut), DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      m_strFontFace);
    return pFont;
}

CFont* CFOFontProperties::GetFont(CDC* pDC)
{
    DrawingObjects& drawing = Drawing();
    // The device context matters only when the font is built; later calls get the same font
    // whatever pDC they pass.
    if (!drawing.pFont)
        drawing.pFont = CreateFont(pDC);
    return drawing.pFont;
}
