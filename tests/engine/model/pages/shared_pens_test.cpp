// A loaded page reads one attribute record per pen however many pens the
// document uses, and keeps reading it while it is drawn, hit, selected and
// moved: only a change of a stroke's own pen gives it a record of its own.
// Strokes that the page names one by one ("Free Line12") share the pen's
// record too. Nothing of this shows in the stored bytes.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/lines/FOFreeLineShape.h"
#include "framework/DC.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {
const int kPens = 15;
const int kStrokes = 60;

COLORREF PenColour(int nPen)
{
    return RGB(10 * nPen, 255 - 10 * nPen, (nPen * 53) % 256);
}

// kStrokes strokes in rows, the pens taken in turn, as a presenter who
// changes pens with every stroke would leave them.
void AddStrokesOfManyPens(CFODataModel& page)
{
    for (int i = 0; i < kStrokes; ++i)
    {
        CFOFreeLineShape* p = new CFOFreeLineShape;
        p->AddRef();
        const int y = 20 + 15 * i;
        const POINT pts[] = {{20, y}, {60, y + 2}, {100, y}, {140, y + 3}};
        p->SetPointArray(pts, 4);
        p->GetDefaultProperty()->SetPenColor(PenColour(i % kPens));
        p->GetDefaultProperty()->SetPenWidth(3 + i % 2);
        page.InsertShape(p);
        p->Release();
    }
}

std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(static_cast<LPCWSTR>(path), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t DistinctRecords(const std::vector<CFODrawShape*>& shapes)
{
    std::set<const CFOCompProperties*> records;
    for (CFODrawShape* p : shapes)
        records.insert(p->ReadDefaultProperty());
    return records.size();
}

int Unshared(const std::vector<CFODrawShape*>& shapes)
{
    int n = 0;
    for (CFODrawShape* p : shapes)
        n += p->SharesRecord() ? 0 : 1;
    return n;
}

class SharedPens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFODataModel source;
        AddStrokesOfManyPens(source);
        ASSERT_TRUE(source.SaveToFile(Saved()));
        ASSERT_TRUE(m_page.LoadFromFile(Saved()));
        m_shapes = ShapesOf(m_page);
        ASSERT_EQ(static_cast<size_t>(kStrokes), m_shapes.size());
    }
    CString Saved() const { return m_folder.Path(L"pens.page"); }

    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
    ScratchFolder m_folder;
    CFODataModel m_page;
    std::vector<CFODrawShape*> m_shapes;
};
} // namespace

TEST_F(SharedPens, EveryPenOfAPageIsOneRecordHoweverManyPens)
{
    // 15 colours in two widths: 30 pens, every one read by two strokes.
    EXPECT_EQ(0, Unshared(m_shapes));
    EXPECT_EQ(static_cast<size_t>(2 * kPens), DistinctRecords(m_shapes));
    for (int i = 0; i < kStrokes; ++i)
        EXPECT_EQ(PenColour(i % kPens), m_shapes[i]->ReadDefaultProperty()->GetPenColor()) << i;
}

TEST_F(SharedPens, DrawingHittingSelectingAndMovingKeepThePensShared)
{
    const std::vector<char> saved = FileBytes(Saved());
    CWindowDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 400, 1000));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_page.DrawShapes(&dc, CRect(0, 0, 400, 1000));
    dc.SelectObject(pOld);
    for (CFODrawShape* p : m_shapes)
        EXPECT_EQ(p, m_page.HitTestShape(p->GetPoint(1))) << "a stroke's own point misses it";
    EXPECT_EQ(0, Unshared(m_shapes)) << "drawing or hit testing";
    // Nor does reading a stroke's points give it a matrix of its own.
    for (CFODrawShape* p : m_shapes)
    {
        CArray<CPoint> spots;
        p->GetSpotPoints(spots);
        p->GetAnchor();
        EXPECT_EQ(nullptr, p->GetMatrix());
    }

    // Each stroke in turn the primary one of a selection of all, then none.
    CFOCompList all;
    for (CFODrawShape* p : m_shapes)
        all.AddTail(p);
    for (CFODrawShape* p : m_shapes)
    {
        m_page.SetPrimarySelection(all, p);
        EXPECT_TRUE(p->ReadDefaultProperty()->IsPrimarySelection());
    }
    m_page.SetPrimarySelection(all, nullptr);
    EXPECT_EQ(0, Unshared(m_shapes)) << "selecting";
    EXPECT_EQ(static_cast<size_t>(2 * kPens), DistinctRecords(m_shapes)) << "a selection left a stroke another record";

    // Moved away and back: the page stores what it was loaded from.
    EXPECT_EQ(kStrokes, m_page.MoveShapes(all, 30, 5));
    EXPECT_EQ(kStrokes, m_page.MoveShapes(all, -30, -5));
    EXPECT_EQ(0, Unshared(m_shapes)) << "moving";
    const CString again = m_folder.Path(L"again.page");
    ASSERT_TRUE(m_page.SaveToFile(again));
    EXPECT_TRUE(saved == FileBytes(again)) << "the stored bytes changed";

    // A change of one stroke's pen reaches that stroke alone.
    m_shapes[0]->GetDefaultProperty()->SetPenWidth(11);
    EXPECT_FALSE(m_shapes[0]->SharesRecord());
    EXPECT_EQ(PenColour(0), m_shapes[kPens * 2]->ReadDefaultProperty()->GetPenColor());
    EXPECT_EQ(3, m_shapes[kPens * 2]->ReadDefaultProperty()->GetPenWidth());
}

