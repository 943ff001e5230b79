// One key per tool, colour, width and arrow style; the wheel's colour steps
// and zoom; the edge scrolling of a magnified screen; the recognition pen.
#include "PageViewFixture.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"

using namespace pageviewtest;

namespace {
// Reads the engine's default style anew on each call, so a check sees the effect of the latest
// key.
DefaultShapeStyle CurrentStyle()
{
    DefaultShapeStyle style;
    return FOGetDefaultStyle(style);
}
}

TEST_F(PageView, LetterKeysArmTheirTools)
{
    struct Case
    {
        UINT key;
        BOOL shift;
        int tool, type, state;
    };
    // Type and state alone do not identify a tool: P and G share type 37 and differ in state,
    // while E with and without Shift differ only in the tool.
    const Case cases[] = {
        {'L', FALSE, DrawToolLine, 24, 25},          {'O', FALSE, DrawToolPolyline, 26, 38},
        {'P', FALSE, DrawToolPen, 37, 34},           {'G', FALSE, DrawToolRecognition, 37, 75},
        {'B', FALSE, DrawToolBrush, 43, 77},         {'T', FALSE, DrawToolText, 2, 15},
        {'E', FALSE, DrawToolEllipse, 23, 10},       {'R', FALSE, DrawToolRectangle, 30, 15},
        {'E', TRUE, DrawToolSolidEllipse, 23, 10},   {'R', TRUE, DrawToolSolidRectangle, 30, 15},
    };
    StartDrawing();
    for (const Case& c : cases)
    {
        if (c.shift)
        {
            // The held Shift lasts for this block only, so it does not reach the rows that follow.
            HeldKeys shift({VK_SHIFT});
            Key(c.key);
        }
        else
            Key(c.key);
        EXPECT_EQ(View().GetCurrentTool(), c.tool) << static_cast<char>(c.key);
        EXPECT_EQ(View().GetCreateType(), c.type) << static_cast<char>(c.key);
        EXPECT_EQ(View().GetMouseState(), c.state) << static_cast<char>(c.key);
    }
    // The solid shapes are filled without an outline style.
    EXPECT_EQ(CurrentStyle().m_nFillType, 1);
}

TEST_F(PageView, KeysAreIgnoredWhileHidden)
{
    // StartDrawing is left out on purpose: the view is still hidden, so the key must arm nothing.
    Key('P');
    EXPECT_EQ(View().GetCreateType(), 0);
    EXPECT_EQ(View().GetDisplayMode(), DisplayHidden);
}

TEST_F(PageView, SpaceCyclesTheToolsAndReArmsWhenNothingIsArmed)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('L');
    // The order after the line tool, one entry for each press of Space.
    const int expected[] = {DrawToolPolyline, DrawToolPen, DrawToolRecognition, DrawToolBrush, DrawToolText};
    for (int tool : expected)
    {
        Key(VK_SPACE);
        EXPECT_EQ(View().GetCurrentTool(), tool);
    }
    Key('R');
    // Escape disarms the tool but the view remembers it, so the next Space arms the rectangle
    // again instead of moving on to the next tool.
    Key(VK_ESCAPE);
    ASSERT_EQ(View().GetCreateType(), 0);
    Key(VK_SPACE);
    EXPECT_EQ(View().GetCurrentTool(), DrawToolRectangle);
    EXPECT_EQ(View().GetCreateType(), 30);
}

TEST_F(PageView, TabRunsTheLineToolThroughTheNineArrowStyles)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('L');
    // Both tables are indexed by arrow style and hold the arrow at the start and the end of the
    // line. Style 5 has arrow 5 at both ends; style 0 has none.
    const int starts[9] = {0, 0, 0, 0, 0, 5, 13, 1, 11};
    const int ends[9] = {0, 13, 1, 3, 5, 5, 13, 1, 3};
    for (int i = 1; i <= 9; ++i)
    {
        Key(VK_TAB);
        // The options start at style 0, so the first Tab gives 1, the eighth 8, and the ninth
        // wraps round to 0.
        const int style = i % 9;
        EXPECT_EQ(Options().m_nArrowStyle, style);
        EXPECT_EQ(CurrentStyle().m_nStartArrow, starts[style]) << style;
        EXPECT_EQ(CurrentStyle().m_nEndArrow, ends[style]) << style;
        // A line without arrows is created as type 24, one with any arrow style as type 25.
        EXPECT_EQ(View().GetCreateType(), style ? 25 : 24) << style;
    }
}

TEST_F(PageView, DigitsArrowsAndCtrlLettersChooseColoursAndWidths)
{
    StartDrawing();
    Key('P');
    // Digits count from one and colour indexes from zero, so key 4 selects index 3.
    Key('4');
    EXPECT_EQ(Options().m_clrPen, RGB(0, 255, 0));
    EXPECT_EQ(CSkelvinView::GetColourIndex(), 3);
    Key(VK_RIGHT);
    EXPECT_EQ(Options().m_clrPen, RGB(0, 255, 255));
    Key('1');
    // Left from the first colour wraps round to black at the other end of the palette.
    Key(VK_LEFT);
    EXPECT_EQ(Options().m_clrPen, RGB(0, 0, 0));
    EXPECT_EQ(CurrentStyle().m_crPenColor, RGB(0, 0, 0));
    {
        // With Ctrl held, B chooses blue; alone it would arm the brush.
        HeldKeys ctrl({VK_CONTROL});
        Key('B');
    }
    EXPECT_EQ(Options().m_clrPen, RGB(0, 0, 255));
    EXPECT_EQ(CSkelvinView::GetColourIndex(), 5);

    // Two presses from 29 must stop at the upper limit of 30. From 2 downwards the second press
    // likewise stays at 1.
    Options().m_nPenWidth = 29;
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(Options().m_nPenWidth, 30);
    EXPECT_EQ(CurrentStyle().m_nPenWidth, 30);
    Options().m_nPenWidth = 2;
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Options().m_nPenWidth, 1);
}

