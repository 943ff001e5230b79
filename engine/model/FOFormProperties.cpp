#include "engine/model/FOFormProperties.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/model/FOBrushCache.h"
#include "engine/model/FOFontUnits.h"
#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOFormProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 3)

namespace {
const int kDefaultFontSize = 10;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}
}

CFOFormProperties::CFOFormProperties()
    : CFOBaseProperties(FO_RECORD_FORM),
      m_b3DBorder(FALSE), m_bCloseBox(FALSE), m_bMinBox(FALSE), m_bMaxBox(FALSE), m_bHelpBox(FALSE),
      m_bIcon(FALSE), m_bTitleBar(FALSE), m_bMarginLines(TRUE), m_nGridX(10), m_nGridY(10),
      m_crGridColor(RGB(0, 0, 0)), m_bGridVisible(FALSE), m_bSnapToGrid(TRUE), m_nGridStyle(1),
      m_nMarginLeft(14), m_nMarginTop(14), m_nMarginRight(14), m_nMarginBottom(14), m_nFrameStyle(102),
      m_bDesignMode(TRUE), m_bUserFlag(FALSE), m_bLinkFromPorts(FALSE), m_strFontFace(FO_SECOND_FONT_FACE),
      m_nFontSize(kDefaultFontSize), m_nFontHeight(FOPointsToLogical(kDefaultFontSize, nullptr, TRUE)),
      m_crTextColor(FOGetGlobals().clrInactiveCaptionText), m_nFontWeight(FW_NORMAL), m_bItalic(FALSE),
      m_bUnderline(FALSE), m_bStrikeOut(FALSE), m_crPageColor(RGB(255, 255, 255)),
      m_crBackColor(FOGetGlobals().clrAppWorkspace), m_nFillType(1), m_crPatternColor(RGB(0, 0, 0)),
      m_pBackBrush(nullptr), m_pFont(nullptr), m_pGridPen(nullptr)
{
}

CFOFormProperties::~CFOFormProperties()
{
    ResetFont();
    ReleaseGridPen();
}

template<class A, class B, class F>
void CFOFormProperties::ForStoredFields(A& a, B& b, F&& f)
{
    f(a.m_strName, b.m_strName);
    f(a.m_strCaption, b.m_strCaption);
    f(a.m_nFrameStyle, b.m_nFrameStyle);
    f(a.m_bDesignMode, b.m_bDesignMode);
    f(a.m_bUserFlag, b.m_bUserFlag);
    f(a.m_crPageColor, b.m_crPageColor);
    f(a.m_crBackColor, b.m_crBackColor);
    f(a.m_strFontFace, b.m_strFontFace);
    f(a.m_nFontSize, b.m_nFontSize);
    f(a.m_crTextColor, b.m_crTextColor);
    f(a.m_nFontHeight, b.m_nFontHeight);
    f(a.m_nFontWeight, b.m_nFontWeight);
    f(a.m_bItalic, b.m_bItalic);
    f(a.m_bUnderline, b.m_bUnderline);
    f(a.m_bStrikeOut, b.m_bStrikeOut);
    f(a.m_nGridX, b.m_nGridX);
    f(a.m_nGridY, b.m_nGridY);
    f(a.m_crGridColor, b.m_crGridColor);
    f(a.m_nMarginLeft, b.m_nMarginLeft);
    f(a.m_nMarginTop, b.m_nMarginTop);
    f(a.m_nMarginRight, b.m_nMarginRight);
    f(a.m_nMarginBottom, b.m_nMarginBottom);
    f(a.m_bGridVisible, b.m_bGridVisible);
    f(a.m_bMarginLines, b.m_bMarginLines);
    f(a.m_bCloseBox, b.m_bCloseBox);
    f(a.m_bMinBox, b.m_bMinBox);
    f(a.m_bMaxBox, b.m_bMaxBox);
    f(a.m_bHelpBox, b.m_bHelpBox);
    f(a.m_bIcon, b.m_bIcon);
    f(a.m_bTitleBar, b.m_bTitleBar);
    f(a.m_b3DBorder, b.m_b3DBorder);
    f(a.m_nFillType, b.m_nFillType);
    f(a.m_crPatternColor, b.m_crPatternColor);
    f(a.m_bLinkFromPorts, b.m_bLinkFromPorts);
    f(a.m_bSnapToGrid, b.m_bSnapToGrid);
    f(a.m_nGridStyle, b.m_nGridStyle);
}

