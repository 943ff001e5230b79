// The table shape: how its cells are laid out and found, how they follow
// the table, and how a table is stored and refused when its record lies.
#include "GridTestSupport.h"

#include "engine/controls/FOGridCellObject.h"
#include "engine/controls/FOGridShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
CString CaptionOf(CFODrawShape* pShape)
{
    return pShape ? pShape->GetDefaultProperty()->GetCaption() : CString(L"<none>");
}

// The qualified call stores just the base class part, without the table's flags, counts and cells.
// The tests use these bytes both as the start of a hand-built record and, by their size, to find
// where the table's own fields begin.
std::vector<BYTE> PortsRecordOf(CFOGridShape& grid)
{
    return StoreBytes([&](CArchive& ar) { grid.CFODrawPortsShape::Serialize(ar); });
}
}

TEST(GridShape, AThreeByThreeTableSplitsItsRectangleByTruncation)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 100, 100), 3, 3, CString());
    ASSERT_EQ(9, grid->GetCellCount());
    EXPECT_EQ(3, grid->GetRowCount());
    EXPECT_EQ(3, grid->GetColumnCount());
    // The borders are 100 * 1 / 3 = 33 and 100 * 2 / 3 = 66, cut to whole units. The last column
    // runs to the table's edge at 100, so the lost unit goes to it and no gap is left.
    const CRect top[3] = {CRect(0, 0, 33, 33), CRect(33, 0, 66, 33), CRect(66, 0, 100, 33)};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(top[c], grid->GetCell(0, c)->GetPositionRect()) << "column " << c;
    EXPECT_EQ(CRect(66, 66, 100, 100), grid->GetCell(2, 2)->GetPositionRect());
    // The sizes follow the cells once creation ends: the last column is 34.
    EXPECT_EQ(33, grid->GetColumnWidth(0));
    EXPECT_EQ(34, grid->GetColumnWidth(2));
    EXPECT_EQ(34, grid->GetRowHeight(2));
    EXPECT_EQ(CRect(0, 0, 100, 100), grid->GetPositionRect());
    // The table was created with an empty caption, yet its cells read "Label": the cell text does
    // not come from the caption passed to CreateGrid.
    EXPECT_EQ(CString(L"Label"), CaptionOf(grid->GetCellAt(4)));
    EXPECT_TRUE(grid->GetCellAt(4)->IsKindOf(RUNTIME_CLASS(CFOGridCellObject)));
    EXPECT_FALSE(static_cast<CFOGridCellObject*>(grid->GetCellAt(4))->GetAutoSize());
    // The same number asks the page for a table in DoCreateShapeByType and CreateGrid further
    // down.
    EXPECT_EQ(42, grid->GetDefaultProperty()->GetType());
}

TEST(GridShape, IndicesOutsideTheTableAnswerNullOrMinusOne)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 100, 100), 3, 3, CString());
    int r = 0, c = 0;
    // Cells are numbered row by row: index 7 with three columns is row 7 / 3 = 2 and column 7 % 3
    // = 1. GetCellIndex is the way back, 2 * 3 + 1 = 7.
    grid->GetCellRowCol(7, r, c);
    EXPECT_EQ(2, r);
    EXPECT_EQ(1, c);
    EXPECT_EQ(7, grid->GetCellIndex(2, 1));
    EXPECT_EQ(grid->GetCellAt(7), grid->GetCell(2, 1));

    // The values tried are one before the first cell, one past the last, and one far off. r and c
    // still hold 2 and 1 on entry, so the first round shows that both are overwritten and not just
    // left alone.
    for (int index : {-1, 9, 1000})
    {
        grid->GetCellRowCol(index, r, c);
        EXPECT_EQ(-1, r) << index;
        EXPECT_EQ(-1, c) << index;
        EXPECT_EQ(nullptr, grid->GetCellAt(index)) << index;
    }
    // Each pair has one coordinate out of range. Row and column must be checked separately: for
    // (0, 3) the sum 0 * 3 + 3 = 3 is a valid index and would wrongly name cell (1, 0).
    const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}};
    for (const auto& rc : outside)
    {
        EXPECT_EQ(-1, grid->GetCellIndex(rc[0], rc[1]));
        EXPECT_EQ(nullptr, grid->GetCell(rc[0], rc[1]));
    }
    FO_VALUE value;
    EXPECT_FALSE(grid->GetCellPropValue(9, value, P_ID_CAPTION));
    FOSetStringValue(value, L"x");
    EXPECT_FALSE(grid->SetCellPropValue(-1, P_ID_CAPTION, value));

    // A table made from nothing has no cells and answers the same way.
    GridRef empty(new CFOGridShape);
    // One zero count is enough to make the table empty, since 0 x 5 is no cells. Even index 0 is
    // then out of range.
    empty->CreateGrid(CRect(0, 0, 10, 10), 0, 5, CString());
    EXPECT_EQ(0, empty->GetCellCount());
    empty->GetCellRowCol(0, r, c);
    EXPECT_EQ(-1, r);
}

