// The page view's input state machine without the window: what the left
// button does next (the mouse state), where the press and the last move
// were, what the press hit, and the values a drag of shapes carries from
// its first move to its release. The view routes its mouse messages here
// for the state and for the arithmetic of each drag step, and keeps the
// window work (capture, cursors, inverted outlines) itself.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/view/FOShapeActorManager.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawShape;
class CFOPortShape;

// Mouse states (what the left button does next). "Armed": a tool is chosen
// and the button is up; "pressed": the button went down and the pointer has
// not moved yet. Programs built on the view name these, never the numbers:
// the numbers are the view's own.
enum FO_MOUSE_STATE
{
    FO_STATE_IDLE = 0,
    FO_STATE_BAND_PRESSED = 1,
    FO_STATE_BAND_DRAGGING = 2,
    FO_STATE_ZOOM_ARMED = 3,
    FO_STATE_ZOOM_PRESSED = 4,
    FO_STATE_ZOOM_DRAGGING = 5,
    FO_STATE_DRAG_ENTERED = 6,
    FO_STATE_DRAG_TRACKING = 7,
    FO_STATE_RESIZE_PRESSED = 8,
    FO_STATE_RESIZE_DRAGGING = 9,
    FO_STATE_ELLIPSE_ARMED = 10,
    FO_STATE_ELLIPSE_PRESSED = 11,
    FO_STATE_ELLIPSE_DRAGGING = 12,
    FO_STATE_PAGE_RESIZE_PRESSED = 13,
    FO_STATE_PAGE_RESIZE_DRAGGING = 14,
    // Each drag tool has three states: armed, pressed (armed + 1) and
    // dragging (armed + 2); each poly tool armed, pressed and collecting.
    // Text, hyperlink, picture, rectangle and grid.
    FO_STATE_BOX_ARMED = 15,
    FO_STATE_BOX_PRESSED = 16,
    FO_STATE_BOX_DRAGGING = 17,
    FO_STATE_PORT_TOOL = 18,
    FO_STATE_ROUND_RECT_ARMED = 19,
    FO_STATE_PLACE_ITEM_ARMED = 22,
    FO_STATE_LINE_ARMED = 25,
    FO_STATE_LINE_PRESSED = 26,
    FO_STATE_LINE_DRAGGING = 27,
    FO_STATE_DIM_LINE_ARMED = 28,
    // The S-curve between two points.
    FO_STATE_CURVE_ARMED = 31,
    FO_STATE_PEN_ARMED = 34,
    FO_STATE_PEN_DRAWING = 35,
    FO_STATE_CLOSED_ARMED = 36,
    FO_STATE_CLOSED_DRAWING = 37,
    FO_STATE_POLYLINE_ARMED = 38,
    FO_STATE_POLYLINE_PRESSED = 39,
    FO_STATE_POLYLINE_COLLECTING = 40,
    FO_STATE_POLYGON_ARMED = 41,
    FO_STATE_BEZIER_ARMED = 44,
    FO_STATE_CLOSED_BEZIER_ARMED = 47,
    FO_STATE_PAN_ARMED = 50,
    FO_STATE_PAN_PRESSED = 51,
    FO_STATE_PANNING = 52,
    FO_STATE_LINK_ARMED = 53,
    FO_STATE_LINK_DRAWING = 55,
    FO_STATE_LINE_END_PRESSED = 56,
    FO_STATE_LINE_END_DRAGGING = 57,
    FO_STATE_MOVE_PRESSED = 58,
    FO_STATE_MOVE_DRAGGING = 59,
    FO_STATE_EDIT_POINT_PRESSED = 60,
    FO_STATE_EDIT_POINT_DRAGGING = 61,
    // Anchor k (1 to 5) pressed is 60 + 2k, dragged 61 + 2k.
    FO_STATE_ANCHOR1_PRESSED = 62,
    FO_STATE_ANCHOR5_DRAGGING = 71,
    FO_STATE_ROTATE_IDLE = 72,
    FO_STATE_ROTATE_PRESSED = 73,
    FO_STATE_ROTATE_DRAGGING = 74,
    FO_STATE_RECOGNIZE_ARMED = 75,
    FO_STATE_RECOGNIZE_DRAWING = 76,
    FO_STATE_BRUSH_ARMED = 77,
    FO_STATE_BRUSH_DRAWING = 78,
    FO_STATE_INK_ARMED = 79,
    FO_STATE_ERASER = 80,
};


class CFOViewInput
{
public:
    CFOViewInput() = default;
    CFOViewInput(const CFOViewInput&) = delete;
    CFOViewInput& operator=(const CFOViewInput&) = delete;

