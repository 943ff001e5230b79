// The round button: its three rings plotted pixel by pixel (plain flat,
// shaded in 3-D, black while pressed), its centred caption, its curve
// outline following the corners through loading and copying, and its
// pressing by mouse and space bar.
#include "engine/controls/FOEllipseRings.h"
#include "engine/controls/FORoundButtonShape.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOArea.h"

#include "Canvas.h"
#include "DrawnTexts.h"
#include "HeldShape.h"
#include "LineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);
const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kBlack = RGB(0, 0, 0);

// A round button over rc, filled green, without shadow, in the given style.
struct Button
{
    Button(const RECT& rc, BOOL bFlat, const wchar_t* caption = L"")
        : p(static_cast<CFORoundButtonShape*>(FONewShapeByName("CFORoundButtonShape")))
    {
        p->Create(rc, caption);
        CFOCompProperties* pRecord = p->GetDefaultProperty();
        pRecord->SetFillColor(kGreen);
        pRecord->SetShadow(FALSE);
        pRecord->SetFlat(bFlat);
    }
    ~Button() { p->Release(); }
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;
    CFORoundButtonShape* operator->() const { return p; }
    CFORoundButtonShape* p;
};

COLORREF Highlight()
{
    return FOGetGlobals().clrBtnHilite;
}
}

TEST(RoundButton, ThreeRingsInsideTheRectangleInTheFlatStyle)
{
    // 100 x 60 at (10, 20): centre (60, 50), rings (49, 29), (48, 28), (47, 27).
    Button button(CRect(10, 20, 110, 80), TRUE);
    Canvas canvas(130, 100, kPaper);
    button->OnDraw(canvas.dc());
    const struct
    {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {109, 50, kBlack}, {11, 50, kBlack}, {60, 21, kBlack}, {60, 79, kBlack},            // ring 1
        {108, 50, kBlack}, {12, 50, kBlack}, {60, 22, kBlack}, {60, 78, kBlack},            // ring 2
        {107, 50, Highlight()}, {13, 50, Highlight()}, {60, 23, Highlight()}, {60, 77, Highlight()}, // ring 3
        {60, 50, kGreen}, {100, 50, kGreen},                                                 // the fill inside
        {10, 50, kGreen}, {60, 20, kGreen}, // the filled curve reaches the rectangle's left and top
        {110, 50, kPaper}, {9, 50, kPaper}, {60, 19, kPaper}, {60, 80, kPaper}, {12, 22, kPaper},
    };
    for (const auto& px : pixels)
        EXPECT_EQ(px.colour, canvas.at(px.x, px.y)) << px.x << "," << px.y;
}

TEST(RoundButton, AFiveUnitButtonPlotsItsRingsAroundTheCentre)
{
    // Radii 2: ring 1 (1, 1) the four pixels next to the centre, ring 2
    // (0, 0) the centre, ring 3 (-1, -1) left and right of it again.
    Canvas canvas(7, 7, kPaper);
    FODrawEllipseRing(canvas.dc(), 2, 2, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(1, 2));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(3, 2));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(2, 1));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(2, 3));
    EXPECT_EQ(kPaper, canvas.at(2, 2));
    EXPECT_EQ(kPaper, canvas.at(1, 1));

    Canvas centre(7, 7, kPaper);
    FODrawEllipseRing(centre.dc(), 2, 2, 0, 0, kBlack);
    EXPECT_EQ(kBlack, centre.at(2, 2));
    EXPECT_EQ(kPaper, centre.at(1, 2));

    Canvas negative(7, 7, kPaper);
    FODrawEllipseRing(negative.dc(), 2, 2, -1, -1, kBlack);
    EXPECT_EQ(kBlack, negative.at(1, 2));
    EXPECT_EQ(kBlack, negative.at(3, 2));
    EXPECT_EQ(kPaper, negative.at(2, 1));
    EXPECT_EQ(kPaper, negative.at(2, 2));
}

TEST(RoundButton, ALargeRingStaysOnItsEllipse)
{
    // Radii whose terms pass 32 bits: every plotted pixel still lies on the
    // ellipse, and the ring is closed at its four extremes.
    const int a = 900, b = 700, cx = 910, cy = 710;
    Canvas canvas(1830, 1430, kPaper);
    FODrawEllipseRing(canvas.dc(), cx, cy, a, b, kBlack);
    int nPlotted = 0;
    for (int y = 0; y < 1430; y += 1)
        for (int x = 0; x < 1830; x += 1)
            if (canvas.at(x, y) == kBlack)
            {
                ++nPlotted;
                const double dx = (x - cx) / double(a), dy = (y - cy) / double(b);
                ASSERT_NEAR(1.0, dx * dx + dy * dy, 0.004) << x << "," << y;
            }
    EXPECT_GT(nPlotted, 2 * (a + b));
    EXPECT_EQ(kBlack, canvas.at(cx + a, cy));
    EXPECT_EQ(kBlack, canvas.at(cx - a, cy));
    EXPECT_EQ(kBlack, canvas.at(cx, cy + b));
    EXPECT_EQ(kBlack, canvas.at(cx, cy - b));
}