TEST(GridShape, CellsAreHitFoundAndChangedByRowAndColumn)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 90, 60), 2, 3, CString());
    // The cells are 30 x 30, so (45, 45) lies in row 1, column 1, which is index 1 * 3 + 1 = 4.
    EXPECT_EQ(grid->GetCellAt(4), grid->HitCell(45, 45));
    EXPECT_EQ(nullptr, grid->HitCell(400, 400));
    // With the flag off, the same point that just hit cell 4 finds nothing.
    grid->m_bHitCells = FALSE;
    EXPECT_EQ(nullptr, grid->HitCell(45, 45));

    FO_VALUE value;
    FOSetStringValue(value, L"Head");
    EXPECT_TRUE(grid->SetRowPropValue(0, P_ID_CAPTION, value));
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(CString(L"Head"), CaptionOf(grid->GetCell(0, c)));
        EXPECT_EQ(CString(L"Label"), CaptionOf(grid->GetCell(1, c)));
    }
    FOSetStringValue(value, L"Side");
    grid->SetColumnPropValue(2, P_ID_CAPTION, value);
    EXPECT_EQ(CString(L"Side"), CaptionOf(grid->GetCell(1, 2)));
    EXPECT_EQ(CString(L"Label"), CaptionOf(grid->GetCell(1, 1)));

    FO_VALUE red;
    FOSetColorValue(red, RGB(255, 0, 0));
    // The colour must reach the table's own properties as well as those of every cell, so both are
    // read back.
    grid->SetPropValueAll(P_ID_FILL_COLOR, red);
    EXPECT_EQ(RGB(255, 0, 0), grid->GetDefaultProperty()->GetFillColor());
    for (int i = 0; i < grid->GetCellCount(); ++i)
        EXPECT_EQ(RGB(255, 0, 0), grid->GetCellAt(i)->GetDefaultProperty()->GetFillColor()) << i;

    // The right border of column 0 lies at 30, in the top row only.
    EXPECT_EQ(0, grid->ColumnBorderAt(30, 5));
    // The second border lies at 60, and a point one unit beside it still counts. x = 45 is halfway
    // between two borders and matches neither; the last check is on a border but at y = 45, in the
    // second row.
    EXPECT_EQ(1, grid->ColumnBorderAt(61, 5));
    EXPECT_EQ(-1, grid->ColumnBorderAt(45, 5));
    EXPECT_EQ(-1, grid->ColumnBorderAt(30, 45));
}

