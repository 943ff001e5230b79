// Lines and links tracked, drawn and stored while they keep one copy of their
// points: no track copy before the first tracking step, no base copy while
// the matrix moves nothing. Each step must read the current points then, and
// write only into a copy of its own.
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

Pts TrackOf(CFODrawShape& shape)
{
    CArray<CPoint> track;
    shape.GetTrackPoints(track);
    return ToPts(track.GetData(), static_cast<int>(track.GetSize()));
}

// A link from a port on the right side of a 100 x 100 square at the origin,
// through (150, 80) to (200, 80); the caller removes it from the port.
CFOLinkShape* BoundLink(CFOPortShape* from)
{
    CFOLinkShape* link = new CFOLinkShape;
    const std::vector<POINT> pts = ToPoints({{90, 40}, {150, 80}, {200, 80}});
    link->SetLinkPoints(pts.data(), 3, from, nullptr);
    from->AddLink(link);
    return link;
}

struct NoExtension
{
    NoExtension() : saved(FOGetGlobals().nDimExtension) { FOGetGlobals().nDimExtension = 0; }
    ~NoExtension() { FOGetGlobals().nDimExtension = saved; }
    int saved;
};
}

TEST(LineTracking, TrackOutlineBeforeAnyStepIsTheShapeItself)
{
    const struct
    {
        const char* name;
        std::function<CFODrawShape*()> make;
    } kinds[] = {
        {"line", [] { return new CFOLineShape; }},
        {"free line", [] { return new CFOFreeLineShape; }},
        {"brush stroke", [] { return new CFOPaintLineShape; }},
        {"Bezier", [] { return new CFOBezierLineShape; }},
        {"closed Bezier", [] { return new CFOCloseBezierShape; }},
        {"polygon", [] { return new CFOPolygonShape; }},
        {"link", [] { return new CFOLinkShape; }},
        {"dimension line", [] { return new CFODimLineShape; }},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        Held held(kind.make());
        held.shape->Create(CRect(10, 10, 110, 50), L"");
        ASSERT_EQ(PointsOf(*held.shape), TrackOf(*held.shape));
        Canvas canvas(130, 70);
        CDC* pDC = canvas.dc();
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ old = ::SelectObject(pDC->m_hDC, pen);
        held.shape->DrawTrackPolygon(pDC);
        ::SelectObject(pDC->m_hDC, old);
        ::DeleteObject(pen);
        EXPECT_NE(kWhite, canvas.at(10, 10)); // the first point
    }
}

TEST(LineTracking, LinkStepsBeforeAnyTrackCopyMoveTheTrackOnly)
{
    Held a(NewRect(0, 0, 100, 100));
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    const Pts points = {{100, 50}, {150, 80}, {200, 80}};
    // Each step on a new link, whose track points are still its points.
    const struct
    {
        const char* name;
        std::function<void(CFOLinkShape*)> step;
        Pts track;
    } steps[] = {
        {"end set at its port", [&](CFOLinkShape* l) { l->SetTrackEndAtPort(from, 120, 60); },
         {{120, 60}, {150, 80}, {200, 80}}},
        {"end moved with its port", [&](CFOLinkShape* l) { l->UpdateEndForPort(from, 3, 4, 1, 1); },
         {{103, 54}, {149, 79}, {199, 79}}},
        {"all offset", [](CFOLinkShape* l) { l->TrackOffsetAll(5, -5); }, {{105, 45}, {155, 75}, {205, 75}}},
        {"one point moved", [](CFOLinkShape* l) { l->TrackMovePointAt(2, 0, 10); }, {{100, 50}, {150, 80}, {200, 90}}},
        {"point moved from its base", [](CFOLinkShape* l) { l->TrackMovePoint(1, -10, 0); },
         {{100, 50}, {140, 80}, {200, 80}}},
        {"ends and link offset", [](CFOLinkShape* l) { l->TrackOffsetEnds(5, 5, 2, 2); },
         {{98, 48}, {155, 85}, {205, 85}}},
        {"bound end at the port's track", [&](CFOLinkShape* l) {
             from->TrackOffset(CPoint(0, 7));
             l->ClipTrackToShapes();
             from->ResetTrackPoints();
         },
         {{100, 57}, {150, 80}, {200, 80}}},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.name);
        Held held(BoundLink(from));
        auto* link = static_cast<CFOLinkShape*>(held.shape);
        ASSERT_EQ(points, PointsOf(*link));
        s.step(link);
        EXPECT_EQ(s.track, TrackOf(*link));
        EXPECT_EQ(points, PointsOf(*link));
        // Back to the points, the bound end at its port.
        EXPECT_EQ(3, link->ResetLinkTrackPoints());
        EXPECT_EQ(points, TrackOf(*link));
        from->RemoveLink(link);
    }
}

