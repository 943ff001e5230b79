#include "engine/shapes/FOCompProperties.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/model/FOBrushCache.h"
#include "engine/model/FOFontUnits.h"
#include "engine/model/FOPenCache.h"
#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOCompProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 3)

namespace {
const int kDefaultFontSize = 12;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}
}

CFOCompProperties::CFOCompProperties()
    : CFOBaseProperties(FO_RECORD_SHAPE),
      m_nTextHorzAlign(1), m_nTextVertAlign(1), m_bMultiLine(FALSE), m_nType(0), m_bVisible(TRUE),
      m_bUserFlagA(FALSE), m_nTabOrder(0), m_bFlat(FALSE), m_bPrimarySelection(FALSE), m_bUserFlagB(TRUE),
      m_bUserFlagC(TRUE), m_bLocked(FALSE), m_bNoResize(FALSE), m_bNoSelect(FALSE), m_bNoMove(FALSE),
      m_bNoRotate(FALSE), m_bNoPrint(FALSE), m_bNoCopy(FALSE), m_bNoDelete(FALSE), m_bKeepAspect(FALSE),
      m_nPenWidth(1), m_crPenColor(RGB(0, 0, 0)), m_nPenStyle(0),
      m_crShadowColor(FOGetGlobals().clrStartBtnShadow), m_crShadowPatternColor(0), m_nShadowOffsetX(4),
      m_nShadowOffsetY(4), m_nShadowFillType(1), m_nShadowSubKind(3), m_bShadow(FALSE),
      m_strFontFace(FO_DEFAULT_FONT_FACE), m_nFontSize(kDefaultFontSize),
      m_nFontHeight(FOPointsToLogical(kDefaultFontSize, nullptr, TRUE)), m_crTextColor(0),
      m_nFontWeight(FW_NORMAL), m_bItalic(FALSE), m_bUnderline(FALSE), m_bStrikeOut(FALSE),
      m_crFillColor(FOGetGlobals().clrBtnFace), m_bFillFlag(TRUE), m_nFillType(1), m_nFillSubKind(3),
      m_crPatternColor(0), m_crBulletColor(0), m_nBulletType(0), m_nClickAction(0), m_nCursorKind(0),
      m_nStartArrow(0), m_nEndArrow(0), m_nStartArrowWidth(5), m_nEndArrowWidth(5), m_nStartArrowLength(6),
      m_nEndArrowLength(6), m_bNoPen(FALSE), m_nPortWidth(8), m_nPortHeight(8), m_nPortOption(0),
      m_pFillBrush(nullptr), m_pShadowBrush(nullptr), m_pPen(nullptr), m_pShadowPen(nullptr), m_pFont(nullptr)
{
}

CFOCompProperties::~CFOCompProperties()
{
    ResetFont();
}

