// A page alone in a file of its own: loading adds to what the page holds,
// an empty file is no error, a failed save keeps the old file and a damaged
// file leaves the page as it was.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"

#include <gtest/gtest.h>

#include <functional>

// A shape that cannot be written, as when the disk fills up mid-save.
class CUnwritableShape : public CFORectShape
{
    // Gives the class its own runtime class, so that an archive can store it as an object like the
    // other shapes on a page.
    DECLARE_SERIAL(CUnwritableShape)
public:
    void Serialize(CArchive& ar) override
    {
        // Only storing fails; when loading, the shape reads as a plain rectangle.
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CFORectShape::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CUnwritableShape, CFORectShape, VERSIONABLE_SCHEMA | 3)

namespace {
// Places n rectangles 60 apart in one row and leaves the page holding them. Tests pass a different
// y to tell the shapes of a file from those already on the page.
void AddRects(CFODataModel& page, int n, int y = 0)
{
    for (int i = 0; i < n; ++i)
    {
        CFORectShape* p = NewRect(60 * i, y);
        page.InsertShape(p);
        p->Release();
    }
}

class ModelFiles : public ::testing::Test
{
protected:
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
    ScratchFolder m_folder;
};
}

TEST_F(ModelFiles, LoadingIntoAPageWithShapesNumbersTheNewOnesOn)
{
    CFODataModel source;
    // The row at 500 marks the shapes that come from the file; those already on the page lie at 0.
    AddRects(source, 3, 500);
    const CString path = m_folder.Path(L"three.page");
    ASSERT_TRUE(source.SaveToFile(path));

    CFODataModel page;
    AddRects(page, 2);
    const std::vector<CFODrawShape*> before = ShapesOf(page);
    ASSERT_TRUE(page.LoadFromFile(path));
    const std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(5u, shapes.size());
    // The same pointers in the same places show that loading appends and does not rebuild the
    // existing shapes.
    EXPECT_EQ(before[0], shapes[0]);
    EXPECT_EQ(before[1], shapes[1]);
    // The file's shapes were numbered 1 to 3 and must now be 3 to 5, following the two already
    // there.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i + 1, TabOrderOf(shapes[i]));
    EXPECT_EQ(500, shapes[4]->GetRect().top);
    // A successful load also makes the file's path the page's own.
    EXPECT_EQ(path, page.GetFilePath());
}

TEST_F(ModelFiles, LoadedStrokesTakeTheirNumbersAndKeepTheirPens)
{
    // Three strokes of one pen, numbered 1 to 3 in the file, loaded into
    // pages holding no, one and three shapes: numbers go on from the page's,
    // and a stroke whose number had to change is the only one that changed.
    CFODataModel source;
    for (int i = 0; i < 3; ++i)
    {
        CFOFreeLineShape* p = new CFOFreeLineShape;
        p->AddRef();
        const POINT pts[] = {{10, 10 + 20 * i}, {60, 12 + 20 * i}, {90, 30 + 20 * i}};
        p->SetPointArray(pts, 3);
        p->GetDefaultProperty()->SetPenWidth(5);
        source.InsertShape(p);
        p->Release();
    }
    const CString path = m_folder.Path(L"strokes.page");
    ASSERT_TRUE(source.SaveToFile(path));
    // With no shapes before them the strokes keep 1 to 3; with one they become 2 to 4, and with
    // three 4 to 6.
    for (int nBefore : {0, 1, 3})
    {
        SCOPED_TRACE(nBefore);
        CFODataModel page;
        AddRects(page, nBefore);
        ASSERT_TRUE(page.LoadFromFile(path));
        const std::vector<CFODrawShape*> shapes = ShapesOf(page);
        ASSERT_EQ(static_cast<size_t>(nBefore + 3), shapes.size());
        for (int i = 0; i < nBefore + 3; ++i)
            EXPECT_EQ(i + 1, TabOrderOf(shapes[i]));
        for (int i = nBefore; i < nBefore + 3; ++i)
        {
            // ReadDefaultProperty only looks at the record, so checking the pen does not end the
            // sharing that is tested next.
            EXPECT_EQ(5, shapes[i]->ReadDefaultProperty()->GetPenWidth());
            // The numbers live beside the record: renumbered strokes of one
            // pen still read one record.
            EXPECT_TRUE(shapes[i]->SharesRecord()) << i;
            EXPECT_EQ(shapes[nBefore]->ReadDefaultProperty(), shapes[i]->ReadDefaultProperty()) << i;
        }
        // GetDefaultProperty is the way to write: it must give this stroke a record of its own
        // first, or the width 9 would show on its neighbours too.
        shapes[nBefore]->GetDefaultProperty()->SetPenWidth(9);
        EXPECT_EQ(5, shapes[nBefore + 1]->ReadDefaultProperty()->GetPenWidth());
        // Leaving the shared record must not lose the number the stroke was given on loading.
        EXPECT_EQ(nBefore + 1, TabOrderOf(shapes[nBefore]));
    }
}

namespace {
// No stroke is drawn in green, so a change to that colour is visible whichever stroke it is made
// to.
const COLORREF kRedPen = RGB(200, 0, 0), kBluePen = RGB(0, 0, 200), kGreenPen = RGB(0, 160, 0);

// Eight strokes drawn with three pens (red 4, blue 4, red 9), numbered 1 to
// 8 as the page numbers what it gets.
void AddPenStrokes(CFODataModel& page)
{
    for (int i = 0; i < 8; ++i)
    {
        CFOFreeLineShape* p = new CFOFreeLineShape;
        p->AddRef();
        const POINT pts[] = {{10 + i, 10 + 20 * i}, {60, 12 + 20 * i}, {90 - i, 30 + 20 * i}};
        p->SetPointArray(pts, 3);
        // Strokes 1 and 5 are blue, stroke 6 is the wide red one, and 0, 2, 3, 4 and 7 share the
        // red pen of width 4.
        p->GetDefaultProperty()->SetPenColor(i % 4 == 1 ? kBluePen : kRedPen);
        p->GetDefaultProperty()->SetPenWidth(i == 6 ? 9 : 4);
        page.InsertShape(p);
        p->Release();
    }
}

// What a user sees of a page's strokes: pen colour, pen width and number.
std::vector<std::string> PensOf(const CFODataModel& page)
{
    // One string per stroke in page order, so a comparison also catches strokes that changed
    // places. The first drawn stroke gives "200/4 #1", as RGB(200, 0, 0) is the number 200.
    std::vector<std::string> pens;
    for (const CFODrawShape* p : ShapesOf(page))
    {
        const CFOCompProperties* pRecord = p->ReadDefaultProperty();
        pens.push_back(std::to_string(pRecord->GetPenColor()) + "/" + std::to_string(pRecord->GetPenWidth()) + " #" +
                       std::to_string(p->GetTabOrder()));
    }
    return pens;
}
}

TEST_F(ModelFiles, StrokesOfOnePenReadOneRecordAndStoreTheSameBytes)
{
    CFODataModel source;
    AddPenStrokes(source);
    const CString path = m_folder.Path(L"pens.page");
    ASSERT_TRUE(source.SaveToFile(path));

    CFODataModel page;
    ASSERT_TRUE(page.LoadFromFile(path));
    const std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(8u, shapes.size());
    // Collects addresses, so its size is the number of distinct records and not of equal ones.
    std::set<const CFOCompProperties*> records;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(i + 1, shapes[i]->GetTabOrder());
        // The number is asked for through the general property call as well, which must give the
        // stroke's own number although the record is shared.
        FO_VALUE number;
        ASSERT_TRUE(shapes[i]->GetPropValue(number, P_ID_TAB_ORDER));
        EXPECT_EQ(i + 1, number.m_nValue);
        records.insert(shapes[i]->ReadDefaultProperty());
    }
    EXPECT_EQ(3u, records.size()); // one per pen
    EXPECT_EQ(PensOf(source), PensOf(page));