void CFOFormProperties::Serialize(CArchive& ar)
{
    CFOBaseProperties::Serialize(ar);
    if (ar.IsStoring())
        ForStoredFields(*this, *this, [&ar](auto& field, auto&) { ar << field; });
    else
        ForStoredFields(*this, *this, [&ar](auto& field, auto&) { ar >> field; });
}

CFOBaseProperties* CFOFormProperties::Copy() const
{
    CFOFormProperties* pCopy = new CFOFormProperties;
    pCopy->m_nId = m_nId;
    ForStoredFields(*pCopy, *this, [](auto& to, const auto& from) { to = from; });
    return pCopy;
}

BOOL CFOFormProperties::IsEqual(const CFOBaseProperties& other) const
{
    if (m_nId != other.GetId())
        return FALSE;
    const CFOFormProperties* pOther = dynamic_cast<const CFOFormProperties*>(&other);
    if (!pOther)
        return FALSE;
    bool equal = true;
    ForStoredFields(*this, *pOther, [&equal](const auto& mine, const auto& theirs) {
        equal = equal && mine == theirs;
    });
    return equal ? TRUE : FALSE;
}

BOOL CFOFormProperties::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    const BOOL b = value.m_bValue;
    const int n = value.m_nValue;
    const COLORREF cr = value.m_crValue;
    switch (nPropId)
    {
    case P_ID_FORM_3D_BORDER: m_b3DBorder = b; break;
    case P_ID_FORM_CLOSE_BOX: m_bCloseBox = b; break;
    case P_ID_FORM_MIN_BOX: m_bMinBox = b; break;
    case P_ID_FORM_MAX_BOX: m_bMaxBox = b; break;
    case P_ID_FORM_HELP_BOX: m_bHelpBox = b; break;
    case P_ID_FORM_ICON: m_bIcon = b; break;
    case P_ID_FORM_TITLE_BAR: m_bTitleBar = b; break;
    case P_ID_FORM_MARGIN_LINES: m_bMarginLines = b; break;
    case P_ID_FORM_GRID_X: m_nGridX = n; break;
    case P_ID_FORM_GRID_Y: m_nGridY = n; break;
    case P_ID_FORM_GRID_COLOR: SetGridColor(cr); break;
    case P_ID_FORM_GRID_VISIBLE: m_bGridVisible = b; break;
    case P_ID_FORM_SNAP_TO_GRID: m_bSnapToGrid = b; break;
    case P_ID_FORM_GRID_STYLE: m_nGridStyle = n; break;
    case P_ID_FORM_MARGIN_LEFT: m_nMarginLeft = n; break;
    case P_ID_FORM_MARGIN_TOP: m_nMarginTop = n; break;
    case P_ID_FORM_MARGIN_RIGHT: m_nMarginRight = n; break;
    case P_ID_FORM_MARGIN_BOTTOM: m_nMarginBottom = n; break;
    case P_ID_FORM_NAME: m_strName = value.m_strValue; break;
    case P_ID_FORM_CAPTION: m_strCaption = value.m_strValue; break;
    case P_ID_FORM_FRAME_STYLE: m_nFrameStyle = n; break;
    case P_ID_FORM_DESIGN_MODE: m_bDesignMode = b; break;
    case P_ID_FORM_USER_FLAG: m_bUserFlag = b; break;
    case P_ID_FORM_LINK_FROM_PORTS: m_bLinkFromPorts = b; break;
    case P_ID_FORM_FONT_FACE: SetFontFaceName(value.m_strValue); break;
    case P_ID_FORM_FONT_SIZE: SetFontSize(n); break;
    case P_ID_FORM_FONT_HEIGHT: SetFontHeight(n); break;
    case P_ID_FORM_TEXT_COLOR: SetTextColor(cr); break;
    case P_ID_FORM_FONT_WEIGHT: SetFontWeight(n); break;
    case P_ID_FORM_ITALIC: SetItalic(b); break;
    case P_ID_FORM_UNDERLINE: SetUnderline(b); break;
    case P_ID_FORM_STRIKEOUT: SetStrikeOut(b); break;
    case P_ID_FORM_PAGE_COLOR: SetPageColor(cr); break;
    case P_ID_FORM_BACK_COLOR: m_crBackColor = cr; break;
    case P_ID_FORM_FILL_TYPE: SetFillType(n); break;
    case P_ID_FORM_PATTERN_COLOR: SetPatternColor(cr); break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFOFormProperties::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    auto setBool = [&value](BOOL b) { value.m_nValueType = FO_VALUE_BOOL; value.m_bValue = b; };
    auto setInt = [&value](int n) { value.m_nValueType = FO_VALUE_INT; value.m_nValue = n; };
    auto setColor = [&value](COLORREF cr) { value.m_nValueType = FO_VALUE_COLOR; value.m_crValue = cr; };
    auto setString = [&value](const CString& s) { value.m_nValueType = FO_VALUE_STRING; value.m_strValue = s; };
    switch (nPropId)
    {
    case P_ID_FORM_3D_BORDER: setBool(m_b3DBorder); break;
    case P_ID_FORM_CLOSE_BOX: setBool(m_bCloseBox); break;
    case P_ID_FORM_MIN_BOX: setBool(m_bMinBox); break;
    case P_ID_FORM_MAX_BOX: setBool(m_bMaxBox); break;
    case P_ID_FORM_HELP_BOX: setBool(m_bHelpBox); break;
    case P_ID_FORM_ICON: setBool(m_bIcon); break;
    case P_ID_FORM_TITLE_BAR: setBool(m_bTitleBar); break;
    case P_ID_FORM_MARGIN_LINES: setBool(m_bMarginLines); break;
    case P_ID_FORM_GRID_X: setInt(m_nGridX); break;
    case P_ID_FORM_GRID_Y: setInt(m_nGridY); break;
    case P_ID_FORM_GRID_COLOR: setColor(m_crGridColor); break;
    case P_ID_FORM_GRID_VISIBLE: setBool(m_bGridVisible); break;
    case P_ID_FORM_SNAP_TO_GRID: setBool(m_bSnapToGrid); break;
    case P_ID_FORM_GRID_STYLE: setInt(m_nGridStyle); break;
    case P_ID_FORM_MARGIN_LEFT: setInt(m_nMarginLeft); break;
    case P_ID_FORM_MARGIN_TOP: setInt(m_nMarginTop); break;
    case P_ID_FORM_MARGIN_RIGHT: setInt(m_nMarginRight); break;
    case P_ID_FORM_MARGIN_BOTTOM: setInt(m_nMarginBottom); break;
    case P_ID_FORM_NAME: setString(m_strName); break;
    case P_ID_FORM_CAPTION: setString(m_strCaption); break;
    case P_ID_FORM_FRAME_STYLE: setInt(m_nFrameStyle); break;
    case P_ID_FORM_DESIGN_MODE: setBool(m_bDesignMode); break;
    case P_ID_FORM_USER_FLAG: setBool(m_bUserFlag); break;
    case P_ID_FORM_LINK_FROM_PORTS: setBool(m_bLinkFromPorts); break;
    case P_ID_FORM_FONT_FACE: setString(m_strFontFace); break;
    case P_ID_FORM_FONT_SIZE: setInt(m_nFontSize); break;
    case P_ID_FORM_FONT_HEIGHT: setInt(m_nFontHeight); break;
    case P_ID_FORM_TEXT_COLOR: setColor(m_crTextColor); break;
    case P_ID_FORM_FONT_WEIGHT: setInt(m_nFontWeight); break;
    case P_ID_FORM_ITALIC: setBool(m_bItalic); break;
    case P_ID_FORM_UNDERLINE: setBool(m_bUnderline); break;
    case P_ID_FORM_STRIKEOUT: setBool(m_bStrikeOut); break;
    case P_ID_FORM_PAGE_COLOR: setColor(m_crPageColor); break;
    case P_ID_FORM_BACK_COLOR: setColor(m_crBackColor); break;
    case P_ID_FORM_FILL_TYPE: setInt(m_nFillType); break;
    case P_ID_FORM_PATTERN_COLOR: setColor(m_crPatternColor); break;
    default:
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------------------ setters

void CFOFormProperties::SetGridColor(COLORREF cr)
{
    m_crGridColor = cr;
    ReleaseGridPen();
}

void CFOFormProperties::SetFontFaceName(LPCTSTR lpszFace)
{
    if (!lpszFace)
        return;
    m_strFontFace = lpszFace;
    ResetFont();
}

int CFOFormProperties::SetFontSize(int nPoints)
{
    if (nPoints < 2)
        return 0;
    ResetFont();
    m_nFontSize = nPoints;
    m_nFontHeight = PointsToLogical(nPoints, nullptr, TRUE);
    return m_nFontHeight;
}

void CFOFormProperties::SetFontHeight(int nHeight)
{
    ResetFont();
    m_nFontHeight = nHeight;
    m_nFontSize = LogicalToPoints(nHeight, nullptr, TRUE);
}

void CFOFormProperties::SetTextColor(COLORREF cr)
{
    m_crTextColor = cr;
    ResetFont();
}

void CFOFormProperties::SetFontWeight(int nWeight)
{
    if (!InRange(nWeight, 0, 1000))
        return;
    m_nFontWeight = nWeight;
    ResetFont();
}

void CFOFormProperties::SetItalic(BOOL b)
{
    m_bItalic = b;
    ResetFont();
}

void CFOFormProperties::SetUnderline(BOOL b)
{
    m_bUnderline = b;
    ResetFont();
}

void CFOFormProperties::SetStrikeOut(BOOL b)
{
    m_bStrikeOut = b;
    ResetFont();
}

void CFOFormProperties::SetFillType(int nType)
{
    if (!InRange(nType, 0, 91))
        return;
    m_nFillType = nType;
    ResetBackBrush();
}

void CFOFormProperties::SetPatternColor(COLORREF cr)
{
    m_crPatternColor = cr;
    ResetBackBrush();
}

// ---------------------------------------------------------- drawing objects

int CFOFormProperties::PointsToLogical(int& nPoints, CDC* pDC, BOOL bVertical)
{
    return FOPointsToLogical(nPoints, pDC, bVertical);
}

int CFOFormProperties::LogicalToPoints(int& nLogical, CDC* pDC, BOOL bVertical)
{
    return FOLogicalToPoints(nLogical, pDC, bVertical);
}

void CFOFormProperties::ResetFont()
{
    delete m_pFont;
    m_pFont = nullptr;
}

void CFOFormProperties::ReleaseGridPen()
{
    delete m_pGridPen;
    m_pGridPen = nullptr;
}

CBrush* CFOFormProperties::CreateBackBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    FOMakeFillBrush(*pBrush, m_nFillType, FOFillUsesPatternColor(m_nFillType) ? m_crPatternColor : m_crPageColor);
    return pBrush;
}

CPen* CFOFormProperties::CreateGridPen(CDC*)
{
    CPen* pPen = new CPen;
    pPen->CreatePen(PS_SOLID, 1, m_crGridColor);
    return pPen;
}

CFont* CFOFormProperties::CreateFont(CDC* pDC)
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

CBrush* CFOFormProperties::GetBackBrush(CDC*)
{
    if (!m_pBackBrush)
        m_pBackBrush = FOGetBrushCache()->GetBrush(
            m_nFillType, FOFillUsesPatternColor(m_nFillType) ? m_crPatternColor : m_crPageColor);
    return m_pBackBrush;
}

CFont* CFOFormProperties::GetFont(CDC* pDC)
{
    if (!m_pFont)
        m_pFont = CreateFont(pDC);
    return m_pFont;
}

CPen* CFOFormProperties::GetGridPen(CDC* pDC)
{
    if (!m_pGridPen)
        m_pGridPen = CreateGridPen(pDC);
    return m_pGridPen;
}