template<class A, class B, class F>
void CFOCompProperties::ForStoredFields(A& a, B& b, F&& f)
{
    f(a.m_nTextHorzAlign, b.m_nTextHorzAlign);
    f(a.m_nTextVertAlign, b.m_nTextVertAlign);
    f(a.m_bMultiLine, b.m_bMultiLine);
    f(a.m_strName, b.m_strName);
    f(a.m_strCaption, b.m_strCaption);
    f(a.m_nType, b.m_nType);
    f(a.m_bVisible, b.m_bVisible);
    f(a.m_bUserFlagA, b.m_bUserFlagA);
    f(a.m_nTabOrder, b.m_nTabOrder);
    f(a.m_bFlat, b.m_bFlat);
    f(a.m_bPrimarySelection, b.m_bPrimarySelection);
    f(a.m_bUserFlagB, b.m_bUserFlagB);
    f(a.m_bLocked, b.m_bLocked);
    f(a.m_bUserFlagC, b.m_bUserFlagC);
    f(a.m_crFillColor, b.m_crFillColor);
    f(a.m_bFillFlag, b.m_bFillFlag);
    f(a.m_crPatternColor, b.m_crPatternColor);
    f(a.m_strFontFace, b.m_strFontFace);
    f(a.m_nFontSize, b.m_nFontSize);
    f(a.m_crTextColor, b.m_crTextColor);
    f(a.m_nFontHeight, b.m_nFontHeight);
    f(a.m_nFontWeight, b.m_nFontWeight);
    f(a.m_bItalic, b.m_bItalic);
    f(a.m_bUnderline, b.m_bUnderline);
    f(a.m_bStrikeOut, b.m_bStrikeOut);
    f(a.m_nPenWidth, b.m_nPenWidth);
    f(a.m_crPenColor, b.m_crPenColor);
    f(a.m_bNoPen, b.m_bNoPen);
    f(a.m_nPenStyle, b.m_nPenStyle);
    f(a.m_nFillType, b.m_nFillType);
    f(a.m_nFillSubKind, b.m_nFillSubKind);
    f(a.m_crShadowColor, b.m_crShadowColor);
    f(a.m_crShadowPatternColor, b.m_crShadowPatternColor);
    f(a.m_nShadowOffsetX, b.m_nShadowOffsetX);
    f(a.m_nShadowOffsetY, b.m_nShadowOffsetY);
    f(a.m_nShadowFillType, b.m_nShadowFillType);
    f(a.m_nShadowSubKind, b.m_nShadowSubKind);
    f(a.m_bShadow, b.m_bShadow);
    f(a.m_crBulletColor, b.m_crBulletColor);
    f(a.m_nBulletType, b.m_nBulletType);
    f(a.m_nClickAction, b.m_nClickAction);
    f(a.m_strClickTarget, b.m_strClickTarget);
    f(a.m_nCursorKind, b.m_nCursorKind);
    f(a.m_nStartArrow, b.m_nStartArrow);
    f(a.m_nEndArrow, b.m_nEndArrow);
    f(a.m_nStartArrowLength, b.m_nStartArrowLength);
    f(a.m_nStartArrowWidth, b.m_nStartArrowWidth);
    f(a.m_nEndArrowLength, b.m_nEndArrowLength);
    f(a.m_nEndArrowWidth, b.m_nEndArrowWidth);
    f(a.m_bNoResize, b.m_bNoResize);
    f(a.m_bNoSelect, b.m_bNoSelect);
    f(a.m_bNoMove, b.m_bNoMove);
    f(a.m_bNoRotate, b.m_bNoRotate);
    f(a.m_bNoPrint, b.m_bNoPrint);
    f(a.m_bNoDelete, b.m_bNoDelete);
    f(a.m_bNoCopy, b.m_bNoCopy);
    f(a.m_bKeepAspect, b.m_bKeepAspect);
    f(a.m_nPortWidth, b.m_nPortWidth);
    f(a.m_nPortHeight, b.m_nPortHeight);
    f(a.m_nPortOption, b.m_nPortOption);
}

void CFOCompProperties::Serialize(CArchive& ar)
{
    CFOBaseProperties::Serialize(ar);
    if (ar.IsStoring())
        ForStoredFields(*this, *this, [&ar](auto& field, auto&) { ar << field; });
    else
        ForStoredFields(*this, *this, [&ar](auto& field, auto&) { ar >> field; });
}

CFOBaseProperties* CFOCompProperties::Copy() const
{
    CFOCompProperties* pCopy = new CFOCompProperties;
    pCopy->m_nId = m_nId;
    ForStoredFields(*pCopy, *this, [](auto& to, const auto& from) { to = from; });
    return pCopy;
}

BOOL CFOCompProperties::IsEqual(const CFOBaseProperties& other) const
{
    if (m_nId != other.GetId())
        return FALSE;
    const CFOCompProperties* pOther = dynamic_cast<const CFOCompProperties*>(&other);
    if (!pOther)
        return FALSE;
    bool equal = true;
    ForStoredFields(*this, *pOther, [&equal](const auto& mine, const auto& theirs) {
        equal = equal && mine == theirs;
    });
    return equal ? TRUE : FALSE;
}

