// The painter's and the selection marks' decisions without a window: the
// back buffer's size, the area a hidden window renders, what two repaints
// unite to, the figures and fills of the marks, and the palette block.
#include "engine/view/FOSelectionMarks.h"
#include "engine/view/FOViewPainter.h"
#include "engine/view/FOViewPalettes.h"

#include <gtest/gtest.h>

TEST(CFOViewPainter, BufferAndRepaintAreas)
{
    // The buffer outgrows the window by the slack; an empty window still
    // gets a buffer of at least one pixel plus the slack.
    const int s = CFOViewPainter::kBufferSlack;
    EXPECT_EQ(CSize(640 + s, 480 + s), CFOViewPainter::BufferSize(CRect(0, 0, 640, 480)));
    EXPECT_EQ(CSize(1 + s, 1 + s), CFOViewPainter::BufferSize(CRect(0, 0, 0, 0)));

    // A hidden or minimised window renders the area of its last sizing.
    EXPECT_EQ(CRect(0, 0, 640, 480), CFOViewPainter::ClientOrLast(CRect(0, 0, 640, 480), CSize(300, 200)));
    EXPECT_EQ(CRect(0, 0, 300, 200), CFOViewPainter::ClientOrLast(CRect(0, 0, 0, 0), CSize(300, 200)));

    struct Row
    {
        const char* what;
        CRect a, b;
        BOOL bRepaint;
        CRect result;
    } rows[] = {
        {"both absent: nothing", {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
        {"only the second", {0, 0, 0, 0}, {10, 10, 20, 20}, TRUE, {4, 4, 26, 26}},
        {"only the first", {10, 10, 20, 20}, {0, 0, 0, 0}, TRUE, {4, 4, 26, 26}},
        {"both united", {10, 10, 20, 20}, {30, 5, 40, 15}, TRUE, {4, -1, 46, 26}},
        // A flat rectangle that is not all zero is present but adds no area.
        {"a flat first adds nothing", {50, 50, 50, 50}, {10, 10, 20, 20}, TRUE, {4, 4, 26, 26}},
    };
    for (const Row& row : rows)
    {
        CRect rc;
        EXPECT_EQ(row.bRepaint, CFOViewPainter::UnitedRepaint(row.a, row.b, CSize(8, 8), rc)) << row.what;
        if (row.bRepaint)
            EXPECT_EQ(row.result, rc) << row.what;
    }
}

TEST(CFOSelectionMarks, KindsFillsAndFigures)
{
    struct Row
    {
        const char* what;
        bool bAnchor, bPrimary, bLocked;
        FO_MARK_KIND kind;
        FO_MARK_FILL fill;
    } rows[] = {
        {"a handle", false, false, false, FO_MARK_HANDLE, FO_FILL_CYAN},
        {"a handle of the primary shape", false, true, false, FO_MARK_HANDLE, FO_FILL_GREEN},
        {"a locked primary shape's handle", false, true, true, FO_MARK_LOCKED, FO_FILL_FACE},
        {"an anchor", true, false, false, FO_MARK_ANCHOR, FO_FILL_CYAN},
        {"an anchor of the primary shape stays cyan", true, true, false, FO_MARK_ANCHOR, FO_FILL_CYAN},
        {"a locked anchor: a padlock, cyan", true, false, true, FO_MARK_LOCKED, FO_FILL_CYAN},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.kind, CFOSelectionMarks::KindOf(row.bAnchor, row.bLocked)) << row.what;
        EXPECT_EQ(row.fill, CFOSelectionMarks::FillOf(row.bAnchor, row.bPrimary, row.bLocked)) << row.what;
    }

    // Boxes keep their pixel size: h is the half size, the right and bottom
    // edges one past the last pixel.
    CRect boxes[2];
    ASSERT_EQ(1, CFOSelectionMarks::Figures(FO_MARK_HANDLE, CPoint(100, 50), 3, boxes));
    EXPECT_EQ(CRect(97, 47, 104, 54), boxes[0]);
    ASSERT_EQ(1, CFOSelectionMarks::Figures(FO_MARK_ANCHOR, CPoint(100, 50), 3, boxes));
    EXPECT_EQ(CRect(94, 44, 107, 57), boxes[0]);
    // The padlock: a ring of the handle's box over a wider body below the
    // point.
    ASSERT_EQ(2, CFOSelectionMarks::Figures(FO_MARK_LOCKED, CPoint(100, 50), 3, boxes));
    EXPECT_EQ(CRect(97, 47, 104, 54), boxes[0]);
    EXPECT_EQ(CRect(96, 51, 105, 57), boxes[1]);

    // The frame's squares sit outside the rectangle, the side ones centred.
    CPoint squares[8];
    CFOSelectionMarks::FrameSquares(10, 20, 110, 70, squares);
    const CPoint expected[8] = { {4, 14}, {57, 14}, {110, 14}, {110, 42}, {110, 70}, {57, 70}, {4, 70}, {4, 42} };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], squares[i]) << "square " << i;
}

TEST(CFOViewPalettes, TheLogicalPaletteBlock)
{
    // One block of the header and n entries, as CreatePalette reads it.
    for (int n : { 1, 16, 256 })
    {
        std::vector<BYTE> block = CFOViewPalettes::LogPaletteBlock(n);
        ASSERT_EQ(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n - 1), block.size()) << n;
        const LOGPALETTE* p = reinterpret_cast<const LOGPALETTE*>(block.data());
        EXPECT_EQ(0x300, p->palVersion);
        EXPECT_EQ(n, p->palNumEntries);
    }
}