namespace {
// Names a page that numbers names gives its strokes, and names typed by
// hand whose ends look like numbers but do not all write as one.
const wchar_t* const kOddNames[] = {L"Line007", L"Line0", L"Line00", L"Pen", L"", L"12345678901234",
                                    L"Free Line", L"Free Line2147483647", L"Free Line-4"};
} // namespace

TEST(SharedPensNumbered, StrokesNamedOneByOneShareThePenAndKeepTheirNames)
{
    CTestPrinterSource printers;
    CPrinterScope scope(&printers);
    ScratchFolder folder;
    const CString saved = folder.Path(L"numbered.page"), again = folder.Path(L"again.page");
    const int nOdd = static_cast<int>(std::size(kOddNames));
    std::vector<CString> names;
    {
        CFODataModel source;
        source.SetNumberedNames(TRUE);
        for (int i = 0; i < kStrokes; ++i)
        {
            CArray<CPoint> pts;
            for (POINT pt : {POINT{20, 20 + 15 * i}, POINT{60, 22 + 15 * i}, POINT{100, 20 + 15 * i}})
                pts.Add(CPoint(pt));
            source.CreateFreeLine(37, pts, FALSE);
            CFODrawShape* p = source.GetShapes().GetTail();
            p->GetDefaultProperty()->SetPenColor(PenColour(i % 3));
            // The odd names come last: the page numbers the others from 1.
            if (i >= kStrokes - nOdd)
                p->GetDefaultProperty()->SetName(kOddNames[i - (kStrokes - nOdd)]);
            names.push_back(p->GetDefaultProperty()->GetName());
        }
        ASSERT_EQ(CString(L"Free Line51"), names[kStrokes - nOdd - 1]);
        ASSERT_TRUE(source.SaveToFile(saved));
    }
    CFODataModel page;
    ASSERT_TRUE(page.LoadFromFile(saved));
    page.SetNumberedNames(TRUE);
    const std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(static_cast<size_t>(kStrokes), shapes.size());
    EXPECT_EQ(0, Unshared(shapes));
    // The numbered strokes of a pen read one record between them.
    EXPECT_EQ(3u, DistinctRecords(std::vector<CFODrawShape*>(shapes.begin(), shapes.end() - nOdd)));
    for (int i = 0; i < kStrokes; ++i)
    {
        SCOPED_TRACE(i);
        const CFODrawShape* p = shapes[i];
        EXPECT_EQ(names[i], p->GetShapeName());
        FO_VALUE value;
        ASSERT_TRUE(p->GetPropValue(value, P_ID_NAME));
        EXPECT_EQ(names[i], value.m_strValue);
        EXPECT_TRUE(p->NameIs(names[i]));
        EXPECT_FALSE(p->NameIs(names[i] + L"0"));
        EXPECT_TRUE(page.IsNameUsed(names[i]));
    }
    EXPECT_TRUE(shapes[50]->NameIs(L"free line51", true));
    EXPECT_FALSE(shapes[50]->NameIs(L"free line51"));
    // The next stroke's name is the first number no stroke has.
    EXPECT_FALSE(page.IsNameUsed(L"Free Line52"));
    EXPECT_EQ(CString(L"Free Line52"), page.GetUniqueName(37));
    shapes[14]->GetDefaultProperty()->SetName(L"Renamed");
    EXPECT_EQ(CString(L"Free Line15"), page.GetUniqueName(37));

    // A stroke given a record of its own takes its whole name into it.
    const int nWidth = shapes[40]->ReadDefaultProperty()->GetPenWidth();
    shapes[40]->GetDefaultProperty()->SetPenWidth(nWidth + 6);
    EXPECT_FALSE(shapes[40]->SharesRecord());
    EXPECT_EQ(names[40], shapes[40]->ReadDefaultProperty()->GetName());
    EXPECT_EQ(names[41], shapes[41]->GetShapeName());

    // Put back, the page stores what it was loaded from.
    shapes[40]->GetDefaultProperty()->SetPenWidth(nWidth);
    shapes[14]->GetDefaultProperty()->SetName(names[14]);
    ASSERT_TRUE(page.SaveToFile(again));
    EXPECT_TRUE(FileBytes(saved) == FileBytes(again)) << "the stored bytes changed";
}