BOOL CFOCompProperties::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    const BOOL b = value.m_bValue;
    const int n = value.m_nValue;
    const COLORREF cr = value.m_crValue;
    const CString& s = value.m_strValue;
    switch (nPropId)
    {
    case P_ID_CAPTION: m_strCaption = s; break;
    case P_ID_TEXT_HORZ_ALIGN: m_nTextHorzAlign = n; break;
    case P_ID_TEXT_VERT_ALIGN: m_nTextVertAlign = n; break;
    case P_ID_MULTI_LINE: m_bMultiLine = b; break;
    case P_ID_NAME: m_strName = s; break;
    case P_ID_TYPE: m_nType = n; break;
    case P_ID_VISIBLE: m_bVisible = b; break;
    case P_ID_USER_FLAG_A: m_bUserFlagA = b; break;
    case P_ID_TAB_ORDER: m_nTabOrder = n; break;
    case P_ID_FLAT: m_bFlat = b; break;
    case P_ID_PRIMARY_SELECTION: m_bPrimarySelection = b; break;
    case P_ID_USER_FLAG_B: m_bUserFlagB = b; break;
    case P_ID_USER_FLAG_C: m_bUserFlagC = b; break;
    case P_ID_LOCKED: m_bLocked = b; break;
    case P_ID_NO_RESIZE: m_bNoResize = b; break;
    case P_ID_NO_SELECT: m_bNoSelect = b; break;
    case P_ID_NO_MOVE: m_bNoMove = b; break;
    case P_ID_NO_ROTATE: m_bNoRotate = b; break;
    case P_ID_NO_PRINT: m_bNoPrint = b; break;
    case P_ID_NO_COPY: m_bNoCopy = b; break;
    case P_ID_NO_DELETE: m_bNoDelete = b; break;
    case P_ID_KEEP_ASPECT: m_bKeepAspect = b; break;
    case P_ID_PEN_WIDTH: SetPenWidth(n); break;
    case P_ID_PEN_COLOR: SetPenColor(cr); break;
    case P_ID_PEN_STYLE: SetPenStyle(n); break;
    case P_ID_SHADOW_COLOR: SetShadowColor(cr); break;
    case P_ID_SHADOW_PATTERN_COLOR: SetShadowPatternColor(cr); break;
    case P_ID_SHADOW_OFFSET_X: m_nShadowOffsetX = n; break;
    case P_ID_SHADOW_OFFSET_Y: m_nShadowOffsetY = n; break;
    case P_ID_SHADOW_FILL_TYPE: SetShadowFillType(n); break;
    case P_ID_SHADOW_SUB_KIND: SetShadowSubKind(n); break;
    case P_ID_SHADOW: m_bShadow = b; break;
    case P_ID_FONT_FACE: SetFontFaceName(s); break;
    case P_ID_FONT_SIZE: SetFontSize(n); break;
    case P_ID_FONT_HEIGHT: SetFontHeight(n); break;
    case P_ID_TEXT_COLOR: SetTextColor(cr); break;
    case P_ID_FONT_WEIGHT: SetFontWeight(n); break;
    case P_ID_ITALIC: SetItalic(b); break;
    case P_ID_UNDERLINE: SetUnderline(b); break;
    case P_ID_STRIKEOUT: SetStrikeOut(b); break;
    case P_ID_FILL_COLOR: SetFillColor(cr); break;
    case P_ID_FILL_FLAG: SetFillFlag(b); break;
    case P_ID_FILL_TYPE: SetFillType(n); break;
    case P_ID_FILL_SUB_KIND: SetFillSubKind(n); break;
    case P_ID_PATTERN_COLOR: SetPatternColor(cr); break;
    case P_ID_BULLET_COLOR: m_crBulletColor = cr; break;
    case P_ID_BULLET_TYPE: m_nBulletType = n; break;
    case P_ID_CLICK_ACTION: m_nClickAction = n; break;
    case P_ID_CURSOR: m_nCursorKind = n; break;
    case P_ID_CLICK_TARGET: m_strClickTarget = s; break;
    case P_ID_START_ARROW: m_nStartArrow = n; break;
    case P_ID_END_ARROW: m_nEndArrow = n; break;
    case P_ID_START_ARROW_WIDTH: m_nStartArrowWidth = n; break;
    case P_ID_END_ARROW_WIDTH: m_nEndArrowWidth = n; break;
    case P_ID_START_ARROW_LENGTH: m_nStartArrowLength = n; break;
    case P_ID_END_ARROW_LENGTH: m_nEndArrowLength = n; break;
    case P_ID_NO_PEN: SetNoPen(b); break;
    case P_ID_PORT_WIDTH: m_nPortWidth = n; break;
    case P_ID_PORT_HEIGHT: m_nPortHeight = n; break;
    case P_ID_PORT_OPTION: m_nPortOption = n; break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFOCompProperties::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    auto setBool = [&value](BOOL b) { value.m_nValueType = FO_VALUE_BOOL; value.m_bValue = b; };
    auto setInt = [&value](int n) { value.m_nValueType = FO_VALUE_INT; value.m_nValue = n; };
    auto setColor = [&value](COLORREF cr) { value.m_nValueType = FO_VALUE_COLOR; value.m_crValue = cr; };
    auto setString = [&value](const CString& s) { value.m_nValueType = FO_VALUE_STRING; value.m_strValue = s; };
    switch (nPropId)
    {
    case P_ID_CAPTION: setString(m_strCaption); break;
    case P_ID_TEXT_HORZ_ALIGN: setInt(m_nTextHorzAlign); break;
    case P_ID_TEXT_VERT_ALIGN: setInt(m_nTextVertAlign); break;
    case P_ID_MULTI_LINE: setBool(m_bMultiLine); break;
    case P_ID_NAME: setString(m_strName); break;
    case P_ID_TYPE: setInt(m_nType); break;
    case P_ID_VISIBLE: setBool(m_bVisible); break;
    case P_ID_USER_FLAG_A: setBool(m_bUserFlagA); break;
    case P_ID_TAB_ORDER: setInt(m_nTabOrder); break;
    case P_ID_FLAT: setBool(m_bFlat); break;
    case P_ID_PRIMARY_SELECTION: setBool(m_bPrimarySelection); break;
    case P_ID_USER_FLAG_B: setBool(m_bUserFlagB); break;
    case P_ID_USER_FLAG_C: setBool(m_bUserFlagC); break;
    case P_ID_LOCKED: setBool(m_bLocked); break;
    case P_ID_NO_RESIZE: setBool(m_bNoResize); break;
    case P_ID_NO_SELECT: setBool(m_bNoSelect); break;
    case P_ID_NO_MOVE: setBool(m_bNoMove); break;
    case P_ID_NO_ROTATE: setBool(m_bNoRotate); break;
    case P_ID_NO_PRINT: setBool(m_bNoPrint); break;
    case P_ID_NO_COPY: setBool(m_bNoCopy); break;
    case P_ID_NO_DELETE: setBool(m_bNoDelete); break;
    case P_ID_KEEP_ASPECT: setBool(m_bKeepAspect); break;
    case P_ID_PEN_WIDTH: setInt(m_nPenWidth); break;
    case P_ID_PEN_COLOR: setColor(m_crPenColor); break;
    case P_ID_PEN_STYLE: setInt(m_nPenStyle); break;
    case P_ID_SHADOW_COLOR: setColor(m_crShadowColor); break;
    case P_ID_SHADOW_PATTERN_COLOR: setColor(m_crShadowPatternColor); break;
    case P_ID_SHADOW_OFFSET_X: setInt(m_nShadowOffsetX); break;
    case P_ID_SHADOW_OFFSET_Y: setInt(m_nShadowOffsetY); break;
    case P_ID_SHADOW_FILL_TYPE: setInt(m_nShadowFillType); break;
    case P_ID_SHADOW_SUB_KIND: setInt(m_nShadowSubKind); break;
    case P_ID_SHADOW: setBool(m_bShadow); break;
    case P_ID_FONT_FACE: setString(m_strFontFace); break;
    case P_ID_FONT_SIZE: setInt(m_nFontSize); break;
    case P_ID_FONT_HEIGHT: setInt(m_nFontHeight); break;
    case P_ID_TEXT_COLOR: setColor(m_crTextColor); break;
    case P_ID_FONT_WEIGHT: setInt(m_nFontWeight); break;
    case P_ID_ITALIC: setBool(m_bItalic); break;
    case P_ID_UNDERLINE: setBool(m_bUnderline); break;
    case P_ID_STRIKEOUT: setBool(m_bStrikeOut); break;
    case P_ID_FILL_COLOR: setColor(m_crFillColor); break;
    case P_ID_FILL_FLAG: setBool(m_bFillFlag); break;
    case P_ID_FILL_TYPE: setInt(m_nFillType); break;
    case P_ID_FILL_SUB_KIND: setInt(m_nFillSubKind); break;
    case P_ID_PATTERN_COLOR: setColor(m_crPatternColor); break;
    case P_ID_BULLET_COLOR: setColor(m_crBulletColor); break;
    case P_ID_BULLET_TYPE: setInt(m_nBulletType); break;
    case P_ID_CLICK_ACTION: setInt(m_nClickAction); break;
    case P_ID_CURSOR: setInt(m_nCursorKind); break;
    case P_ID_CLICK_TARGET: setString(m_strClickTarget); break;
    case P_ID_START_ARROW: setInt(m_nStartArrow); break;
    case P_ID_END_ARROW: setInt(m_nEndArrow); break;
    case P_ID_START_ARROW_WIDTH: setInt(m_nStartArrowWidth); break;
    case P_ID_END_ARROW_WIDTH: setInt(m_nEndArrowWidth); break;
    case P_ID_START_ARROW_LENGTH: setInt(m_nStartArrowLength); break;
    case P_ID_END_ARROW_LENGTH: setInt(m_nEndArrowLength); break;
    case P_ID_NO_PEN: setBool(m_bNoPen); break;
    case P_ID_PORT_WIDTH: setInt(m_nPortWidth); break;
    case P_ID_PORT_HEIGHT: setInt(m_nPortHeight); break;
    case P_ID_PORT_OPTION: setInt(m_nPortOption); break;
    default:
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------------------ setters

void CFOCompProperties::SetPenWidth(int nWidth)
{
    m_nPenWidth = nWidth;
    ResetPen();
    ResetShadowPen();
}

void CFOCompProperties::SetPenColor(COLORREF cr)
{
    m_crPenColor = cr;
    ResetPen();
}

void CFOCompProperties::SetPenStyle(int nStyle)
{
    if (!InRange(nStyle, 0, 4))
        return;
    m_nPenStyle = nStyle;
    ResetPen();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowColor(COLORREF cr)
{
    m_crShadowColor = cr;
    ResetShadowBrush();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowPatternColor(COLORREF cr)
{
    m_crShadowPatternColor = cr;
    ResetShadowBrush();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowFillType(int nType)
{
    if (!InRange(nType, 0, 91))
        return;
    m_nShadowFillType = nType;
    ResetShadowBrush();
    // The shadow pen's colour depends on whether the shadow is solid.
    ResetShadowPen();
}

void CFOCompProperties::SetShadowSubKind(int nKind)
{
    if (!InRange(nKind, 0, 5))
        return;
    m_nShadowSubKind = nKind;
    ResetShadowBrush();
}

void CFOCompProperties::SetFontFaceName(const CString& strFace)
{
    m_strFontFace = strFace;
    ResetFont();
}

int CFOCompProperties::SetFontSize(int nPoints)
{
    if (nPoints < 2)
        return 0;
    ResetFont();
    m_nFontSize = nPoints;
    m_nFontHeight = PointsToLogical(nPoints, nullptr, TRUE);
    return m_nFontHeight;
}

void CFOCompProperties::SetFontHeight(int nHeight)
{
    ResetFont();
    m_nFontHeight = nHeight;
    m_nFontSize = LogicalToPoints(nHeight, nullptr, TRUE);
}

void CFOCompProperties::SetTextColor(COLORREF cr)
{
    m_crTextColor = cr;
    ResetFont();
}

void CFOCompProperties::SetFontWeight(int nWeight)
{
    if (!InRange(nWeight, 0, 1000))
        return;
    m_nFontWeight = nWeight;
    ResetFont();
}

void CFOCompProperties::SetItalic(BOOL b)
{
    m_bItalic = b;
    ResetFont();
}

void CFOCompProperties::SetUnderline(BOOL b)
{
    m_bUnderline = b;
    ResetFont();
}

void CFOCompProperties::SetStrikeOut(BOOL b)
{
    m_bStrikeOut = b;
    ResetFont();
}

void CFOCompProperties::SetFillType(int nType)
{
    if (!InRange(nType, 0, 91))
        return;
    m_nFillType = nType;
    ResetFillBrush();
}

void CFOCompProperties::SetFillSubKind(int nKind)
{
    if (!InRange(nKind, 0, 5))
        return;
    m_nFillSubKind = nKind;
    ResetFillBrush();
}

void CFOCompProperties::SetPatternColor(COLORREF cr)
{
    m_crPatternColor = cr;
    ResetFillBrush();
}

void CFOCompProperties::SetNoPen(BOOL b)
{
    m_bNoPen = b;
    ResetPen();
    ResetShadowPen();
}

// ---------------------------------------------------------- drawing objects

void CFOCompProperties::ResetFont()
{
    delete m_pFont;
    m_pFont = nullptr;
}

CBrush* CFOCompProperties::CreateFillBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    FOMakeFillBrush(*pBrush, m_nFillType, FOFillUsesPatternColor(m_nFillType) ? m_crPatternColor : m_crFillColor);
    return pBrush;
}

CBrush* CFOCompProperties::CreateShadowBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    FOMakeFillBrush(*pBrush, m_nShadowFillType,
                    FOFillUsesPatternColor(m_nShadowFillType) ? m_crShadowPatternColor : m_crShadowColor);
    return pBrush;
}

CFont* CFOCompProperties::CreateFont(CDC* pDC)
{
    int nHeight = -m_nFontHeight;
    if (m_nFontHeight <= 0)
    {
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

int CFOCompProperties::PointsToLogical(int& nPoints, CDC* pDC, BOOL bVertical)
{
    return FOPointsToLogical(nPoints, pDC, bVertical);
}

int CFOCompProperties::LogicalToPoints(int& nLogical, CDC* pDC, BOOL bVertical)
{
    return FOLogicalToPoints(nLogical, pDC, bVertical);
}

CBrush* CFOCompProperties::GetFillBrush(CDC*)
{
    if (!m_pFillBrush)
        m_pFillBrush = FOGetBrushCache()->GetBrush(
            m_nFillType, FOFillUsesPatternColor(m_nFillType) ? m_crPatternColor : m_crFillColor);
    return m_pFillBrush;
}

CBrush* CFOCompProperties::GetShadowBrush(CDC*)
{
    if (!m_pShadowBrush)
        m_pShadowBrush = FOGetBrushCache()->GetBrush(
            m_nShadowFillType,
            FOFillUsesPatternColor(m_nShadowFillType) ? m_crShadowPatternColor : m_crShadowColor);
    return m_pShadowBrush;
}

CPen* CFOCompProperties::GetPen(CDC*)
{
    if (!m_pPen)
        m_pPen = FOGetPenCache()->GetPen(m_bNoPen ? FO_PEN_NULL_STYLE : m_nPenStyle, m_nPenWidth, m_crPenColor);
    return m_pPen;
}

CPen* CFOCompProperties::GetShadowPen(CDC*)
{
    if (!m_pShadowPen)
        m_pShadowPen = FOGetPenCache()->GetPen(m_bNoPen ? FO_PEN_NULL_STYLE : m_nPenStyle, m_nPenWidth,
                                               m_nShadowFillType == 1 ? m_crShadowColor : m_crShadowPatternColor);
    return m_pShadowPen;
}

CFont* CFOCompProperties::GetFont(CDC* pDC)
{
    if (!m_pFont)
        m_pFont = CreateFont(pDC);
    return m_pFont;
}
