// The page view's creation tools without the window: which tool is armed
// (the shape type it makes and its options), the points a freehand, poly
// or link tool gathers and the recogniser that reads a recognition stroke,
// the link tool's ends, the tool-box item being placed, and where a point
// drawn or dragged on the page lands on the grid and the shapes' spots.
// The mouse state that says which of a tool's states is current belongs to
// the input part; the tool and freehand parts (CFOToolInput,
// CFOFreehandInput) walk the states, and the view draws the bands.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h" // FOPortPosition
#include "engine/view/FORecognizer.h"
#include "engine/view/FOStrokeGatherer.h"
#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Types.h"

class CFOBaseEndObject;
class CFOFormProperties;
class CFOPortShape;

// A shape-tool command: the shape type it makes, its armed state, its
// cursor and whether its segments always run along an axis.
struct FOToolArming
{
    UINT nId;
    int nType;
    int nState;
    UINT nCursor;
    BOOL bConstrain;
};

// A link-tool command: the link type, the axis constraint and the routing
// option.
struct FOLinkArming
{
    UINT nId;
    int nType;
    BOOL bConstrain;
    int nOption;
};

// What a snap moved a point onto.
enum
{
    FO_SNAP_NONE = 0,
    FO_SNAP_GRID = 1, // the grid applied (the point may have stayed where it was)
    FO_SNAP_SPOT = 2, // a shape's spot caught it
};

class CFOViewTools
{
public:
    CFOViewTools() = default;
    CFOViewTools(const CFOViewTools&) = delete;
    CFOViewTools& operator=(const CFOViewTools&) = delete;

    // --- the tool commands ---
    // The arming of a shape-tool or link-tool command; null for others.
    static const FOToolArming* FindTool(UINT nId);
    static const FOLinkArming* FindLink(UINT nId);
    static BOOL IsToolCommand(UINT nId) { return FindTool(nId) || FindLink(nId); }
    // Whether a tool command shows checked while the mouse state is nState.
    BOOL IsToolChecked(UINT nId, int nState) const;
    // The armed state of the drag tool (armed, pressed = armed + 1,
    // dragging = armed + 2) nState belongs to; -1 for other states.
    static int DragToolBase(int nState);
    // The same for the poly tools (armed, pressed, collecting).
    static int PolyToolBase(int nState);
    // Drag tools that draw a line or curve between press and release.
    static BOOL IsLineToolBase(int nBase);
    // Drag tools that draw a box.
    static BOOL IsBoxToolBase(int nBase);
    // Completes a Bezier curve's points to 3k + 1: the last segment gets
    // its control points between its ends.
    static void CompleteBezierPoints(CArray<CPoint>& pts);
    // The line type the line tool of nType makes and whether it ends in an
    // arrow: the arrow line and the axis line make plain lines.
    static int LineTypeOf(int nType, BOOL& bArrow);
    // The line tool whose segments always run along an axis.
    static BOOL IsAxisLineType(int nType);
    // The curve type the S-curve tool of nType makes.
    static int CurveTypeOf(int nType);
    // The S-curve from ptDown to ptUp: four points, the control points on
    // the vertical half-way between its ends.
    static void TwoPointCurve(const CPoint& ptDown, const CPoint& ptUp, CArray<CPoint>& pts);
    // A pen, brush, recognition pen or closed freehand gathering a stroke.
    static BOOL IsStrokeDrawingState(int nState);

    // The shape type to make and the constraint; type 0 makes nothing.
    void Arm(int nType, BOOL bConstrain)
    {
        m_nCreateType = nType;
        m_bConstrainAlways = bConstrain;
    }
    void Disarm() { Arm(0, FALSE); }

    // --- where points land ---
    // The grid's nearest crossing to (x, y) while the form snaps to a grid
    // of positive spacing; (x, y) otherwise.
    static CPoint GridPoint(const CFOFormProperties* pForm, int x, int y);
    // Moves pt onto the grid (when bGrid and the grid is shown), then onto
    // a shape's spot within reach while spots snap; the selected shapes'
    // own spots count only with bAllSpots (a dragged shape never snaps to
    // itself). FO_SNAP_* flags of what applied.
    int SnapPoint(CFODataModel* pModel, const CFOCompList& selection, CPoint& pt, BOOL bGrid, BOOL bAllSpots) const;

    int m_nCreateType = 0;
    BOOL m_bConstrainAlways = FALSE;
    BOOL m_bDrawOverShapes = FALSE;
    BOOL m_bSnapToSpots = FALSE;
    // The brush's nib starts as the plain outline until the program arms
    // the brush with its own.
    int m_nNibType = 0;
    int m_nNibSize = 10;
    UINT m_nToolCursor = 28251;
    // The points being gathered (page units) and the rules they obey.
    CArray<CPoint> m_points;
    CFOStrokeGatherer m_gatherer{m_points};
    CFOStrokeRecognizer m_recognizer;
    // Where the stroke's band was drawn last (client pixels).
    CPoint m_ptLastStroke = CPoint(0, 0);
    // The box a curve band reached, which may pass its points.
    CRect m_rcCurveBounds = CRect(0, 0, 0, 0);
    CFOPortShape* m_pLinkStart = nullptr; // not referenced: the link tool's ports
    CFOPortShape* m_pLinkEnd = nullptr;
    int m_nLinkOption = 0;
    // The line tool's line ends its band shows; not owned (a derived view
    // sets them from its pen).
    CFOBaseEndObject* m_pStartEnd = nullptr;
    CFOBaseEndObject* m_pEndEnd = nullptr;
    // The tool-box item being placed and its ports, as fractions.
    UINT m_nPlaceItemId = 0;
    CString m_strPlaceItemName;
    CArray<FOPortPosition> m_portRecords;
};