TEST(GridShape, CellsFollowTheTableAndCopiesOwnTheirCells)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 100, 100), 3, 3, CString());
    grid->Offset(CPoint(10, 20));
    EXPECT_EQ(CRect(10, 20, 110, 120), grid->GetPositionRect());
    // Cell (0, 1) was (33, 0, 66, 33); adding 10 across and 20 down gives this rectangle. Cells
    // keep absolute positions, so moving the table has to move each of them.
    EXPECT_EQ(CRect(43, 20, 76, 53), grid->GetCell(0, 1)->GetPositionRect());

    grid->FitToRect(CRect(0, 0, 200, 50));
    EXPECT_EQ(CRect(0, 0, 200, 50), grid->GetPositionRect());
    // 200 does not divide evenly by three, so the sum is checked and not the single widths:
    // however the rounding falls, the columns must fill the table.
    EXPECT_EQ(200, grid->GetColumnWidth(0) + grid->GetColumnWidth(1) + grid->GetColumnWidth(2));

    grid->GetCellAt(0)->GetDefaultProperty()->SetCaption(L"A");
    GridRef copy(static_cast<CFOGridShape*>(grid->Copy()));
    ASSERT_EQ(9, copy->GetCellCount());
    for (int i = 0; i < 9; ++i)
    {
        // Different pointers with equal rectangles mean that the copy made its own cells. Changing
        // a caption in the copy below confirms that the original does not share it.
        EXPECT_NE(grid->GetCellAt(i), copy->GetCellAt(i)) << i;
        EXPECT_EQ(grid->GetCellAt(i)->GetPositionRect(), copy->GetCellAt(i)->GetPositionRect()) << i;
    }
    EXPECT_EQ(CString(L"A"), CaptionOf(copy->GetCellAt(0)));
    copy->GetCellAt(0)->GetDefaultProperty()->SetCaption(L"B");
    EXPECT_EQ(CString(L"A"), CaptionOf(grid->GetCellAt(0)));

    // Assigning onto a table with cells replaces them.
    GridRef other(new CFOGridShape);
    other->CreateGrid(CRect(0, 0, 40, 40), 1, 1, CString());
    *other = *grid;
    EXPECT_EQ(9, other->GetCellCount());
    EXPECT_EQ(CString(L"A"), CaptionOf(other->GetCellAt(0)));
}

TEST(GridShape, TheStoredRecordKeepsCountsFlagsAndCellTexts)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 90, 40), 2, 3, CString());
    grid->m_bHeaderRow = TRUE;
    grid->m_bGridLines = FALSE;
    // Each cell gets its own text, "cell 0" to "cell 5", so cells loaded in the wrong order would
    // be noticed.
    for (int i = 0; i < 6; ++i)
        grid->GetCellAt(i)->GetDefaultProperty()->SetCaption(CString(L"cell ") + static_cast<wchar_t>(L'0' + i));

    // After the record of a shape with ports: hit testing, grid lines,
    // header row, header column, rows, columns, cells, then the first
    // cell as a new class.
    std::vector<BYTE> fixture = PortsRecordOf(*grid);
    for (int v : {1, 0, 1, 0, 2, 3, 6})
        PutInt(fixture, v);
    PutNewClass(fixture, "CFOGridCellObject", 0);
    const std::vector<BYTE> stored = StoreObject(*grid);
    ASSERT_GE(stored.size(), fixture.size());
    // Just the leading bytes are compared, because the first cell's contents and the remaining
    // cells follow them in the stored record.
    EXPECT_EQ(fixture, std::vector<BYTE>(stored.begin(), stored.begin() + fixture.size()))
        << FirstDifference(fixture, stored);

    ScratchFolder folder;
    const CString path = folder.Path(L"grid.bin");
    ASSERT_TRUE(grid->SaveToFile(path));
    GridRef loaded(static_cast<CFOGridShape*>(FONewShapeByName("CFOGridShape")));
    loaded->Release(); // the maker's reference; the holder keeps its own
    ASSERT_TRUE(loaded->LoadFromFile(path));
    EXPECT_EQ(2, loaded->GetRowCount());
    EXPECT_EQ(3, loaded->GetColumnCount());
    EXPECT_TRUE(loaded->m_bHeaderRow);
    EXPECT_FALSE(loaded->m_bHeaderColumn);
    EXPECT_FALSE(loaded->m_bGridLines);
    EXPECT_TRUE(loaded->m_bHitCells);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(CaptionOf(grid->GetCellAt(i)), CaptionOf(loaded->GetCellAt(i))) << i;
        EXPECT_EQ(grid->GetCellAt(i)->GetPositionRect(), loaded->GetCellAt(i)->GetPositionRect()) << i;
    }
    EXPECT_EQ(30, loaded->GetColumnWidth(1));
    // Storing the loaded table again must give the same bytes, which also covers stored fields
    // that have no check of their own above.
    EXPECT_EQ(stored, StoreObject(*loaded));
}

