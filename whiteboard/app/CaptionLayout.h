// The caption of the program's picture and text shapes written line by line
// with TextOut: split at line breaks (and, for text shapes, at the escape
// character), placed by the shape's vertical and horizontal alignment. The
// layout is kept until the shape moves, resizes or its text or font changes.
#pragma once

#include "framework/Geometry.h"
#include "framework/StringCollections.h"
#include "framework/String.h"

class CDC;

class CCaptionLayout
{
public:
    void MarkStale() { m_bStale = true; }
    bool IsStale() const { return m_bStale; }

    // Lays the caption out when stale; singleLine keeps it one line;
    // breakOnEscape also splits at 0x1B. vAlign 1 centre, 2 bottom, else
    // top; hAlign 1 centre, 2 right, else left.
    void Layout(CDC* pDC, const CString& caption, const CRect& rc, bool singleLine, bool breakOnEscape,
                int hAlign, int vAlign);
    // Writes the lines with the text alignment of the layout.
    void Draw(CDC* pDC) const;

    const CStringArray& GetLines() const { return m_lines; }
    int GetFirstY() const { return m_nFirstY; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetAnchorX() const { return m_nAnchorX; }
    int GetTotalHeight() const { return m_nTotalHeight; }

private:
    bool m_bStale = true;
    CStringArray m_lines;
    UINT m_nAlign = TA_LEFT;
    int m_nWidest = 0;
    int m_nTotalHeight = 0;
    int m_nLineHeight = 0;
    int m_nFirstY = 0;
    int m_nAnchorX = 0;
    // What the layout was made from.
    CString m_strCaption;
    CRect m_rcUsed;
    bool m_bSingleLine = false;
    bool m_bBreakOnEscape = false;
    int m_nHAlign = 0;
    int m_nVAlign = 0;
    LOGFONTW m_font = {};
};