namespace {
// One field of a stroke's record, changed by the least the field allows.
struct OneField
{
    const char* what;
    void (*change)(CFOCompProperties&);
    bool bShared; // whether the changed stroke still reads the pen's record
};

const OneField kOneField[] = {
    {"pen width by one", [](CFOCompProperties& r) { r.SetPenWidth(r.GetPenWidth() + 1); }, false},
    {"one byte of the pen colour", [](CFOCompProperties& r) { r.SetPenColor(RGB(10, 20, 31)); }, false},
    {"one letter of the caption", [](CFOCompProperties& r) { r.SetCaption(L"Nota"); }, false},
    {"one letter of the name", [](CFOCompProperties& r) { r.SetName(L"Pan"); }, false},
    {"the name one letter longer", [](CFOCompProperties& r) { r.SetName(L"Pens"); }, false},
    {"one letter of the font", [](CFOCompProperties& r) { r.SetFontFaceName(L"Arian"); }, false},
    {"the click target, empty before", [](CFOCompProperties& r) { r.SetClickTarget(L"x"); }, false},
    {"the port option, stored last", [](CFOCompProperties& r) { r.SetPortOption(1); }, false},
    {"a flag", [](CFOCompProperties& r) { r.SetKeepAspect(TRUE); }, false},
    // What the stroke keeps of its own beside a shared record.
    {"the tab order", [](CFOCompProperties& r) { r.SetTabOrder(77); }, true},
    {"the number ending the name", [](CFOCompProperties& r) { r.SetName(L"Pen12"); }, true},
};

void SetPen(CFOCompProperties& r)
{
    r.SetPenColor(RGB(10, 20, 30));
    r.SetPenWidth(3);
    r.SetCaption(L"Note");
    r.SetName(L"Pen");
    r.SetFontFaceName(L"Arial");
}
} // namespace

// Strokes of one pen, one of them with one field changed: the loaded page
// shares the pen's record exactly among the strokes whose stored records are
// equal, and every stroke reads back every value it was saved with.
TEST(SharedPensStored, ARecordDifferingInOneFieldIsNotShared)
{
    CTestPrinterSource printers;
    CPrinterScope scope(&printers);
    ScratchFolder folder;
    const CString saved = folder.Path(L"one-field.page"), again = folder.Path(L"again.page");
    // The pen, the pen again, the changed one, the pen, the changed one.
    const bool changed[] = {false, false, true, false, true};
    const int nStrokes = static_cast<int>(std::size(changed));
    for (const OneField& field : kOneField)
    {
        SCOPED_TRACE(field.what);
        std::vector<std::unique_ptr<CFOCompProperties>> records;
        {
            CFODataModel source;
            for (int i = 0; i < nStrokes; ++i)
            {
                CFOFreeLineShape* p = new CFOFreeLineShape;
                p->AddRef();
                const POINT pts[] = {{20, 20 + 15 * i}, {60, 22 + 15 * i}, {100, 20 + 15 * i}};
                p->SetPointArray(pts, 3);
                SetPen(*p->GetDefaultProperty());
                if (changed[i])
                    field.change(*p->GetDefaultProperty());
                source.InsertShape(p);
                p->Release();
            }
            // As the page stores them, the numbers it gives its shapes in.
            for (CFODrawShape* p : ShapesOf(source))
                records.emplace_back(static_cast<CFOCompProperties*>(p->GetDefaultProperty()->Copy()));
            ASSERT_TRUE(source.SaveToFile(saved));
        }
        CFODataModel page;
        ASSERT_TRUE(page.LoadFromFile(saved));
        const std::vector<CFODrawShape*> shapes = ShapesOf(page);
        ASSERT_EQ(static_cast<size_t>(nStrokes), shapes.size());
        EXPECT_EQ(0, Unshared(shapes));
        const CFOCompProperties* pPen = shapes[0]->ReadDefaultProperty();
        for (int i = 0; i < nStrokes; ++i)
        {
            SCOPED_TRACE(i);
            const bool bPen = !changed[i] || field.bShared;
            EXPECT_EQ(bPen, shapes[i]->ReadDefaultProperty() == pPen);
        }
        EXPECT_EQ(shapes[2]->ReadDefaultProperty(), shapes[4]->ReadDefaultProperty());

        ASSERT_TRUE(page.SaveToFile(again));
        EXPECT_TRUE(FileBytes(saved) == FileBytes(again)) << "the stored bytes changed";
        // A record of the stroke's own holds every value it was saved with.
        for (int i = 0; i < nStrokes; ++i)
            EXPECT_TRUE(records[i]->IsEqual(*shapes[i]->GetDefaultProperty())) << i;
    }
}