TEST(GridShape, ARecordWhoseCountsDisagreeFailsBeforeAnyCellIsRead)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 60, 40), 2, 2, CString());
    const std::vector<BYTE> stored = StoreObject(*grid);
    // Four flags of four bytes each stand between the base record and the counts. Rows, columns
    // and cells follow one another there, so one copy of three ints replaces them all. A new field
    // before them would shift this offset.
    const size_t counts = PortsRecordOf(*grid).size() + 4 * 4;

    struct Case
    {
        const char* what;
        int rows, columns, cells;
        bool fails;
    };
    // Several cases satisfy rows x columns = cells and must still fail. -2 * -2 is 4, so the sign
    // needs its own check. 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would match the
    // stored 0. 46340 * 46340 = 2147395600 still fits a signed int, so that case gets past the
    // arithmetic.
    const Case cases[] = {
        {"as stored", 2, 2, 4, false},
        {"cells not rows x columns", 2, 2, 3, true},
        {"more cells than rows x columns", 2, 2, 5, true},
        {"negative rows", -2, -2, 4, true},
        {"negative cells", 2, -2, -4, true},
        {"rows without cells", 100000, 0, 0, true},
        {"a product that overflows", 65536, 65536, 0, true},
        // Counts that agree but promise far more cells than the data holds:
        // the data runs out first.
        {"more cells than the data", 46340, 46340, 46340 * 46340, true},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = stored;
        const int values[3] = {c.rows, c.columns, c.cells};
        std::memcpy(bytes.data() + counts, values, sizeof(values));
        GridRef target(new CFOGridShape);
        // The target starts with one cell and a caption of its own, unlike the 2 x 2 record, so a
        // load that changed it before failing would show in the count or the text.
        target->CreateGrid(CRect(0, 0, 10, 10), 1, 1, CString());
        target->GetCellAt(0)->GetDefaultProperty()->SetCaption(L"kept");
        const bool failed = LoadFails(bytes, *target, [](CArchive& ar, CFOGridShape& g) { g.Serialize(ar); });
        EXPECT_EQ(c.fails, failed) << c.what;
        if (failed)
        {
            // A refused record leaves the table as it was.
            EXPECT_EQ(1, target->GetCellCount()) << c.what;
            EXPECT_EQ(CString(L"kept"), CaptionOf(target->GetCellAt(0))) << c.what;
        }
        else
            EXPECT_EQ(4, target->GetCellCount());
    }
}

TEST(GridShape, ThePageMakesFourByFourTablesAndTablesOfTheSizeAsked)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    GridRef made(static_cast<CFOGridShape*>(page.DoCreateShapeByType(42, CRect(300, 300, 300, 300), CString())));
    ASSERT_NE(nullptr, made.get());
    made->Release(); // the factory's reference; the holder keeps its own
    EXPECT_EQ(4, made->GetRowCount());
    EXPECT_EQ(4, made->GetColumnCount());
    // The rectangle asked for is empty, so the table gets the size 200 x 150 around (300, 300):
    // 300 - 100 = 200 and 300 - 75 = 225.
    EXPECT_EQ(CRect(200, 225, 400, 375), made->GetPositionRect());

    // A click places a 200 x 150 table around it; counts below one make
    // nothing.
    int rows = 3, columns = 2, rowHeader = 1, columnHeader = 0, lines = 0;
    page.CreateGrid(42, CRect(500, 400, 502, 401), rows, columns, rowHeader, columnHeader, lines);
    // Two tables exist by now but the page counts one: DoCreateShapeByType just hands its table
    // back, while CreateGrid adds its table to the page.
    ASSERT_EQ(1, page.GetShapeCount());
    CFOGridShape* pGrid = dynamic_cast<CFOGridShape*>(page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pGrid);
    // The table is centred on the small rectangle's top left corner (500, 400): 500 - 100 = 400
    // and 400 - 75 = 325.
    EXPECT_EQ(CRect(400, 325, 600, 475), pGrid->GetPositionRect());
    EXPECT_EQ(6, pGrid->GetCellCount());
    EXPECT_TRUE(pGrid->m_bHeaderRow);
    EXPECT_FALSE(pGrid->m_bHeaderColumn);
    EXPECT_FALSE(pGrid->m_bGridLines);
    rows = 0;
    page.CreateGrid(42, CRect(0, 0, 300, 300), rows, columns, rowHeader, columnHeader, lines);
    EXPECT_EQ(1, page.GetShapeCount());
}

