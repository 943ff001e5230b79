/*
 * Turns a chosen tool and the user's options into what the view draws with: a row of engine
 * settings, a default style, a GDI pen, two line ends and a cursor. BuildStyle makes the style
 * first, and ReplacePen and ReplaceLineEnds then build the live stroke's objects from it. The
 * object owns its pen, line ends, cursor and base icon and frees the old one at each replacement.
 * The saved record decides through KeepsToolAfterShape whether the tool stays armed, while the
 * colour position and sticky flag are static and so common to all instances.
 */
#include "whiteboard/app/ViewTools.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/view/FODrawView.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <algorithm>

int CViewTools::s_nColourIndex = 0;
BOOL CViewTools::s_bStickyTool = FALSE;

namespace {

const COLORREF kColourTable[8] = {
    RGB(255, 0, 0), RGB(255, 165, 0), RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255), RGB(0, 0, 255), RGB(128, 0, 128), RGB(0, 0, 0),
};

// Solid shapes share type, state and cursor with their outlined twins, so the row alone can't tell
// them apart: the fill comes from BuildStyle. The image tool has no row, and FindArm gives null
// for it.
const CViewTools::Arm kArms[] = {
    {DrawToolLine, 24, FO_STATE_LINE_ARMED, 28344, TRUE},
    {DrawToolPolyline, 26, FO_STATE_POLYLINE_ARMED, 28346, TRUE},
    {DrawToolPen, 37, FO_STATE_PEN_ARMED, 28285, FALSE},
    {DrawToolText, 2, FO_STATE_BOX_ARMED, 28309, TRUE},
    {DrawToolRectangle, 30, FO_STATE_BOX_ARMED, 28293, TRUE},
    {DrawToolEllipse, 23, FO_STATE_ELLIPSE_ARMED, 28322, TRUE},
    {DrawToolSolidRectangle, 30, FO_STATE_BOX_ARMED, 28293, TRUE},
    {DrawToolSolidEllipse, 23, FO_STATE_ELLIPSE_ARMED, 28322, TRUE},
    {DrawToolBrush, 43, FO_STATE_BRUSH_ARMED, 28285, FALSE},
    {DrawToolRecognition, 37, FO_STATE_RECOGNIZE_ARMED, 28285, FALSE},
};

// The shape types of a line with and without arrow heads, and of the
// program's own pictures.
const int kPlainLine = 24, kArrowLine = 25;
const int kPictureTypes[] = {QV_TYPE_IMAGE, QV_TYPE_GALLERY_IMAGE};

} // namespace

const CViewTools::Arm* CViewTools::FindArm(int index)
{
    for (const Arm& arm : kArms)
        if (arm.index == index)
            return &arm;
    return nullptr;
}

int CViewTools::LineType(const DefaultShapeStyle& style)
{
    return style.m_nStartArrow || style.m_nEndArrow ? kArrowLine : kPlainLine;
}

COLORREF CViewTools::TableColour(int index)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives (-1 +
    // 8) % 8 = 7, the last colour, and 8 gives 0. The literal 8 must match the table's length,
    // here and in SetColourIndex.
    return kColourTable[(index % 8 + 8) % 8];
}

void CViewTools::ArrowStyleToLineEnds(int style, int& start, int& end)
{
    // Each row is a start and an end index for CreateLineEndObject, where 0 means no end. Style 1
    // puts 13 at the end only, style 6 puts it at both.
    static const int kEnds[9][2] = {{0, 0}, {0, 13}, {0, 1}, {0, 3}, {0, 5}, {5, 5}, {13, 13}, {1, 1}, {11, 3}};
    if (style < 0 || style > 8)
        style = 0;
    start = kEnds[style][0];
    end = kEnds[style][1];
}

CFOBaseEndObject* CViewTools::CreateLineEndObject(int index)
{
    // Index 0 is the usual case of a line without a head, so callers must expect null. An object
    // returned belongs to the caller, which deletes it.
    if (index <= 0 || index > 39)
        return nullptr;
    return FOCreateLineEnd(index);
}

int CViewTools::GdiPenStyle(int penStyle)
{
    static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
    return penStyle >= 0 && penStyle <= 5 ? kStyles[penStyle] : PS_SOLID;
}