TEST(RoundButton, ARingOfTheLargestShapeDrawsItsVisiblePart)
{
    // Radii of four million units (the engine's coordinate limit): only the
    // pixels in the canvas are set, and the ring's right end lands on (50, 50).
    const int a = 4000000, b = 3000000;
    Canvas canvas(100, 100, kPaper);
    const DWORD start = ::GetTickCount();
    FODrawEllipseRing(canvas.dc(), 50 - a, 50, a, b, kBlack);
    FODrawShadedEllipseRing(canvas.dc(), 50 - a, 50, a - 1, b - 1, RGB(255, 255, 255), kBlack);
    EXPECT_LT(::GetTickCount() - start, 10000u);
    EXPECT_EQ(kBlack, canvas.at(50, 50));
    EXPECT_EQ(kBlack, canvas.at(50, 49)); // the end is nearly upright there
    EXPECT_EQ(kPaper, canvas.at(51, 50));
    EXPECT_NE(kPaper, canvas.at(49, 50)); // the shaded ring one inside
}

TEST(RoundButton, ShadingIsLightTowardsTheUpperLeft)
{
    const double pi = 3.141592654;
    const COLORREF white = RGB(255, 255, 255);
    const struct
    {
        double angle;
        COLORREF dark;
        COLORREF expected;
    } cases[] = {
        {-3 * pi / 4, kBlack, RGB(254, 254, 254)}, // up-left: w just below 1
        {-3 * pi / 4, RGB(64, 64, 64), RGB(254, 254, 254)},
        {pi / 4, kBlack, kBlack},                   // down-right: the dark colour
        {pi / 4, RGB(64, 0, 128), RGB(64, 0, 128)},
        {-pi / 4, kBlack, RGB(127, 127, 127)},      // up-right: w about 0.500
        {3 * pi / 4, kBlack, RGB(126, 126, 126)},   // down-left: w about 0.495
        {0, RGB(64, 64, 64), RGB(91, 91, 91)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FOShadeColor(c.angle, white, c.dark)) << c.angle;
}

TEST(RoundButton, PressingIn3DTurnsTheShadedRingsBlack)
{
    Button button(CRect(10, 20, 110, 80), FALSE);
    Canvas before(130, 100, kPaper);
    button->OnDraw(before.dc());
    // The shaded rings at the right end (angle 0) are neither black nor plain.
    EXPECT_EQ(kBlack, before.at(109, 50));
    EXPECT_NE(kBlack, before.at(108, 50));

    button->OnLButtonDown(0, CPoint(60, 50));
    ASSERT_TRUE(button->IsPressed());
    Canvas pressed(130, 100, kPaper);
    button->OnDraw(pressed.dc());
    EXPECT_EQ(kBlack, pressed.at(109, 50));
    EXPECT_EQ(kBlack, pressed.at(108, 50));
    EXPECT_EQ(kBlack, pressed.at(12, 50));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), pressed.at(107, 50));

    button->OnLButtonUp(0, CPoint(60, 50));
    Canvas released(130, 100, kPaper);
    button->OnDraw(released.dc());
    for (int x = 100; x < 112; ++x)
        EXPECT_EQ(before.at(x, 50), released.at(x, 50)) << x;
}

TEST(RoundButton, TheCaptionIsCentredOnTheCentre)
{
    Button button(CRect(10, 20, 110, 80), TRUE, L"Go on");
    SIZE size = {0, 0};
    const std::vector<DrawnText> texts = TextsDrawn([&](CDC* pDC) {
        button->OnDraw(pDC);
        CFOCompProperties* pRecord = button->GetDefaultProperty();
        HGDIOBJ hOld = ::SelectObject(pDC->m_hAttribDC, pRecord->GetFont(pDC)->GetSafeHandle());
        ::GetTextExtentPoint32W(pDC->m_hAttribDC, L"Go on", 5, &size);
        ::SelectObject(pDC->m_hAttribDC, hOld);
        pRecord->ResetFont();
    });
    const DrawnText* pCaption = FindText(texts, L"Go on");
    ASSERT_NE(nullptr, pCaption);
    ASSERT_GT(size.cx, 0);
    // A 40 x 16 caption would start at (40, 42).
    EXPECT_EQ(60 - size.cx / 2, pCaption->x);
    EXPECT_EQ(50 - size.cy / 2, pCaption->y);

    Button silent(CRect(10, 20, 110, 80), TRUE);
    EXPECT_TRUE(TextsDrawn([&](CDC* pDC) { silent->OnDraw(pDC); }).empty());
}