TEST(GridShape, APropertyStepChangesTheTableAndEveryCellAndUndoesAsOne)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    int rows = 2, columns = 2, rowHeader = 0, columnHeader = 0, lines = 1;
    page.CreateGrid(42, CRect(0, 0, 100, 60), rows, columns, rowHeader, columnHeader, lines);
    CFOGridShape* pGrid = dynamic_cast<CFOGridShape*>(page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pGrid);
    const COLORREF before = pGrid->GetCellAt(3)->GetDefaultProperty()->GetFillColor();

    std::unique_ptr<CFOMultiShapePropAction> pStep(new CFOMultiShapePropAction(&page));
    // The step names just the table, not its cells; the cells take the colour because the table
    // passes the change on.
    pStep->AddShapeColorProperty(pGrid, RGB(0, 128, 0), P_ID_FILL_COLOR);
    // The page takes over the step here, so pStep is empty afterwards and must not be used again.
    ASSERT_TRUE(page.Do(std::move(pStep)));
    EXPECT_EQ(RGB(0, 128, 0), pGrid->GetDefaultProperty()->GetFillColor());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RGB(0, 128, 0), pGrid->GetCellAt(i)->GetDefaultProperty()->GetFillColor()) << i;
    // A single Undo has to bring back all four cells. The colour saved from cell 3 serves for
    // each, as they were created alike.
    page.Undo();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(before, pGrid->GetCellAt(i)->GetDefaultProperty()->GetFillColor()) << i;
}

TEST(GridShape, ACellThatIsNoTextShapeLoadsButIsNeverHit)
{
    GridRef grid(new CFOGridShape);
    grid->CreateGrid(CRect(0, 0, 40, 40), 1, 1, CString());
    CFORectShape* pRect = new CFORectShape;
    // No holder owns this shape, so the test takes a reference itself and gives it back once the
    // bytes are stored.
    pRect->AddRef();
    pRect->Create(CRect(0, 0, 40, 40), CString());
    std::vector<BYTE> bytes = PortsRecordOf(*grid);
    // Hit testing and grid lines on, both headers off, then one row, one column and one cell. The
    // record is put together by hand because CreateGrid fills a table with CFOGridCellObject
    // cells.
    for (int v : {1, 1, 0, 0, 1, 1, 1})
        PutInt(bytes, v);
    PutNewClass(bytes, "CFORectShape");
    const std::vector<BYTE> cell = StoreObject(*pRect);
    bytes.insert(bytes.end(), cell.begin(), cell.end());
    pRect->Release();

    GridRef loaded(new CFOGridShape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    ASSERT_EQ(1, loaded->GetCellCount());
    EXPECT_TRUE(loaded->GetCellAt(0)->IsKindOf(RUNTIME_CLASS(CFORectShape)));
    // The point lies inside the cell and the record switched hit testing on, so the null answer
    // comes from the cell's class. Moving the table still moves such a cell, as the next lines
    // show.
    EXPECT_EQ(nullptr, loaded->HitCell(20, 20));
    loaded->Offset(CPoint(5, 5));
    EXPECT_EQ(CRect(5, 5, 45, 45), loaded->GetCellAt(0)->GetPositionRect());

    // A cell record that is not a shape at all is refused.
    std::vector<BYTE> wrong = PortsRecordOf(*grid);
    for (int v : {1, 1, 0, 0, 1, 1, 1})
        PutInt(wrong, v);
    PutNewClass(wrong, "CFOCompProperties");
    GridRef target(new CFOGridShape);
    EXPECT_TRUE(LoadFails(wrong, *target, [](CArchive& ar, CFOGridShape& g) { g.Serialize(ar); }));
    // The record promised one cell, but the refused load leaves the new table empty, as it was
    // before.
    EXPECT_EQ(0, target->GetCellCount());
}