    const CString again = m_folder.Path(L"pens-again.page");
    ASSERT_TRUE(page.SaveToFile(again));
    // Sharing must leave no trace in the file: the page saved from shared records equals the one
    // saved from separate ones.
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(again));
}

TEST_F(ModelFiles, AChangeToOneStrokeOfASharedPenReachesThatStrokeOnly)
{
    // Each change is made to the page as drawn (every stroke with a record
    // of its own) and to the same page loaded (strokes of one pen reading
    // one record): both must show and store the same.
    using Change = std::function<void(CFODataModel&, const std::vector<CFODrawShape*>&)>;
    // Each change gets the page and its shapes as listed before the change, so the indexes mean
    // the same strokes in both pages, even when one is removed.
    const struct
    {
        const char* name;
        Change change;
    } cases[] = {
        {"pen width through the record",
         [](CFODataModel&, const std::vector<CFODrawShape*>& s) { s[3]->GetDefaultProperty()->SetPenWidth(7); }},
        {"pen colour through the page",
         [](CFODataModel& page, const std::vector<CFODrawShape*>& s) {
             FO_VALUE v;
             FOSetColorValue(v, kGreenPen);
             // Stroke 2 shares its pen with four others in the loaded page, so a change written
             // into the common record would show on all five.
             page.SetShapePropValue(s[2], P_ID_PEN_COLOR, v);
         }},
        {"number through the page",
         [](CFODataModel& page, const std::vector<CFODrawShape*>& s) {
             FO_VALUE v;
             // The number 20 lies beyond the eight in use, so this also covers a request outside
             // the current range.
             FOSetIntValue(v, 20);
             page.SetShapePropValue(s[4], P_ID_TAB_ORDER, v);
         }},
        {"numbers swapped", [](CFODataModel& page, const std::vector<CFODrawShape*>& s) { page.SetTabOrder(6, s[0]); }},
        {"a stroke removed, the later ones renumbered",
         [](CFODataModel& page, const std::vector<CFODrawShape*>& s) { page.RemoveShape(s[1]); }},
        {"a stroke copied", [](CFODataModel& page, const std::vector<CFODrawShape*>& s) {
             CFODrawShape* pCopy = s[5]->Copy();
             // The copy needs a reference of its own before insertion; the page then holds it and
             // this one is released.
             pCopy->AddRef();
             page.InsertShape(pCopy);
             pCopy->Release();
         }},
    };
    // Saved once and loaded anew for each case, so no change carries over into the next.
    CFODataModel source;
    AddPenStrokes(source);
    const CString path = m_folder.Path(L"pens.page");
    ASSERT_TRUE(source.SaveToFile(path));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFODataModel drawn;
        AddPenStrokes(drawn);
        c.change(drawn, ShapesOf(drawn));
        const CString drawnPath = m_folder.Path(L"drawn.page");
        ASSERT_TRUE(drawn.SaveToFile(drawnPath));

        CFODataModel loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path));
        c.change(loaded, ShapesOf(loaded));
        EXPECT_EQ(PensOf(drawn), PensOf(loaded));
        const CString loadedPath = m_folder.Path(L"loaded.page");
        ASSERT_TRUE(loaded.SaveToFile(loadedPath));
        EXPECT_EQ(ReadWholeFile(drawnPath), ReadWholeFile(loadedPath));
    }
}

