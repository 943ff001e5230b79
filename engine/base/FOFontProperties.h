// Base of the property records that carry a font: the shape attributes'
// text font and the form's caption font. Size in points and height in logical
// units follow each other; the font made from the settings is cached (it is
// the record's own) and dropped whenever one of them changes. The cache is
// made when a record first draws: a page of strokes holds records that never
// draw text, and each keeps only a null pointer for it. Both records
// number their eight font properties alike from their face identifier on, and
// store them together in one order.
#pragma once

#include "engine/base/FOBaseProperties.h"

#include <memory>

class CBrush;
class CDC;
class CFont;
class CPen;

// A font property's place after its record's face identifier.
enum FO_FONT_PROPERTY
{
    FO_FONT_FACE = 0,   // string
    FO_FONT_SIZE,       // int, points, 2 and up
    FO_FONT_HEIGHT,     // int, logical units
    FO_FONT_TEXT_COLOR, // colour
    FO_FONT_WEIGHT,     // int 0-1000
    FO_FONT_ITALIC,     // bool
    FO_FONT_UNDERLINE,  // bool
    FO_FONT_STRIKEOUT,  // bool
    FO_FONT_PROPERTY_COUNT
};

class CFOFontProperties : public CFOBaseProperties
{
public:
    ~CFOFontProperties() override;

    // A new font for the current settings, owned by the caller; a height of 0
    // or less falls back to the size in points.
    virtual CFont* CreateFont(CDC* pDC);
    virtual int PointsToLogical(int& nPoints, CDC* pDC, BOOL bVertical);
    virtual int LogicalToPoints(int& nLogical, CDC* pDC, BOOL bVertical);

    // The cached font, made on first use; the caller never deletes it.
    CFont* GetFont(CDC* pDC);
    void ResetFont() const;

    void SetFontFaceName(const CString& strFace);
    void SetFontFaceName(LPCTSTR lpszFace); // null ignored
    // Below 2 ignored (returns 0); else returns the new height for the screen.
    int SetFontSize(int nPoints);
    void SetFontHeight(int nHeight);
    void SetTextColor(COLORREF cr);
    void SetFontWeight(int nWeight); // outside 0-1000 ignored
    void SetItalic(BOOL b);
    void SetUnderline(BOOL b);
    void SetStrikeOut(BOOL b);

    const CString& GetFontFaceName() const { return m_strFontFace; }
    int GetFontSize() const { return m_nFontSize; }
    int GetFontHeight() const { return m_nFontHeight; }
    COLORREF GetTextColor() const { return m_crTextColor; }
    int GetFontWeight() const { return m_nFontWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikeOut() const { return m_bStrikeOut; }

protected:
    // Normal weight, no styles, the height of nPoints on the screen.
    CFOFontProperties(int nId, LPCTSTR lpszFace, int nPoints, COLORREF crText);

    // nIndex is an FO_FONT_PROPERTY; any other answers FALSE and changes
    // nothing. Setting takes the member of the property's type and goes
    // through the setters' checks.
    BOOL SetFontPropValue(int nIndex, const FO_VALUE& value);
    BOOL GetFontPropValue(FO_VALUE& value, int nIndex) const;

    // The font fields of a and b side by side, in the order both records
    // store them.
    template<class A, class B, class F> static void ForFontFields(A& a, B& b, F&& f)
    {
        f(a.m_strFontFace, b.m_strFontFace);
        f(a.m_nFontSize, b.m_nFontSize);
        f(a.m_crTextColor, b.m_crTextColor);
        f(a.m_nFontHeight, b.m_nFontHeight);
        f(a.m_nFontWeight, b.m_nFontWeight);
        f(a.m_bItalic, b.m_bItalic);
        f(a.m_bUnderline, b.m_bUnderline);
        f(a.m_bStrikeOut, b.m_bStrikeOut);
    }

    CString m_strFontFace;
    int m_nFontSize;
    int m_nFontHeight;
    COLORREF m_crTextColor;
    int m_nFontWeight;
    BOOL m_bItalic;
    BOOL m_bUnderline;
    BOOL m_bStrikeOut;

    // The drawing objects a record caches: its font, and the pens and
    // brushes a shape's record takes from the program's caches.
    struct DrawingObjects
    {
        ~DrawingObjects();
        CFont* pFont = nullptr;         // ours
        CBrush* pFillBrush = nullptr;   // the brush cache's
        CBrush* pShadowBrush = nullptr; // the brush cache's
        CPen* pPen = nullptr;           // the pen cache's
        CPen* pShadowPen = nullptr;     // the pen cache's
    };
    // Made on the first call. The objects follow from the stored fields
    // alone, so a record read through const (one that shapes share) makes
    // and keeps them as well.
    DrawingObjects& Drawing() const;
    // Null while nothing is cached.
    DrawingObjects* CachedDrawing() const { return m_pDrawing.get(); }

private:
    CFOFontProperties(const CFOFontProperties&) = delete;
    CFOFontProperties& operator=(const CFOFontProperties&) = delete;

    mutable std::unique_ptr<DrawingObjects> m_pDrawing;
};