TEST(RoundButton, AnInvisibleButtonDrawsNothingPressedOrNot)
{
    Button button(CRect(10, 20, 110, 80), FALSE);
    button->GetDefaultProperty()->SetShadow(TRUE);
    button->GetDefaultProperty()->SetVisible(FALSE);
    for (int i = 0; i < 2; ++i)
    {
        Canvas canvas(130, 100, kPaper);
        button->OnDraw(canvas.dc());
        EXPECT_TRUE(canvas.All(kPaper)) << "pressed " << i;
        button->OnLButtonDown(0, CPoint(60, 50));
    }
}

TEST(RoundButton, TheMouseAndTheSpaceBarPressIt)
{
    Button button(CRect(10, 20, 110, 80), TRUE);
    CFORoundButtonShape* p = button.p;
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool pressed, tracking;
    } steps[] = {
        {"press", [&] { p->OnLButtonDown(0, CPoint(60, 50)); }, true, true},
        {"drag off", [&] { p->OnMouseMove(0, CPoint(200, 50)); }, false, true},
        {"right edge is outside", [&] { p->OnMouseMove(0, CPoint(110, 50)); }, false, true},
        {"back on", [&] { p->OnMouseMove(0, CPoint(109, 79)); }, true, true},
        {"release", [&] { p->OnLButtonUp(0, CPoint(60, 50)); }, false, false},
        {"move without a press", [&] { p->OnMouseMove(0, CPoint(60, 50)); }, false, false},
        {"other key", [&] { p->OnKeyDown('A', 1, 0); }, false, false},
        {"space down", [&] { p->OnKeyDown(VK_SPACE, 1, 0); }, true, false},
        {"right button", [&] { p->OnRButtonDown(0, CPoint(60, 50)); }, true, false},
        {"space up", [&] { p->OnKeyUp(VK_SPACE, 1, 0); }, false, false},
        {"press again", [&] { p->OnLButtonDown(0, CPoint(60, 50)); }, true, true},
        {"cancelled by the owner", [&] { p->ResetPressState(); }, false, false},
    };
    for (const auto& s : steps)
    {
        s.act();
        EXPECT_EQ(s.pressed, p->IsPressed() != FALSE) << s.step;
        EXPECT_EQ(s.tracking, p->IsTracking() != FALSE) << s.step;
    }
    // A copy of a pressed button is not pressed.
    p->OnLButtonDown(0, CPoint(60, 50));
    Held copy(p->Copy());
    EXPECT_FALSE(static_cast<CFORoundButtonShape*>(copy.shape)->IsPressed());
}

TEST(RoundButton, LoadingAndCopyingLayTheCurveOutForTheCorners)
{
    Button button(CRect(10, 20, 110, 80), TRUE);
    button->Offset(CPoint(5, 7));
    POINT expected[13];
    FORoundButtonOutline(CRect(15, 27, 115, 87), expected);
    EXPECT_EQ(ToPts(expected, 13), ToPts(button->GetEllipsePoints(), 13));

    // The stored record is the ports shape's alone.
    const std::vector<BYTE> stored = StoreObject(*button.p);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { button->CFODrawPortsShape::Serialize(ar); }), stored);

    Button loaded(CRect(0, 0, 1, 1), TRUE);
    LoadBytes(stored, [&](CArchive& ar) { loaded->Serialize(ar); });
    loaded->UpdateCompOnLoad(); // as a page does for every shape it loads
    CFORoundButtonShape* pLoaded = loaded.p;
    ASSERT_NE(nullptr, pLoaded->GetEllipsePoints());
    EXPECT_EQ(ToPts(expected, 13), ToPts(pLoaded->GetEllipsePoints(), 13));
    EXPECT_EQ(CRect(15, 27, 115, 87), pLoaded->GetRect());
    // The hit area is the polygon through the curve points: the corner of
    // the rectangle is outside, the middle inside.
    EXPECT_TRUE(pLoaded->GetArea()->PtInArea(65, 57, 0));
    EXPECT_FALSE(pLoaded->GetArea()->PtInArea(16, 28, 0));

    Held copy(button->Copy());
    EXPECT_EQ(ToPts(expected, 13), ToPts(static_cast<CFORoundButtonShape*>(copy.shape)->GetEllipsePoints(), 13));
}

TEST(RoundButton, TheOutlineKeepsSinglePrecisionSizes)
{
    // Same points and order as the ellipse's outline for an even rectangle.
    POINT pts[13];
    FORoundButtonOutline(CRect(0, 0, 100, 60), pts);
    EXPECT_EQ(pts[0].x, pts[12].x);
    EXPECT_EQ(pts[0].y, pts[12].y);
    EXPECT_EQ(50 + 35, pts[0].x); // 50 / 1.41421 = 35.36, truncated
    EXPECT_EQ(30 + 21, pts[0].y); // 30 / 1.41421 = 21.21
    // A flipped rectangle mirrors the points about the centre (truncated
    // toward zero again: 50 - 35.36 and 30 - 21.21).
    POINT flipped[13];
    FORoundButtonOutline(CRect(100, 60, 0, 0), flipped);
    EXPECT_EQ(14, flipped[0].x);
    EXPECT_EQ(8, flipped[0].y);
}