TEST_F(ModelFiles, AnEmptyFileLoadsAndChangesNothingButThePath)
{
    const CString path = m_folder.Path(L"empty.page");
    // Creates a file of zero bytes, which must load successfully, unlike the missing file at the
    // end.
    WriteWholeFile(path, {});
    CFODataModel page;
    AddRects(page, 2);
    // The header text would reveal a load that reset the page's settings when it found nothing to
    // read.
    page.SetHeaderText(0, L"kept");
    ASSERT_TRUE(page.LoadFromFile(path));
    EXPECT_EQ(2, page.GetShapeCount());
    EXPECT_EQ(CString(L"kept"), page.GetHeaderText(0));
    EXPECT_EQ(path, page.GetFilePath());

    EXPECT_FALSE(page.LoadFromFile(m_folder.Path(L"missing.page")));
}

TEST_F(ModelFiles, AFailedSaveKeepsTheOldFile)
{
    const CString path = m_folder.Path(L"kept.page");
    CFODataModel good;
    AddRects(good, 1);
    ASSERT_TRUE(good.SaveToFile(path));
    const std::vector<BYTE> before = ReadWholeFile(path);

    CFODataModel bad;
    // The ordinary rectangle goes first, so the save already has a shape to write before it meets
    // the one that throws.
    AddRects(bad, 1);
    CUnwritableShape* pShape = new CUnwritableShape;
    pShape->AddRef();
    pShape->Create(CRect(0, 0, 10, 10), CString());
    bad.InsertShape(pShape);
    pShape->Release();
    // The exception must end inside SaveToFile and come back as a failed result, with the earlier
    // file's bytes unchanged.
    EXPECT_FALSE(bad.SaveToFile(path));
    EXPECT_EQ(before, ReadWholeFile(path));
    EXPECT_EQ(1u, m_folder.Files().size()) << "no temporary file left behind";

    // A folder that does not exist is reported the same way, by the result.
    EXPECT_FALSE(good.SaveToFile(m_folder.Path(L"no such folder\\x.page")));
}

