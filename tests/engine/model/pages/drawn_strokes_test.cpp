// Strokes drawn on a page one by one through the page's creators: those made
// with one pen, kind and name read one attribute record between them, yet
// store, undo and redo exactly as strokes with records of their own, and a
// change to one of them, or to the program's pen, reaches the strokes it is
// meant for only.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/base/DefaultShapeStyle.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {
const int kFreeLineTool = 37;
const int kPolylineTool = 26;
const int kLineTool = 24;
const int kBrushTool = 43;

// The points of the nIndex-th stroke, kept until the next call.
const CArray<CPoint>& StrokePoints(int nIndex)
{
    static CArray<CPoint> points;
    points.RemoveAll();
    for (int k = 0; k < 6; ++k)
        points.Add(CPoint(20 + 7 * k + nIndex, 30 + 11 * nIndex + (k * k) % 5));
    return points;
}

std::string Ascii(const CString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += static_cast<char>(s[i] < 128 ? s[i] : '?');
    return out;
}

// One stroke of a kind, drawn as the tools draw it.
using Draw = std::function<void(CFODataModel&, int nIndex)>;

const struct Kind
{
    const char* name;
    Draw draw;
    int nType;                 // what the shape's record says it is
    const wchar_t* baseName;   // its name and caption without a number
    bool bArrow;
} kKinds[] = {
    {"pen stroke", [](CFODataModel& p, int i) { p.CreateFreeLine(kFreeLineTool, StrokePoints(i), FALSE); }, 37,
     L"Free Line", false},
    {"pen stroke with an arrow",
     [](CFODataModel& p, int i) { p.CreateFreeLine(kFreeLineTool, StrokePoints(i), TRUE); }, 37, L"Free Line", true},
    {"polyline", [](CFODataModel& p, int i) { p.CreatePolyline(kPolylineTool, StrokePoints(i), FALSE); }, 24,
     L"Poly Line", false},
    {"straight line",
     [](CFODataModel& p, int i) {
         const POINT two[2] = {{10, 10 + i}, {80, 40 + i}};
         p.CreateLine(kLineTool, two, 2, FALSE);
     },
     24, L"Line", false},
    {"brush stroke", [](CFODataModel& p, int i) { p.CreatePaintLine(kBrushTool, 0, StrokePoints(i), 6); }, 43,
     L"Paint Brush", false},
};

class DrawnStrokes : public ::testing::Test
{
protected:
    void SetUp() override { FOGetDefaultStyle(m_saved); }
    void TearDown() override { FOSetDefaultStyle(m_saved); }

    std::vector<BYTE> Stored(CFODataModel& page, const wchar_t* name)
    {
        const CString path = m_folder.Path(name);
        EXPECT_TRUE(page.SaveToFile(path));
        return ReadWholeFile(path);
    }

    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
    ScratchFolder m_folder;
    DefaultShapeStyle m_saved;
};

// Every kind, three times in a row, then once more after the others: the
// page as drawn against the same page whose strokes were each given a
// record of their own right after being drawn.
void DrawMixedPage(CFODataModel& page, bool bOwnRecords)
{
    int nIndex = 0;
    for (const Kind& kind : kKinds)
        for (int i = 0; i < 3; ++i)
        {
            kind.draw(page, nIndex++);
            if (bOwnRecords)
                page.GetShapes().GetTail()->GetDefaultProperty();
        }
    for (const Kind& kind : kKinds)
    {
        kind.draw(page, nIndex++);
        if (bOwnRecords)
            page.GetShapes().GetTail()->GetDefaultProperty();
    }
}

const size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

// Which kind the nIndex-th shape of the mixed page is, and where the first
// shape of that kind lies.
size_t KindIndexOf(size_t nIndex)
{
    return nIndex < 3 * kKindCount ? nIndex / 3 : nIndex - 3 * kKindCount;
}
}