TEST(LineTracking, MovedLinkTracksFromItsBasePoints)
{
    Held a(NewRect(0, 0, 100, 100));
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    Held held(BoundLink(from));
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    // The move leaves the bound end on its port; the base points stay where
    // they were, the matrix moves them.
    link->Offset(20, 20);
    EXPECT_EQ((Pts{{100, 50}, {170, 100}, {220, 100}}), PointsOf(*link));
    link->TrackOffset(CPoint(5, 0));
    EXPECT_EQ((Pts{{100, 50}, {175, 100}, {225, 100}}), TrackOf(*link));
    link->ResetTrackPoints();
    link->TrackMovePoint(2, 0, -30);
    EXPECT_EQ((Pts{{100, 50}, {170, 100}, {220, 70}}), TrackOf(*link));
    // Moving it back leaves it where it started, the end still on its port.
    link->Offset(-20, -20);
    EXPECT_EQ((Pts{{100, 50}, {150, 80}, {200, 80}}), PointsOf(*link));
    link->MovePoint(1, 0, 10);
    EXPECT_EQ((Pts{{100, 50}, {150, 90}, {200, 80}}), PointsOf(*link));
    from->RemoveLink(link);
}

TEST(LineTracking, PolylinePointTrackedBeforeAnyCopyAfterAMove)
{
    Held held(new CFOLineShape);
    auto* line = static_cast<CFOLineShape*>(held.shape);
    line->Create(CRect(10, 10, 110, 50), L"");
    line->Offset(5, 5);
    EXPECT_EQ((Pts{{15, 15}, {115, 55}}), PointsOf(*line));
    line->TrackMovePoint(1, 10, 0);
    EXPECT_EQ((Pts{{15, 15}, {125, 55}}), TrackOf(*line));
    EXPECT_EQ((Pts{{15, 15}, {115, 55}}), PointsOf(*line));
    line->MovePoint(0, -5, -5);
    EXPECT_EQ((Pts{{10, 10}, {115, 55}}), PointsOf(*line));
}

TEST(LineTracking, DimensionLineAnchorAndFigureAfterAMoveAndALoad)
{
    NoExtension none;
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->Create(CRect(0, 0, 100, 0), L"");
    dim->Offset(10, 30);
    const CPoint anchor(10, 50);
    EXPECT_EQ(anchor, dim->GetAnchor());
    POINT six[CFODimLineShape::ExtensionPointCount];
    dim->CalcExtensionPoints(six);
    const Pts figure = {{10, 30}, {110, 30}, {10, 50}, {10, 50}, {110, 50}, {110, 50}};
    EXPECT_EQ(figure, ToPts(six, 6));
    EXPECT_EQ(CRect(10, 30, 110, 50), dim->GetPointsBoundRect());

    const std::vector<BYTE> bytes = StoreObject(*dim);
    Held loadedHeld(new CFODimLineShape);
    auto* loaded = static_cast<CFODimLineShape*>(loadedHeld.shape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(bytes, StoreObject(*loaded));
    CArray<CPoint> handles;
    loaded->GetAnchorHandles(handles);
    ASSERT_EQ(1, handles.GetSize());
    EXPECT_EQ(anchor, handles[0]);
    EXPECT_EQ(anchor, loaded->GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    loaded->CalcExtensionPoints(six);
    EXPECT_EQ(figure, ToPts(six, 6));

    // Dragging the anchor before any other tracking step: the track copy
    // lands on the dimension line, the shape stays.
    EXPECT_TRUE(loaded->TrackAnchor(0, 15));
    EXPECT_EQ(35.0, loaded->GetTrackExtLength());
    EXPECT_EQ(CPoint(10, 65), loaded->GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    EXPECT_EQ(CRect(10, 30, 110, 65), loaded->GetTrackBoundRect());
    EXPECT_EQ(anchor, loaded->GetAnchor());

}

TEST(LineTracking, DimensionLineShadowOfItsOnlyCopyOfPoints)
{
    NoExtension none;
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->Create(CRect(10, 50, 110, 50), L"");
    CFOCompProperties* record = dim->GetDefaultProperty();
    record->SetShadow(TRUE);
    record->SetShadowOffsetX(0);
    record->SetShadowOffsetY(10);
    record->SetShadowFillType(1);
    record->SetShadowColor(RGB(128, 128, 128));
    record->ResetShadowPen();
    Canvas canvas(130, 100);
    dim->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(128, 128, 128), canvas.at(60, 80)); // the dimension line's shadow
    EXPECT_EQ(RGB(128, 128, 128), canvas.at(10, 76)); // an extension line's shadow, below the line
}