TEST_F(ModelFiles, ADamagedFileLeavesThePageAsItWas)
{
    CFODataModel source;
    // The rectangles, header text and margins all differ from the target page's, so whatever leaks
    // in from a partial read can be seen.
    AddRects(source, 3, 500);
    source.SetHeaderText(0, L"from the file");
    source.SetMargins(CRect(9, 9, 9, 9));
    const CString path = m_folder.Path(L"whole.page");
    ASSERT_TRUE(source.SaveToFile(path));
    const std::vector<BYTE> whole = ReadWholeFile(path);

    const CString cutPath = m_folder.Path(L"cut.page");
    // The cuts run from the first byte to the last but one, where nearly everything has been read
    // before the failure. The whole file must be longer than 40 bytes for these lengths to be
    // valid.
    for (size_t n : {size_t(1), size_t(40), whole.size() / 2, whole.size() - 30, whole.size() - 1})
    {
        const std::vector<BYTE> cut(whole.begin(), whole.begin() + n);
        WriteWholeFile(cutPath, cut);
        // A new page for each length, so that one failed load cannot hide what the next one does.
        CFODataModel page;
        AddRects(page, 2);
        page.SetHeaderText(0, L"mine");
        EXPECT_FALSE(page.LoadFromFile(cutPath)) << n;
        EXPECT_EQ(2, page.GetShapeCount()) << n;
        EXPECT_EQ(CString(L"mine"), page.GetHeaderText(0)) << n;
        // The margins were never set on this page, so it must still have zeros and not the 9s
        // stored in the file.
        EXPECT_EQ(CRect(0, 0, 0, 0), page.GetMargins()) << n;
        EXPECT_EQ(1, page.GetContainerCount()) << n;
        // A refused file is only read: its bytes must be the same afterwards.
        EXPECT_EQ(cut, ReadWholeFile(cutPath)) << n;
    }
}

TEST_F(ModelFiles, SavedAndLoadedPageKeepsItsShapesInOrder)
{
    CFODataModel source;
    AddRects(source, 4);
    const CString path = m_folder.Path(L"round.page");
    ASSERT_TRUE(source.SaveToFile(path));
    CFODataModel page;
    ASSERT_TRUE(page.LoadFromFile(path));
    const std::vector<CFODrawShape*> a = ShapesOf(source);
    const std::vector<CFODrawShape*> b = ShapesOf(page);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        // The rectangles start at 0, 60, 120 and 180, so two that changed places would differ
        // here.
        EXPECT_EQ(a[i]->GetRect(), b[i]->GetRect());
        EXPECT_EQ(a[i]->GetDefaultProperty()->GetName(), b[i]->GetDefaultProperty()->GetName());
    }
}
