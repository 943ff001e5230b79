/*
 * Holds the values of one form record and gives three ways to them: by identifier through
 * SetPropValue and GetPropValue, by direct accessors, and as one ordered list of fields that
 * serves Serialize, Copy and IsEqual. Font identifiers and font fields are passed on to the base
 * class. The page brush and grid pen are derived from the fill and colour values: they are made
 * when first asked for, and the setters of those values drop them so that the next request builds
 * them anew.
 */
#include "engine/model/FOFormProperties.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOBrushCache.h"
#include "engine/base/FOStoredFields.h"
#include "framework/DC.h"

// Schema 3 with the versionable flag: under MFC's rules, a record stored with another schema
// number reaches Serialize instead of being turned away.
IMPLEMENT_SERIAL(CFOFormProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 3)

CFOFormProperties::CFOFormProperties()
    : CFOFontProperties(FO_RECORD_FORM, FO_SECOND_FONT_FACE, 10, FOGetGlobals().clrInactiveCaptionText),
      m_b3DBorder(FALSE), m_bCloseBox(FALSE), m_bMinBox(FALSE), m_bMaxBox(FALSE), m_bHelpBox(FALSE),
      m_bIcon(FALSE), m_bTitleBar(FALSE), m_bMarginLines(TRUE), m_nGridX(10), m_nGridY(10),
      m_crGridColor(RGB(0, 0, 0)), m_bGridVisible(FALSE), m_bSnapToGrid(TRUE), m_nGridStyle(1),
      m_nMarginLeft(14), m_nMarginTop(14), m_nMarginRight(14), m_nMarginBottom(14), m_nFrameStyle(102),
      m_bDesignMode(TRUE), m_bUserFlag(FALSE), m_bLinkFromPorts(FALSE), m_crPageColor(RGB(255, 255, 255)),
      m_crBackColor(FOGetGlobals().clrAppWorkspace), m_nFillType(1), m_crPatternColor(RGB(0, 0, 0)),
      m_pBackBrush(nullptr), m_pGridPen(nullptr)
{
}

CFOFormProperties::~CFOFormProperties()
{
    // The brush is not freed with the pen because it is borrowed; deleting it would leave the
    // brush cache with a dead pointer.
    ReleaseGridPen();
}

// The order of these lines is the stored format. Moving, adding or removing one shifts what
// follows in existing archives, and swapping two of the same type would exchange their values
// without an error. A new field left out here would be neither saved, copied nor compared. The
// cached brush and pen stay out on purpose: they can be rebuilt from the fields, and a copied pen
// pointer would have two owners. A and B are separate types so that one side can be const.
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
    // The font fields sit in the middle of the record, and must stay there. The list here has 2
    // strings and 26 numbers; the base adds 1 and 7 to reach the 3 and 33 in the header. f is
    // passed without forwarding because it is used again below.
    ForFontFields(a, b, f);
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
    FOStoredFields::Serialize(*this, ar);
}

CFOBaseProperties* CFOFormProperties::Copy() const
{
    return FOStoredFields::Copy(*this);
}

BOOL CFOFormProperties::IsEqual(const CFOBaseProperties& other) const
{
    return FOStoredFields::IsEqual(*this, other);
}

BOOL CFOFormProperties::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    // The eight font identifiers are consecutive, so the base gets an index from 0 to 7:
    // P_ID_FORM_TEXT_COLOR, 2036, becomes 3. An identifier put inside this range would also go to
    // the base.
    if (nPropId >= P_ID_FORM_FONT_FACE && nPropId <= P_ID_FORM_STRIKEOUT)
        return SetFontPropValue(nPropId - P_ID_FORM_FONT_FACE, value);
    // All three are read up front, but a case uses just the one that fits its identifier, so the
    // caller must fill in the matching member.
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
    // Goes through the setter, as do page colour, fill type and pattern colour below, because a
    // plain assignment would leave the old pen or brush in use.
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
    case P_ID_FORM_PAGE_COLOR: SetPageColor(cr); break;
    // Assigned directly, since the page brush does not depend on the colour around the page.
    case P_ID_FORM_BACK_COLOR: m_crBackColor = cr; break;
    case P_ID_FORM_FILL_TYPE: SetFillType(n); break;
    case P_ID_FORM_PATTERN_COLOR: SetPatternColor(cr); break;
    default:
        // Unknown identifiers, the unused gaps in the numbering included, change nothing.
        return FALSE;
    }
    // TRUE means that the identifier is known. A fill type out of range also ends here, with the
    // old type kept.
    return TRUE;
}

