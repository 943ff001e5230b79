// The polyline family: the straight line and polyline, the free line (pen
// stroke) and through it the brush stroke. Beside the two line ends they
// share the right-angle flag, one stored record (the drawing shape's, the
// flag, the two ends), the polyline drawing with its shadow and track
// outline, the hit area (one piece per segment plus the ends' outlines),
// moving and tracking points and the elbow routing.
#pragma once

#include "engine/lines/FOLineEndsShape.h"

class CFOLineFamilyShape : public CFOLineEndsShape
{
    DECLARE_DYNAMIC(CFOLineFamilyShape)
public:
    CFOLineFamilyShape();
    // A line to be loaded: the flags a new line of the family starts with,
    // and no record (see FOMadeToLoad).
    explicit CFOLineFamilyShape(FOMadeToLoad made);
    // The drawing shape's data, the right-angle flag and new line ends.
    CFOLineFamilyShape(const CFOLineFamilyShape& source);

    void Serialize(CArchive& ar) override;
    void UpdateArea(CFOArea* pArea) override;
    // Without line ends the position is the segments' bounds, found without
    // building the area: the hit test reads the points themselves, and the
    // area waits for something that asks for it (and is dropped again by
    // the next change). With line ends the area is built at once.
    void UpdateComp() override;
    // The same, taking the position as loaded when the load found it to be
    // the points' bounds (a class whose position is something else
    // overrides this as well).
    void UpdateCompOnLoad() override;
    bool CanShareRecord() const override { return true; }
    // Within half the pen plus tolerance of the segments, ends included, or
    // on a line end's outline. The points are the ones last saved: tracking
    // moves only the track points, so both answers are the same.
    BOOL PtInShape(int x, int y, int tolerance, BOOL bSaved = FALSE) const override;
    // With the right-angle flag, a point next to a fixed end slides only
    // along the segment to that end, and its neighbours follow so that the
    // segments stay horizontal or vertical. FALSE for an index outside.
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    // The same on the track points, through a copy of the matrix.
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    void DrawShadow(CDC* pDC) override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }
    // The polyline puts its background mode back and the ends save the
    // device context themselves.
    BOOL DrawsWithToolsOnly() const override { return TRUE; }

    virtual BOOL GetRightAngle() const { return m_bRightAngle; }
    // Does not route by itself.
    virtual void SetRightAngle(BOOL bRightAngle) { m_bRightAngle = bRightAngle ? 1 : 0; }
    // Whether consecutive points all share x or y (TRUE without points).
    virtual BOOL IsAllAxisAligned() const;
    // Replaces the points by the elbow route from the first to the last and
    // folds the matrix into them; the areas follow with UpdateComp.
    virtual void RouteRightAngle();
    virtual POINT GetHandlePoint(const RECT& rc, int nKind) const;

protected:
    // How far the stroke reaches from its points as drawn: half the pen.
    virtual double GetStrokeReach() const;
    // The defaults of a new line of the type code: rotatable, unfilled, with
    // a shadow, not right-angled, in the default style.
    void InitLineDefaults(int nTypeCode);
    // The right-angle rule on positions (before the move); moves them.
    void MoveWithRule(std::vector<POINT>& pos, int nIndex, int dx, int dy) const;

    BOOL m_bRightAngle;
};
