// The page view's selection without the window: the selected shapes in the
// order they were selected, which of them is primary, the rules a shape
// meets to join, the selection's modes (point editing, tab order, no
// selection) and the press flags, and the size of the handles drawn round
// it. The view hit-tests in device pixels and repaints; this part keeps
// what is selected and how.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawShape;

class CFOViewSelection : public CFOCompList
{
public:
    CFOViewSelection() = default;

    BOOL Contains(const CFODrawShape* pShape) const;
    // The first selected shape; null when none.
    CFODrawShape* First() const;
    // Adds the shape unless it is null, already selected, hidden or not
    // selectable; whether it joined.
    BOOL Add(CFODrawShape* pShape);
    // Takes the shape out; whether it was selected.
    BOOL Remove(const CFODrawShape* pShape);
    // Whether every selected shape has the flag: visible (1007), the
    // application's flag A (1008), flat (1010) or its flag C (any other);
    // TRUE for an empty selection.
    BOOL AllHave(int nPropId) const;
    // The shape becomes the only primary one of the selection.
    void SetPrimary(const CFODrawShape* pShape);
    // Exactly one selected shape is primary: the first that has the flag
    // keeps it, else the first selected shape takes it.
    void SettlePrimary();

    // A handle's square round (x, y) in device pixels; anchors are twice
    // the size.
    CRect HandleRect(int x, int y, BOOL bDoubled) const;
    // How far in page units the handles (or, doubled, the anchors) reach
    // past a shape at the zoom: whole units, rounded up.
    CSize HandleReach(double dZoom, BOOL bDoubled) const;

    // The first segment of the points (closed: the last point joins the
    // first) within nTolerance of pt; -1 when none is.
    static int FindSegmentNear(const CArray<CPoint>& points, BOOL bClosed, const CPoint& pt, int nTolerance);
    // The point of the line through a and b nearest pt, to the nearest
    // unit; a when a and b are one point. A Ctrl-click inserts it.
    static CPoint PointOnLine(const CPoint& a, const CPoint& b, const CPoint& pt);

    // The tab-order mode numbers the shapes clicked from 1 on; a new
    // mode starts again.
    void SetTabOrderMode(BOOL b)
    {
        m_bTabOrderMode = b;
        m_nTabCounter = 0;
    }
    // The next tab number, never past the page's highest.
    int NextTabNumber(int nMax);

    BOOL m_bNoSelect = FALSE;
    BOOL m_bEditPoints = FALSE;
    BOOL m_bTabOrderMode = FALSE;
    int m_nTabCounter = 0;
    // The last press went to the selection (a pen's press on a shape).
    BOOL m_bSelectionPress = FALSE;
    // A press on a selected shape narrows the selection to it at the
    // release, unless the press turns into a drag.
    BOOL m_bDeferredSelect = FALSE;
    // Half the side of a handle's square, in device pixels.
    CSize m_sizeHandle = CSize(3, 3);
    // Where the pointer hovered last (device pixels).
    CPoint m_ptHoverDevice = CPoint(0, 0);
};