TEST_F(PageView, TheEraserAndTheSelectToolFromKeys)
{
    StartDrawing();
    Key('P');
    {
        // Ctrl turns E from the ellipse key into the eraser key.
        HeldKeys ctrl({VK_CONTROL});
        Key('E');
    }
    EXPECT_EQ(View().GetMouseState(), FO_STATE_ERASER);
    EXPECT_EQ(View().GetCreateType(), 0);
    EXPECT_EQ(View().GetCurrentCursorId(), 347u);
    Key('P');
    Key(VK_ESCAPE);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    EXPECT_EQ(View().GetSavedShapeType(), 0);
}

TEST_F(PageView, TheWheelStepsTheColourAtZoomOneAndZoomsWithCtrl)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('P');
    // The wheel steps colours only at a zoom of exactly 1.0, so this has to hold first.
    ASSERT_EQ(View().GetZoomScale(), 1.0);
    const CPoint before = View().GetScrollPosition();
    // The high word of the first parameter carries the wheel movement; the cast keeps the sign
    // bits of -120 within 16 bits. One notch down steps the colour from index 0 to 1 and also
    // scrolls the page.
    View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(100, 100));
    EXPECT_EQ(CSkelvinView::GetColourIndex(), 1);
    EXPECT_EQ(Options().m_clrPen, RGB(255, 165, 0));
    EXPECT_GT(View().GetScrollPosition().y, before.y);
    // Two notches up go from 1 to 0 and then wrap round to 7, the last colour.
    View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(100, 100));
    View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(100, 100));
    EXPECT_EQ(CSkelvinView::GetColourIndex(), 7);

    View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), MAKELPARAM(100, 100));
    EXPECT_DOUBLE_EQ(View().GetZoomScale(), 1.25);
    // With Ctrl the wheel only zooms; the colour stays where the last two notches left it.
    EXPECT_EQ(CSkelvinView::GetColourIndex(), 7);
}

TEST_F(PageView, APointerPushedAgainstTheLeftEdgeScrollsAMagnifiedScreen)
{
    StartDrawing();
    View().SetZoomPercent(200, FALSE);
    View().ScrollToDevicePoint(400, 0, TRUE);
    // Starting at 400 leaves room for the full step of 320, so the result is not cut off at the
    // page's edge.
    ASSERT_EQ(View().GetScrollPosition().x, 400);
    ::SetCursorPos(10, 300);
    // No button is held: moving the pointer is enough to scroll.
    Move(10, 300, 0);
    EXPECT_EQ(View().GetScrollPosition().x, 400 - 320);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // The pointer is also put back from 10 to 50, away from the edge.
    EXPECT_EQ(cursor.x, 50);

    // At zoom 1.0 the bands do nothing.
    View().SetZoomPercent(100, FALSE);
    const CPoint before = View().GetScrollPosition();
    ::SetCursorPos(10, 300);
    Move(12, 300, 0);
    EXPECT_EQ(View().GetScrollPosition(), before);
}

TEST_F(PageView, TheRecognitionPenUsesItsOwnConstantsAndThePensStyle)
{
    const FORecognitionSettings& settings = View().GetRecognizer().m_settings;
    EXPECT_DOUBLE_EQ(settings.dCornerFactor, 0.7);
    EXPECT_DOUBLE_EQ(settings.dToleranceFactor, 0.4);
    EXPECT_EQ(settings.nAngleTolerance, 30);
    EXPECT_EQ(settings.nTurnThreshold, 30);

    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    // Set before G arms the recognition pen, which has to take over this colour and width.
    Options().m_clrPen = RGB(0, 0, 255);
    Options().m_nPenWidth = 6;
    Key('G');
    // The points lie on one straight line, 10 down for every 50 across, and must give a single
    // shape.
    Stroke({{100, 100}, {150, 110}, {200, 120}, {250, 130}, {300, 140}});
    ASSERT_EQ(Page()->GetShapeCount(), 1);
    const CFOCompProperties* pRecord = LastShape()->GetDefaultProperty();
    EXPECT_EQ(pRecord->GetPenColor(), RGB(0, 0, 255));
    EXPECT_EQ(pRecord->GetPenWidth(), 6);
    // The pen stays armed, so the next stroke is recognised without pressing G again.
    EXPECT_EQ(View().GetMouseState(), FO_STATE_RECOGNIZE_ARMED);
}

TEST_F(PageView, ARecognitionClickOpensATextBoxWithTheFormatBar)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('G');
    // Button down and up at one point is a click with no stroke to recognise.
    Down(300, 200);
    Up(300, 200);
    ASSERT_EQ(Page()->GetShapeCount(), 1);
    CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(LastShape());
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(View().GetEditShape(), pText);
    // An assertion and not an expectation, because calling back() on an empty list is undefined.
    ASSERT_FALSE(m_recorder.formatBars.empty());
    EXPECT_TRUE(m_recorder.formatBars.back().show);
    // Closes the open text box before the fixture takes the view down.
    View().EndTextEdit();
}
