// What every control-like shape builds on: the edges both drawing styles are
// made of, the corner outline with its centre port, the pressed state of a
// pushable shape and the value appended to a stored record.
#include "engine/controls/FOControlShapeSupport.h"
#include "engine/model/DiagramGlobals.h"
#include "engine/shapes/FOPortShape.h"
#include "tests/engine/ArchiveBytes.h"

#include "Canvas.h"
#include "HeldShape.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A sampled pixel that still has this colour was left unpainted, which is how the tests show that
// an edge keeps to its rings.
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);

// One sampled point and the colour expected there once the edge has been drawn on a fresh canvas.
struct EdgePixel
{
    int x, y;
    COLORREF colour;
};

COLORREF Face()
{
    // Read from the globals at each call, so the expected colour is the one the globals hold at
    // that moment.
    return FOGetGlobals().clrBtnFace;
}
}

// Every edge of the family on r = (10, 20, 110, 80): the outer ring's top
// left and bottom right, the inner ring's, and the untouched middle.
TEST(ControlEdges, DrawTheirRingsInsideTheRectangle)
{
    // Right and bottom are exclusive: the outer ring runs from 10 to 109 and from 20 to 79, the
    // inner one from 11 to 108 and from 21 to 78. The middle starts at (12, 22), and (110, 80)
    // must stay paper.
    const CRect r(10, 20, 110, 80);
    const struct
    {
        const char* name;
        // Draws one edge. The etched line has its own rectangle, two rows high: row 20 takes the
        // shadow colour, row 21 the highlight, and row 22 is already outside.
        std::function<void(CDC*)> draw;
        // Samples taken from the sides, not whole rings. For the sunken edge, (10, 50) is the
        // outer left in grey, (109, 50) the outer right in white and (11, 50) the inner left in
        // black.
        std::vector<EdgePixel> pixels;
    } cases[] = {
        {"flat frame", [&](CDC* pDC) { FODrawFlatFrame(pDC, r); },
         {{10, 20, FO_CTRL_BLACK}, {109, 79, FO_CTRL_BLACK}, {11, 21, kPaper}, {110, 80, kPaper}}},
        {"sunken field edge", [&](CDC* pDC) { FODrawSunkenEdge(pDC, r); },
         {{10, 50, FO_CTRL_GREY}, {60, 20, FO_CTRL_GREY}, {109, 50, FO_CTRL_WHITE}, {60, 79, FO_CTRL_WHITE},
          {11, 50, FO_CTRL_BLACK}, {108, 50, Face()}, {60, 78, Face()}, {12, 22, kPaper}}},
        {"raised button edge", [&](CDC* pDC) { FODrawRaisedEdge(pDC, r); },
         {{10, 50, FO_CTRL_WHITE}, {109, 50, FO_CTRL_BLACK}, {11, 50, Face()}, {108, 50, FO_CTRL_GREY},
          {12, 22, kPaper}}},
        {"pressed frame", [&](CDC* pDC) { FODrawPressedFrame(pDC, r); },
         {{10, 50, FO_CTRL_BLACK}, {60, 20, FO_CTRL_BLACK}, {109, 50, FO_CTRL_WHITE}, {60, 79, FO_CTRL_WHITE},
          {11, 50, kPaper}}},
        {"arrow button", [&](CDC* pDC) { FODrawArrowButton(pDC, r); },
         {{10, 50, FO_CTRL_SILVER}, {109, 50, FO_CTRL_BLACK}, {11, 50, FO_CTRL_WHITE}, {108, 50, FO_CTRL_DARK},
          {12, 22, Face()}, {107, 77, Face()}, {60, 50, Face()}}},
        {"etched frame", [&](CDC* pDC) { FODrawEtchedFrame(pDC, r); },
         {{10, 50, FO_CTRL_DARK}, {109, 50, FO_CTRL_WHITE}, {11, 50, FO_CTRL_WHITE}, {108, 50, FO_CTRL_DARK},
          {12, 50, kPaper}}},
        {"etched line", [&](CDC* pDC) { FODrawEtchedLine(pDC, CRect(10, 20, 110, 22)); },
         {{10, 20, FOGetGlobals().clrBtnShadow}, {60, 21, FOGetGlobals().clrBtnHilite}, {60, 22, kPaper}}},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(130, 100, kPaper);
        c.draw(canvas.dc());
        for (const EdgePixel& p : c.pixels)
            EXPECT_EQ(p.colour, canvas.at(p.x, p.y)) << c.name << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST(ControlEdges, GlyphIsFilledBlackAndTheBrushGoesBack)
{
    Canvas canvas(40, 40, kPaper);
    CBrush red;
    red.CreateSolidBrush(RGB(255, 0, 0));
    // Red is selected first, so the glyph turns out black only if FOFillGlyph selects a brush of
    // its own. The brush returned here is kept so that it can be put back.
    CBrush* pBefore = canvas.dc()->SelectObject(&red);
    // A triangle with its tip at (20, 10) and its base on row 20; the fourth point repeats the
    // first to close it. So (20, 17) lies inside and (20, 25) below the base.
    const POINT arrow[4] = {{20, 10}, {10, 20}, {30, 20}, {20, 10}};
    FOFillGlyph(canvas.dc(), arrow, 4);
    EXPECT_EQ(FO_CTRL_BLACK, canvas.at(20, 17));
    EXPECT_EQ(kPaper, canvas.at(20, 25));
    // The brush selected before is the one selected after.
    CBrush* pAfter = canvas.dc()->SelectObject(pBefore);
    // Compares GDI handles, not CBrush pointers, and a null result fails the check instead of
    // being dereferenced. By now the earlier brush is selected again, so red is out of the device
    // context before it is destroyed.
    EXPECT_EQ(red.GetSafeHandle(), pAfter ? pAfter->GetSafeHandle() : nullptr);
}

TEST(ControlOutline, FourCornersClockwiseAndOnePortInTheMiddle)
{
    const struct
    {
        CRect given;
        CRect normal;
    } cases[] = {
        {CRect(10, 20, 110, 80), CRect(10, 20, 110, 80)},
        {CRect(110, 80, 10, 20), CRect(10, 20, 110, 80)},
        {CRect(10, 20, 10, 20), CRect(10, 20, 11, 21)},
    };
    for (const auto& c : cases)
    {
        Held held(new CFODrawPortsShape);
        auto* pShape = static_cast<CFODrawPortsShape*>(held.shape);
        FOCreateControlOutline(*pShape, c.given, L"Caption");
        ASSERT_EQ(4, pShape->GetPointCount());
        // The points keep the order of the rectangle as given: for (110, 80, 10, 20) point 0 is
        // (110, 80), not the top left of the normal form. Only GetNormalizedRect puts the edges in
        // order.
        EXPECT_EQ(CPoint(c.given.left, c.given.top), pShape->GetPoint(0));
        EXPECT_EQ(CPoint(c.given.right, c.given.top), pShape->GetPoint(1));
        EXPECT_EQ(CPoint(c.given.right, c.given.bottom), pShape->GetPoint(2));
        EXPECT_EQ(CPoint(c.given.left, c.given.bottom), pShape->GetPoint(3));
        CRect rc;
        EXPECT_EQ(c.normal, pShape->GetNormalizedRect(rc));
        EXPECT_EQ(L"Caption", pShape->GetDefaultProperty()->GetCaption());
        ASSERT_EQ(1, pShape->GetPortCount());
        const CFOPortShape* pPort = pShape->GetCenterPort();
        ASSERT_NE(nullptr, pPort);
        // Left out for the empty rectangle, where the port's centre is not compared with that of
        // the widened form.
        if (c.given.Width() != 0)
            EXPECT_EQ(c.normal.CenterPoint(), pPort->GetRect().CenterPoint());
        // The right and bottom edges lie outside.
        EXPECT_TRUE(FOIsInControl(*pShape, c.normal.TopLeft()));
        // The test uses the normalised rectangle, so a shape given in reverse is still hit. The
        // empty one becomes one unit in size: (10, 20) is inside and (11, 20) already outside.
        EXPECT_FALSE(FOIsInControl(*pShape, CPoint(c.normal.right, c.normal.top)));
        EXPECT_FALSE(FOIsInControl(*pShape, CPoint(c.normal.left, c.normal.bottom)));
    }
}

TEST(PressState, FollowsPressMovesReleaseAndTheSpaceBar)
{
    // MoveIn and MoveOut are mouse moves with the pointer inside and outside the control.
    enum Step { Down, MoveIn, MoveOut, Up, KeyDownSpace, KeyUpSpace, KeyDownA, KeyUpA, Reset };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        // What each call must return: true if either flag changed. In the release case the pointer
        // is already off the control, so Up changes only the tracking flag and still returns true.
        // The list is indexed by step and must be as long as steps.
        std::vector<bool> changed; // per step
        // The two flags differ after dragging off, when the button is still tracked but not
        // pressed, and after the space bar, which presses without tracking, so that a later move
        // changes nothing.
        bool pressed, tracking;    // at the end
    } cases[] = {
        {"press", {Down}, {true}, true, true},
        {"press and drag off", {Down, MoveOut}, {true, true}, false, true},
        {"drag off and back", {Down, MoveOut, MoveIn}, {true, true, true}, true, true},
        {"moves inside change nothing", {Down, MoveIn}, {true, false}, true, true},
        {"release", {Down, MoveOut, Up}, {true, true, true}, false, false},
        {"moves without a press", {MoveIn, MoveOut}, {false, false}, false, false},
        {"space presses without tracking", {KeyDownSpace, MoveOut}, {true, false}, true, false},
        {"space up releases", {KeyDownSpace, KeyUpSpace}, {true, true}, false, false},
        {"space up alone does nothing", {KeyUpSpace}, {false}, false, false},
        {"other keys do nothing", {KeyDownA, KeyUpA}, {false, false}, false, false},
        {"reset cancels a press", {Down, Reset}, {true, true}, false, false},
        {"reset when idle does nothing", {Reset}, {false}, false, false},
    };
    for (const auto& c : cases)
    {
        // A new state for every case, so no press carries over from one to the next.
        FOPressState state;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            bool bChanged = false;
            switch (c.steps[i])
            {
            case Down: bChanged = state.ButtonDown(); break;
            case MoveIn: bChanged = state.MouseMove(true); break;
            case MoveOut: bChanged = state.MouseMove(false); break;
            case Up: bChanged = state.ButtonUp(); break;
            case KeyDownSpace: bChanged = state.KeyDown(VK_SPACE); break;
            case KeyUpSpace: bChanged = state.KeyUp(VK_SPACE); break;
            case KeyDownA: bChanged = state.KeyDown('A'); break;
            case KeyUpA: bChanged = state.KeyUp('A'); break;
            case Reset: bChanged = state.Reset(); break;
            }
            EXPECT_EQ(c.changed[i], bChanged) << c.name << ", step " << i;
        }
        EXPECT_EQ(c.pressed, state.IsPressed() != FALSE) << c.name;
        EXPECT_EQ(c.tracking, state.IsTracking() != FALSE) << c.name;
        // A copy starts idle.
        FOPressState copy(state);
        EXPECT_FALSE(copy.IsPressed()) << c.name;
        EXPECT_FALSE(copy.IsTracking()) << c.name;
    }
}

TEST(ControlRecord, AppendedValueRoundTripsAndAMissingOneIsEndOfFile)
{
    int nValue = -7;
    // One function serves both directions: the archive decides whether the value is written or
    // read.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { FOSerializeInt32(ar, nValue); });
    // As unsigned 32 bits -7 is 0xFFFFFFF9, stored lowest byte first. The extra parentheses keep
    // the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<BYTE>{0xF9, 0xFF, 0xFF, 0xFF}), bytes);
    int nRead = 0;
    LoadBytes(bytes, [&](CArchive& ar) { FOSerializeInt32(ar, nRead); });
    EXPECT_EQ(-7, nRead);

    int nCause = -1;
    try
    {
        // Three of the four bytes: a partial value has to raise the exception and not yield a
        // number made from what is there.
        LoadBytes(std::vector<BYTE>(bytes.begin(), bytes.begin() + 3), [&](CArchive& ar) { FOSerializeInt32(ar, nRead); });
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, nCause);
}