BOOL CFOFormProperties::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    // The same shift as in SetPropValue; the two must agree on the font indexes.
    if (nPropId >= P_ID_FORM_FONT_FACE && nPropId <= P_ID_FORM_STRIKEOUT)
        return GetFontPropValue(value, nPropId - P_ID_FORM_FONT_FACE);
    switch (nPropId)
    {
    case P_ID_FORM_3D_BORDER: FOSetBoolValue(value, m_b3DBorder); break;
    case P_ID_FORM_CLOSE_BOX: FOSetBoolValue(value, m_bCloseBox); break;
    case P_ID_FORM_MIN_BOX: FOSetBoolValue(value, m_bMinBox); break;
    case P_ID_FORM_MAX_BOX: FOSetBoolValue(value, m_bMaxBox); break;
    case P_ID_FORM_HELP_BOX: FOSetBoolValue(value, m_bHelpBox); break;
    case P_ID_FORM_ICON: FOSetBoolValue(value, m_bIcon); break;
    case P_ID_FORM_TITLE_BAR: FOSetBoolValue(value, m_bTitleBar); break;
    case P_ID_FORM_MARGIN_LINES: FOSetBoolValue(value, m_bMarginLines); break;
    case P_ID_FORM_GRID_X: FOSetIntValue(value, m_nGridX); break;
    case P_ID_FORM_GRID_Y: FOSetIntValue(value, m_nGridY); break;
    case P_ID_FORM_GRID_COLOR: FOSetColorValue(value, m_crGridColor); break;
    case P_ID_FORM_GRID_VISIBLE: FOSetBoolValue(value, m_bGridVisible); break;
    case P_ID_FORM_SNAP_TO_GRID: FOSetBoolValue(value, m_bSnapToGrid); break;
    case P_ID_FORM_GRID_STYLE: FOSetIntValue(value, m_nGridStyle); break;
    case P_ID_FORM_MARGIN_LEFT: FOSetIntValue(value, m_nMarginLeft); break;
    case P_ID_FORM_MARGIN_TOP: FOSetIntValue(value, m_nMarginTop); break;
    case P_ID_FORM_MARGIN_RIGHT: FOSetIntValue(value, m_nMarginRight); break;
    case P_ID_FORM_MARGIN_BOTTOM: FOSetIntValue(value, m_nMarginBottom); break;
    case P_ID_FORM_NAME: FOSetStringValue(value, m_strName); break;
    case P_ID_FORM_CAPTION: FOSetStringValue(value, m_strCaption); break;
    case P_ID_FORM_FRAME_STYLE: FOSetIntValue(value, m_nFrameStyle); break;
    case P_ID_FORM_DESIGN_MODE: FOSetBoolValue(value, m_bDesignMode); break;
    case P_ID_FORM_USER_FLAG: FOSetBoolValue(value, m_bUserFlag); break;
    case P_ID_FORM_LINK_FROM_PORTS: FOSetBoolValue(value, m_bLinkFromPorts); break;
    case P_ID_FORM_PAGE_COLOR: FOSetColorValue(value, m_crPageColor); break;
    case P_ID_FORM_BACK_COLOR: FOSetColorValue(value, m_crBackColor); break;
    case P_ID_FORM_FILL_TYPE: FOSetIntValue(value, m_nFillType); break;
    case P_ID_FORM_PATTERN_COLOR: FOSetColorValue(value, m_crPatternColor); break;
    default:
        // value is left as the caller passed it.
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------------------ setters

void CFOFormProperties::SetGridColor(COLORREF cr)
{
    m_crGridColor = cr;
    // This deletes the pen, so a pointer obtained earlier from GetGridPen must not be used, or
    // still be selected into a DC, after the colour is set.
    ReleaseGridPen();
}

void CFOFormProperties::SetFillType(int nType)
{
    // A type such as 92 is ignored, and the current type and brush stay.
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

void CFOFormProperties::ReleaseGridPen()
{
    // Deleting null does nothing, so this may run before a pen exists. Clearing the pointer
    // prevents a second delete and makes GetGridPen build a new pen.
    delete m_pGridPen;
    m_pGridPen = nullptr;
}

CBrush* CFOFormProperties::CreateBackBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    // Uses the same type and colour choice as GetBackBrush, but the result is a separate brush
    // that the cache does not know.
    FOMakeFillBrush(*pBrush, m_nFillType, FOFillBrushColor(m_nFillType, m_crPageColor, m_crPatternColor));
    return pBrush;
}

CPen* CFOFormProperties::CreateGridPen(CDC*)
{
    CPen* pPen = new CPen;
    pPen->CreatePen(PS_SOLID, 1, m_crGridColor);
    return pPen;
}

CBrush* CFOFormProperties::GetBackBrush(CDC*)
{
    // ResetBackBrush just forgets the pointer, so after a change of fill or colour this asks the
    // cache again with the new values.
    if (!m_pBackBrush)
        m_pBackBrush = FOGetBrushCache()->GetBrush(m_nFillType,
                                                   FOFillBrushColor(m_nFillType, m_crPageColor, m_crPatternColor));
    return m_pBackBrush;
}

CPen* CFOFormProperties::GetGridPen(CDC* pDC)
{
    // The call is virtual, so a derived class can supply its own pen. It must come from new,
    // because ReleaseGridPen deletes it. Once made, the pen serves later calls whatever DC they
    // pass.
    if (!m_pGridPen)
        m_pGridPen = CreateGridPen(pDC);
    return m_pGridPen;
}