    // --- the rules of the states ---
    // The drags that scroll the page when they near the window's edge.
    static BOOL IsAutoScrollState(int nState);
    // The state the first move away from a press of nPressed leads to:
    // the matching dragging state, or -1 for states that start no drag of
    // shapes or of the page.
    static int DragStateOf(int nPressed);
    // A drag of shapes or of the page, which the release ends as one edit.
    static BOOL IsShapeDragState(int nState);
    // The anchor (1 to 5) a pressed or dragged anchor state moves; 0 for
    // other states.
    static int AnchorOfState(int nState);
    // A pen, recognition pen or brush armed: presses on shapes may still
    // select them.
    static BOOL IsPenState(int nState)
    {
        return nState == FO_STATE_PEN_ARMED || nState == FO_STATE_RECOGNIZE_ARMED || nState == FO_STATE_BRUSH_ARMED;
    }

    // --- the arithmetic of a drag step (page units) ---
    // Only the larger of the two offsets survives; on a tie dx goes.
    static void KeepLargerAxis(int& dx, int& dy);
    // The fixed point of a scaling by each handle (0-7 clockwise from the
    // top-left): the opposite handle; 8, the centre, for anything else.
    static int OppositeHandle(int nHandle);
    static BOOL IsCornerHandle(int nHandle);
    // Handle n of a rectangle; the centre for anything but 0-7.
    static CPoint HandleOf(const CRect& rc, int nHandle);
    // The factors a resize by handle nHandle scales a box of w x h by when
    // the handle moved from ptDown to pt; an axis the handle does not move
    // keeps 1. An empty side counts as 1 unit.
    static void ResizeFactors(int nHandle, const CPoint& ptDown, const CPoint& pt, double w, double h,
                              double& sx, double& sy);
    // Both factors take the larger magnitude, each keeping its sign.
    static void KeepAspect(double& sx, double& sy);
    // The angle (tenths of a degree) a rotation shows: stepped down to the
    // rotation step while stepping applies, as it is otherwise.
    int StepAngle(int nAngle, BOOL bShift) const;

    // --- a press ---
    // The button went down at a client point, in page units ptLogical.
    void Press(const CPoint& ptClient, const CPoint& ptLogical)
    {
        m_ptDownClient = ptClient;
        m_ptDownLogical = ptLogical;
    }
    // The lists, outlines and box of the drag go.
    void ResetTracking();
    // Tracks the shapes of the list (nulls skipped) with outlines of their own.
    void BeginTracking(const CFOCompList& shapes);

    int m_nState = FO_STATE_IDLE;
    CPoint m_ptDownClient = CPoint(0, 0);
    CPoint m_ptDownLogical = CPoint(0, 0);
    CPoint m_ptLastMouse = CPoint(0, 0);
    // Where the last rubber band ended (client pixels).
    CPoint m_ptLastBand = CPoint(0, 0);
    // What the press hit: not referenced, valid until idle.
    CFODrawShape* m_pPressedShape = nullptr;
    CFODrawShape* m_pTrackShape = nullptr;
    int m_nHitIndex = -1;

    // The drag: the outlines, the shapes tracked (the second list is the
    // copy the outlines are made of, which ClearCachedShapes lets go) and
    // the values each step leaves for the release.
    CFOShapeActorManager m_actors;
    CFOCompList m_trackList;
    CFOCompList m_trackList2;
    CPoint m_ptTrackDown = CPoint(0, 0); // page units
    CSize m_sizeTracked = CSize(0, 0);
    CSize m_sizeLastMove = CSize(0, 0);
    double m_dTrackScaleX = 1.0;
    double m_dTrackScaleY = 1.0;
    int m_nTrackAnchor = 8;
    CPoint m_ptLastTrack = CPoint(0, 0);
    CPoint m_ptRotateCentre = CPoint(0, 0);
    int m_nStartAngle = 0;
    int m_nLastAngle = 0;
    // Rotation snaps to 15 degrees (tenths of a degree), always by default.
    int m_nRotateStep = 150;
    BOOL m_bAlwaysStep = TRUE;
    CRect m_rcTrack = CRect(0, 0, 0, 0);
    // The page frame a page resize shows (client pixels); null when none.
    CRect m_rcLastBand = CRect(0, 0, 0, 0);
    CPoint m_ptPanStart = CPoint(0, 0);
    // The track DC's saved state while outlines or bands are drawn.
    int m_nSavedTrackDC = 0;
    CFOPortShape* m_pLinkPort = nullptr; // not referenced: the port the pressed link end had
};
