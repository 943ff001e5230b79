// What a pen stroke puts on the page: its pen, its shadow, its track outline
// while dragged, and its ends sized from the pen.
#include "engine/lines/FOFreeLineShape.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

CFOFreeLineShape* NewStroke(COLORREF pen, int width)
{
    CFOFreeLineShape* line = new CFOFreeLineShape;
    CFOCompProperties* record = line->GetDefaultProperty();
    record->SetPenColor(pen);
    record->SetPenWidth(width);
    record->SetShadow(FALSE);
    const std::vector<POINT> pts = ToPoints({{10, 20}, {60, 25}, {110, 20}});
    line->SetPointArray(pts.data(), 3);
    line->UpdateCursor();
    return line;
}
}

TEST(FreeLineDrawing, PenShadowAndEnds)
{
    Held held(NewStroke(RGB(0, 0, 200), 3));
    CFOCompProperties* record = held.shape->GetDefaultProperty();
    Canvas plain(130, 60);
    held.shape->OnDraw(plain.dc());
    EXPECT_EQ(RGB(0, 0, 200), plain.at(60, 25));
    EXPECT_EQ(RGB(0, 0, 200), plain.at(60, 24)); // 3 pixels wide
    EXPECT_EQ(kWhite, plain.at(60, 40));

    // The shadow lies under the stroke at the shadow offsets.
    record->SetShadow(TRUE);
    record->SetShadowOffsetX(0);
    record->SetShadowOffsetY(15);
    record->SetShadowFillType(1);
    record->SetShadowColor(RGB(128, 128, 128));
    record->ResetShadowPen();
    Canvas shadowed(130, 60);
    held.shape->OnDraw(shadowed.dc());
    EXPECT_EQ(RGB(128, 128, 128), shadowed.at(60, 40));
    EXPECT_EQ(RGB(0, 0, 200), shadowed.at(60, 25));

    // An end sized from a 3-pixel pen: 8 wide and 12 long.
    record->SetShadow(FALSE);
    record->SetEndArrow(5);
    held.shape->UpdateCursor();
    Canvas arrowed(130, 60);
    held.shape->OnDraw(arrowed.dc());
    EXPECT_EQ(RGB(0, 0, 200), arrowed.at(104, 23)); // inside the filled triangle
    EXPECT_EQ(kWhite, arrowed.at(104, 32));
}

TEST(FreeLineDrawing, TrackOutlineFollowsTheDraggedPoint)
{
    Held held(NewStroke(RGB(0, 0, 200), 1));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    line->ResetTrackPoints();
    line->TrackMovePoint(1, 0, 20);
    Canvas canvas(130, 60);
    CDC* pDC = canvas.dc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = ::SelectObject(pDC->m_hDC, pen);
    line->DrawTrackPolygon(pDC);
    ::SelectObject(pDC->m_hDC, old);
    ::DeleteObject(pen);
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(60, 45)); // the moved point
    EXPECT_EQ(kWhite, canvas.at(60, 25));          // not where the stroke is
    EXPECT_EQ((Pts{{10, 20}, {60, 25}, {110, 20}}), PointsOf(*line));
}

TEST(FreeLineDrawing, ZeroWidthSolidPenMeansNoPen)
{
    Held held(NewStroke(RGB(0, 0, 200), 0));
    EXPECT_TRUE(held.shape->GetDefaultProperty()->IsNoPen());
    held.shape->GetDefaultProperty()->SetPenWidth(2);
    held.shape->UpdateCursor();
    EXPECT_FALSE(held.shape->GetDefaultProperty()->IsNoPen());
}

TEST(FreeLineDrawing, AStrokeLeavesTheDeviceContextAsItFoundIt)
{
    // The page draws thousands of strokes one after another into one device
    // context: whatever a stroke selects must be gone before the next shape.
    const struct Case
    {
        const char* what;
        BOOL bShadow;
        int nEndArrow;
        BOOL bFlat;
    } cases[] = {
        {"plain", FALSE, 0, FALSE},
        {"shadowed", TRUE, 0, FALSE},
        {"with an end", FALSE, 5, FALSE},
        {"flat", FALSE, 0, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Held held(NewStroke(RGB(0, 0, 200), 7));
        CFOCompProperties* record = held.shape->GetDefaultProperty();
        record->SetShadow(c.bShadow);
        record->SetEndArrow(c.nEndArrow);
        record->SetFlat(c.bFlat);
        held.shape->UpdateCursor();
        Canvas canvas(130, 60);
        HDC hdc = canvas.dc()->GetSafeHdc();
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CBrush brush(HS_CROSS, RGB(0, 255, 0));
        const HGDIOBJ font = ::GetStockObject(ANSI_VAR_FONT);
        ::SelectObject(hdc, pen.GetSafeHandle());
        ::SelectObject(hdc, brush.GetSafeHandle());
        ::SelectObject(hdc, font);
        ::SetBkMode(hdc, OPAQUE);
        ::SetBkColor(hdc, RGB(1, 2, 3));
        ::SetTextColor(hdc, RGB(4, 5, 6));

        held.shape->OnDraw(canvas.dc());
        EXPECT_EQ(RGB(0, 0, 200), canvas.at(60, 25)); // it did draw
        EXPECT_EQ(pen.GetSafeHandle(), ::GetCurrentObject(hdc, OBJ_PEN));
        EXPECT_EQ(brush.GetSafeHandle(), ::GetCurrentObject(hdc, OBJ_BRUSH));
        EXPECT_EQ(font, ::GetCurrentObject(hdc, OBJ_FONT));
        EXPECT_EQ(OPAQUE, ::GetBkMode(hdc));
        EXPECT_EQ(RGB(1, 2, 3), ::GetBkColor(hdc));
        EXPECT_EQ(RGB(4, 5, 6), ::GetTextColor(hdc));
    }
}
