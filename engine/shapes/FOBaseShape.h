// What every shape has regardless of how it is drawn: a position rectangle,
// the rectangle of its last drawing pass and a hit area (with a saved copy
// of it) rebuilt from the shape's geometry after every change. A loaded
// shape that can tell its position without its area builds the area when
// something first asks for it; a shape whose area was never asked for (a
// pen stroke, which is hit from its points) has no area object at all.
#pragma once

#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOPositionRect.h"
#include "engine/base/FOIUnknown.h"
#include "framework/Geometry.h"
#include "framework/String.h"

#include <memory>

class CFOBaseShape : public FOIUnknown
{
    DECLARE_SERIAL(CFOBaseShape)
public:
    CFOBaseShape();
    ~CFOBaseShape() override;

    // Stores nothing; the drawing shape stores the position rectangle.
    void Serialize(CArchive& ar) override;

    // Sets the position rectangle; this level keeps no caption.
    virtual void Create(const RECT& rcPos, CString strCaption);
    // Normalised; a zero width or height reports as 1.
    virtual CRect GetRect() const;
    // Width and height as stored, signs and all.
    virtual CSize GetSize() const;
    virtual double GetWidthInMM() const;
    virtual double GetHeightInMM() const;
    virtual double GetLastDrawWidthInMM() const;
    virtual double GetLastDrawHeightInMM() const;
    virtual void SetLastDrawRect(const RECT& rc);
    // Sets the rectangle and rebuilds the areas; the two values are passed on
    // by overrides and read by no shape.
    virtual void SetRect(const RECT& rc, double dX = 0.0, double dY = 0.0);
    // Rebuilds area from the geometry; empty at this level.
    virtual void UpdateArea(CFOArea* pArea);
    // Rebuilds the hit area and refreshes its saved copy.
    virtual void UpdateComp();
    // What loading a shape calls instead of UpdateComp: the position as
    // UpdateComp sets it, while the areas may wait for their first reader
    // (a page of pen strokes is mostly loaded, drawn and never hit).
    virtual void UpdateCompOnLoad() { UpdateComp(); }
    virtual void SaveArea();
    // Shapes with ports give every port a new key.
    virtual void RenewKeys();

    // The hit area, or its saved copy (an empty one until something is saved).
    CFOArea* GetArea(BOOL bSaved = FALSE)
    {
        BuildDeferredArea();
        return bSaved ? &SavedArea() : &Area();
    }
    const CFOArea* GetArea(BOOL bSaved = FALSE) const;
    // Whether (x, y) lies on the shape within tolerance; bSaved asks about
    // the shape as last saved. The default asks the area (or its saved
    // copy); shapes that can answer from their own geometry override it and
    // build no area for it.
    virtual BOOL PtInShape(int x, int y, int tolerance, BOOL bSaved = FALSE) const;
    CPoint GetCenterPoint() const;
    // The rectangle as stored.
    const CRect& GetPositionRect() const { return m_rcPosition; }
    // Whether pt lies outside the rectangle widened by the tolerance: the
    // cheap test made before the exact area test. Read inline and without
    // branches, since over a page of shapes the answer follows no pattern
    // the processor could predict.
    bool IsFarFrom(POINT pt, int tolerance) const
    {
        const CRect& rc = m_rcPosition;
        return (pt.x < rc.left - tolerance) | (pt.x >= rc.right + tolerance) | (pt.y < rc.top - tolerance) |
               (pt.y >= rc.bottom + tolerance);
    }
    const CRect& GetLastDrawRect() const { return m_rcLastDraw; }

protected:
    // For UpdateCompOnLoad once the position is set: the areas are left
    // empty and built by the first GetArea or SaveArea.
    void DeferArea();
    // What UpdateComp does at this level: the hit area rebuilt now, and its
    // saved copy refreshed.
    void BuildAreas();
    // Whether the position rectangle as loaded is the exact bounds (right and
    // bottom included) of the points loaded with it, no matrix moving them:
    // set by a load, for the UpdateCompOnLoad that would set just that.
    void SetLoadedAtPointBounds(bool bAt) { m_bLoadedAtPointBounds = bAt; }
    bool LoadedAtPointBounds() const { return m_bLoadedAtPointBounds; }
    // Builds the areas now when they were deferred.
    void BuildDeferredArea() const
    {
        if (!m_bAreaDeferred)
            return;
        CFOBaseShape* pSelf = const_cast<CFOBaseShape*>(this);
        pSelf->BuildAreas();
    }

private:
    // Beside the position rectangle, which the hit test reads just before.
    bool m_bAreaDeferred = false;
    bool m_bLoadedAtPointBounds = false;

protected:
    // The hit area, made by its first use; it lives as long as the shape
    // once made, so that a pointer GetArea gave stays good.
    CFOArea& Area()
    {
        if (!m_pArea)
            m_pArea.reset(new CFOArea);
        return *m_pArea;
    }
    // The pieces the hit area holds, without making it.
    int AreaPieceCount() const { return m_pArea ? m_pArea->GetCount() : 0; }

    CFOPositionRect m_rcPosition;
    CRect m_rcLastDraw;

private:
    CFOArea& SavedArea();

    std::unique_ptr<CFOArea> m_pArea;
    // Made by the first save of an area with pieces: a loaded page of
    // strokes has none until its shapes are first updated.
    std::unique_ptr<CFOArea> m_pSavedArea;
};
