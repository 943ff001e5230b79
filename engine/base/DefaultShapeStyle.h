// The program's default shape style: the pen, fill, text, shadow and line-end
// settings that every new shape copies into its attribute record. The
// application replaces it whenever the user picks another tool, colour or
// width.
#pragma once

#include "framework/String.h"

class DefaultShapeStyle
{
public:
    // Pen width 3, user value 40, font size 12, everything else 0 or empty.
    DefaultShapeStyle();

    COLORREF m_crPenColor;
    COLORREF m_crFillColor;
    COLORREF m_crTextColor;
    int m_nPenWidth;
    int m_nUserValue; // carried for the application; shapes do not use it
    int m_nPenStyle;
    int m_nFillType;
    COLORREF m_crPatternColor;
    BOOL m_bShadow;
    int m_nStartArrow;
    int m_nEndArrow;
    int m_nFontSize;
    CString m_strFaceName; // applied only when not empty
};

// Copies the program's style into style and returns it.
DefaultShapeStyle& FOGetDefaultStyle(DefaultShapeStyle& style);
void FOSetDefaultStyle(DefaultShapeStyle style);
// Counts the replacements of the program's style: a record made from the
// style stays what the style makes while the count is the same.
unsigned FOGetDefaultStyleGeneration();
