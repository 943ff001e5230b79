/*
 * Holds the program's one style behind functions that copy it in and out, and counts the
 * replacements so that a caller can tell when something made from an earlier style is out of date.
 */
#include "engine/base/DefaultShapeStyle.h"

namespace {
// Built on first use, so that shapes made during static initialisation
// already see it.
DefaultShapeStyle& ProgramStyle()
{
    static DefaultShapeStyle style;
    return style;
}

unsigned s_generation = 0;
}

DefaultShapeStyle::DefaultShapeStyle()
    : m_crPenColor(0), m_crFillColor(0), m_crTextColor(0), m_nPenWidth(3), m_nUserValue(40),
      m_nPenStyle(0), m_nFillType(0), m_crPatternColor(0), m_bShadow(FALSE), m_nStartArrow(0),
      m_nEndArrow(0), m_nFontSize(12)
{
}

DefaultShapeStyle& FOGetDefaultStyle(DefaultShapeStyle& style)
{
    style = ProgramStyle();
    return style;
}

void FOSetDefaultStyle(DefaultShapeStyle style)
{
    ProgramStyle() = style;
    // Counted even when the new style equals the old one.
    ++s_generation;
}

unsigned FOGetDefaultStyleGeneration()
{
    return s_generation;
}