TEST_F(DrawnStrokes, StrokesOfOneKindAndPenReadOneRecordAndStoreWhatOwnRecordsStore)
{
    for (const BOOL bNumbered : {FALSE, TRUE})
    {
        SCOPED_TRACE(bNumbered ? "numbered names" : "plain names");
        CFODataModel drawn, owning;
        drawn.SetNumberedNames(bNumbered);
        owning.SetNumberedNames(bNumbered);
        DrawMixedPage(drawn, false);
        DrawMixedPage(owning, true);

        const std::vector<CFODrawShape*> shapes = ShapesOf(drawn);
        ASSERT_EQ(4 * kKindCount, shapes.size());
        std::set<CString> names;
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            const Kind& kind = kKinds[KindIndexOf(i)];
            SCOPED_TRACE(std::string(kind.name) + " #" + std::to_string(i));
            const CFOCompProperties* pRecord = shapes[i]->ReadDefaultProperty();
            ASSERT_NE(nullptr, pRecord);
            EXPECT_EQ(kind.nType, pRecord->GetType());
            EXPECT_EQ(CString(kind.baseName), pRecord->GetCaption());
            const CString name = pRecord->GetName();
            EXPECT_EQ(0, name.Find(kind.baseName));
            EXPECT_EQ(bNumbered ? CString(kind.baseName).GetLength() + 1 : CString(kind.baseName).GetLength(),
                      name.GetLength());
            if (bNumbered)
            {
                EXPECT_TRUE(names.insert(name).second) << "a name given twice";
            }
            EXPECT_EQ(kind.bArrow ? 3 : 0, pRecord->GetEndArrow());
            EXPECT_EQ(static_cast<int>(i) + 1, shapes[i]->GetTabOrder());
            // Plain pen strokes, polylines and lines of one kind read the
            // record of the first one drawn; numbered ones cannot.
            const bool bShares = !bNumbered && !kind.bArrow && kind.nType != 43;
            const size_t nFirst = 3 * KindIndexOf(i);
            if (nFirst != i)
                EXPECT_EQ(bShares, shapes[nFirst]->ReadDefaultProperty() == pRecord);
        }
        const std::vector<BYTE> stored = Stored(drawn, L"drawn.page");
        EXPECT_EQ(Stored(owning, L"owning.page"), stored);

        // Undone to nothing and redone, the page stores the same again.
        while (drawn.CanUndo())
            drawn.Undo();
        EXPECT_EQ(0, drawn.GetShapeCount());
        while (drawn.CanRedo())
            drawn.Redo();
        EXPECT_EQ(stored, Stored(drawn, L"redone.page"));

        // Loaded, the page stores the same once more.
        CFODataModel loaded;
        ASSERT_TRUE(loaded.LoadFromFile(m_folder.Path(L"drawn.page")));
        EXPECT_EQ(stored, Stored(loaded, L"loaded.page"));
    }
}

TEST_F(DrawnStrokes, AChangeOrANewPenReachesOnlyTheStrokesItIsFor)
{
    DefaultShapeStyle red(m_saved), blue(m_saved);
    red.m_crPenColor = RGB(200, 0, 0);
    red.m_nPenWidth = 4;
    blue.m_crPenColor = RGB(0, 0, 200);
    blue.m_nPenWidth = 7;
    const COLORREF kGreen = RGB(0, 160, 0);

    // What a user sees of each stroke: pen colour, pen width, kind, name.
    auto pens = [](const CFODataModel& page) {
        std::vector<std::string> v;
        for (const CFODrawShape* p : ShapesOf(page))
        {
            const CFOCompProperties* r = p->ReadDefaultProperty();
            v.push_back(std::to_string(r->GetPenColor()) + "/" + std::to_string(r->GetPenWidth()) + " type " +
                        std::to_string(r->GetType()) + " " + Ascii(r->GetName()));
        }
        return v;
    };

    CFODataModel page;
    FOSetDefaultStyle(red);
    page.CreateFreeLine(kFreeLineTool, StrokePoints(0), FALSE);
    page.CreateFreeLine(kFreeLineTool, StrokePoints(1), FALSE);
    FOSetDefaultStyle(blue);
    page.CreateFreeLine(kFreeLineTool, StrokePoints(2), FALSE);
    page.CreatePolyline(kPolylineTool, StrokePoints(3), FALSE);
    FOSetDefaultStyle(red);
    page.CreateFreeLine(kFreeLineTool, StrokePoints(4), FALSE);
    const std::vector<std::string> before = {
        "200/4 type 37 Free Line", "200/4 type 37 Free Line", "13107200/7 type 37 Free Line",
        "13107200/7 type 24 Poly Line", "200/4 type 37 Free Line"};
    EXPECT_EQ(before, pens(page));

    // The second stroke turned green: it alone changes, and undo brings
    // its red back.
    CFOCompList second;
    second.AddTail(ShapesOf(page)[1]);
    FO_VALUE green;
    FOSetColorValue(green, kGreen);
    ASSERT_NE(nullptr, page.ChangeShapesProperty(second, green, P_ID_PEN_COLOR));
    std::vector<std::string> after = before;
    after[1] = std::to_string(kGreen) + "/4 type 37 Free Line";
    EXPECT_EQ(after, pens(page));
    const std::vector<BYTE> changed = Stored(page, L"changed.page");
    page.Undo();
    EXPECT_EQ(before, pens(page));
    page.Redo();
    EXPECT_EQ(after, pens(page));
    EXPECT_EQ(changed, Stored(page, L"redone.page"));

    // A stroke drawn after the change takes the program's pen, not the
    // changed stroke's.
    page.CreateFreeLine(kFreeLineTool, StrokePoints(5), FALSE);
    after.push_back("200/4 type 37 Free Line");
    EXPECT_EQ(after, pens(page));
}