DefaultShapeStyle CViewTools::BuildStyle(int index, CSkelvinOption& options)
{
    if (options.m_nLineStyle < 0 || options.m_nLineStyle > 5)
        options.m_nLineStyle = 0;
    DefaultShapeStyle style;
    FOGetDefaultStyle(style);
    // One colour serves pen, fill and text, so a solid shape is filled in the colour of its
    // outline.
    style.m_crPenColor = style.m_crFillColor = style.m_crTextColor = options.m_clrPen;
    style.m_nPenWidth = options.m_nPenWidth;
    style.m_nPenStyle = options.m_nLineStyle;
    style.m_nFillType = 0;
    ArrowStyleToLineEnds(options.m_nArrowStyle, style.m_nStartArrow, style.m_nEndArrow);
    style.m_nFontSize = options.m_nFontSize;
    style.m_strFaceName = options.m_strFontFace;
    // Tools not named here keep the arrows from the options and no fill. The solid shapes also set
    // the line style back to 0, so a dashed line style in the options doesn't reach their outline.
    switch (index)
    {
    case DrawToolPolyline:
    case DrawToolPen:
    case DrawToolRecognition:
        style.m_nStartArrow = style.m_nEndArrow = 0;
        break;
    case DrawToolSolidRectangle:
    case DrawToolSolidEllipse:
        style.m_nFillType = 1;
        style.m_nPenStyle = 0;
        break;
    case DrawToolBrush:
        style.m_nFillType = 1;
        style.m_nStartArrow = style.m_nEndArrow = 0;
        break;
    default: break;
    }
    return style;
}

CViewTools::CViewTools()
    : m_nCurrent(DrawToolNone), m_saved{0, 0, FALSE, 0x7F00}, m_pBandStart(nullptr), m_pBandEnd(nullptr),
      m_hCursor(nullptr), m_bShowCursor(FALSE), m_hBaseIcon(nullptr)
{
    // Loaded without LR_SHARED, so this object owns the icon and the destructor has to destroy it.
    m_hBaseIcon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_TOOL_BASE), IMAGE_ICON, 24, 24, 0));
}

CViewTools::~CViewTools()
{
    delete m_pBandStart;
    delete m_pBandEnd;
    DestroyCursor();
    if (m_hBaseIcon)
        ::DestroyIcon(m_hBaseIcon);
}

BOOL CViewTools::KeepsToolAfterShape(BOOL ctrlHeld, BOOL noContinuousDrawing) const
{
    // Type 0 means nothing is saved, as after construction or ForgetSaved; this test and the
    // picture test come before Ctrl and the sticky flag, so neither can override them.
    if (m_saved.type == 0)
        return FALSE;
    for (int type : kPictureTypes)
        if (m_saved.type == type)
            return FALSE;
    return ctrlHeld || s_bStickyTool || !noContinuousDrawing;
}

void CViewTools::ReplacePen(int index, const DefaultShapeStyle& style, double zoom)
{
    // The old pen goes first because m_pen holds a single handle. It must not be selected into a
    // device context at that moment, or GDI won't delete it.
    if (m_pen.GetSafeHandle())
        m_pen.DeleteObject();
    if (index == DrawToolBrush)
    {
        // The brush tool's stroke gets a thin solid pen whatever the width, line style and zoom.
        m_pen.CreatePen(PS_SOLID, 1, style.m_crPenColor);
        return;
    }
    const int nStyle = GdiPenStyle(style.m_nPenStyle);
    // Rounded to the nearest pixel but at least 1: width 3 at zoom 0.5 gives 2, width 1 at zoom
    // 0.25 gives 0 and is raised to 1.
    const int nWidth = std::max(1, static_cast<int>(style.m_nPenWidth * zoom + 0.5));
    // CreatePen draws dashes and dots only at a width of one pixel and turns wider pens solid, so
    // a wide patterned line needs a geometric pen.
    if (nWidth > 1 && nStyle != PS_SOLID)
    {
        LOGBRUSH lb = {BS_SOLID, style.m_crPenColor, 0};
        m_pen.Attach(::ExtCreatePen(PS_GEOMETRIC | nStyle | PS_ENDCAP_ROUND | PS_JOIN_ROUND, nWidth, &lb, 0, nullptr));
        return;
    }
    m_pen.CreatePen(nStyle, nWidth, style.m_crPenColor);
}

void CViewTools::ReplaceLineEnds(const DefaultShapeStyle& style)
{
    delete m_pBandStart;
    delete m_pBandEnd;
    m_pBandStart = CreateLineEndObject(style.m_nStartArrow);
    m_pBandEnd = CreateLineEndObject(style.m_nEndArrow);
    for (CFOBaseEndObject* pEnd : {m_pBandStart, m_pBandEnd})
    {
        if (!pEnd)
            continue;
        // The head grows with the line: a pen width of 3 gives a length of 12 and a width of 8.
        // The zoom plays no part here, unlike in ReplacePen.
        pEnd->m_nLength = 2 * style.m_nPenWidth + 6;
        pEnd->m_nWidth = style.m_nPenWidth + 5;
        pEnd->SetPenColor(style.m_crPenColor);
        pEnd->SetPenWidth(style.m_nPenWidth);
        pEnd->SetPenStyle(style.m_nPenStyle);
        pEnd->ReleaseBrush();
        pEnd->m_crBack = style.m_crPenColor;
    }
}

void CViewTools::AdoptCursor(HCURSOR hCursor)
{
    // The cursor held before is destroyed, so pass only a cursor made for this object, and not the
    // handle it already holds.
    DestroyCursor();
    m_hCursor = hCursor;
    m_bShowCursor = hCursor != nullptr;
}

void CViewTools::DestroyCursor()
{
    m_bShowCursor = FALSE;
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
}
