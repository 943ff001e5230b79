// What a presenter notices with a real mouse: the live ink looks like the
// finished stroke, the eraser takes a stroke wherever it is drawn, and
// Escape ends point editing.
#include "PageViewFixture.h"

using namespace pageviewtest;

TEST_F(PageView, TheLiveInkHasTheFinishedStrokesColourAndWidth)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Options().m_clrPen = RGB(0, 0, 255);
    Options().m_nPenWidth = 9;
    Key('P');
    Down(100, 200);
    Move(200, 200);
    Move(300, 200);
    // Before the button comes up: the stroke's middle and its edges.
    const int offsets[] = {0, 3, -3};
    for (int dy : offsets)
        EXPECT_EQ(Pixel(150, 200 + dy), RGB(0, 0, 255)) << dy;
    EXPECT_EQ(Pixel(150, 215), RGB(255, 255, 255));
    Up(300, 200);
    for (int dy : offsets)
        EXPECT_EQ(Pixel(150, 200 + dy), RGB(0, 0, 255)) << dy;
}

TEST_F(PageView, TheEraserTakesAStrokeAtItsEndsAndWithinItsWidth)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Options().m_nPenWidth = 9;
    struct Case
    {
        POINT click;
        bool erased;
    };
    const Case cases[] = {
        {{100, 100}, true},  // the first point
        {{300, 100}, true},  // the last point
        {{200, 105}, true},  // beside the line, inside its width
        {{150, 93}, true},   // the other side
        {{200, 125}, false}, // clearly beside it
    };
    for (const Case& c : cases)
    {
        Key('P');
        Stroke({{100, 100}, {200, 100}, {300, 100}});
        ASSERT_EQ(Page()->GetShapeCount(), 1);
        {
            HeldKeys ctrl({VK_CONTROL});
            Key('E');
        }
        ASSERT_EQ(View().GetMouseState(), FO_STATE_ERASER);
        Down(c.click.x, c.click.y);
        Up(c.click.x, c.click.y);
        EXPECT_EQ(Page()->GetShapeCount(), c.erased ? 0 : 1) << c.click.x << "," << c.click.y;
        ::ReleaseCapture();
        View().ClearAll();
    }
}

TEST_F(PageView, EscapeEndsPointEditing)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    View().SetEditPointsMode(TRUE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(View().GetEditPointsMode());
}
