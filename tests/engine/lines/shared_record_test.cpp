// Loaded strokes with equal attribute records read one record between them;
// what they store is byte for byte what they would store with records of
// their own, and a change to one stroke reaches that stroke only.
#include "engine/base/FOCompList.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/lines/FOBezierLineShape.h"

#include "HeldShape.h"
#include "LineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Stroke
{
    enum Kind
    {
        Free,
        Straight,
        Brush,
        Bezier,
    } kind;
    COLORREF color;
    int width;
};

CFODrawShape* MakeShape(const Stroke& s, int nIndex)
{
    CFODrawShape* p = nullptr;
    switch (s.kind)
    {
    case Stroke::Free: p = new CFOFreeLineShape; break;
    case Stroke::Straight: p = new CFOLineShape; break;
    case Stroke::Brush: p = new CFOPaintLineShape; break;
    case Stroke::Bezier: p = new CFOBezierLineShape; break;
    }
    CFOCompProperties* pRecord = p->GetDefaultProperty();
    pRecord->SetPenColor(s.color);
    pRecord->SetPenWidth(s.width);
    const POINT pts[] = {{10 + nIndex, 20}, {40, 25 + nIndex}, {70, 20}, {90, 30}};
    p->SetPoints(pts, 4);
    p->UpdateComp();
    return p;
}

std::vector<BYTE> StorePage(CFOCompList& page)
{
    return StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
}

void LoadPage(const std::vector<BYTE>& bytes, CFOCompList& page)
{
    LoadBytes(bytes, [&](CArchive& ar) { page.Serialize(ar); });
}

CFODrawShape* At(const CFOCompList& page, int nIndex)
{
    POSITION pos = page.GetHeadPosition();
    FOIUnknown* p = nullptr;
    for (int i = 0; i <= nIndex; ++i)
        p = page.GetNext(pos);
    return static_cast<CFODrawShape*>(p);
}

const COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200);

// Runs of one pen, a pen changed and changed back, line and brush strokes
// beside them, and a Bézier line (which keeps its own record) in between.
const Stroke kPage[] = {
    {Stroke::Free, kRed, 4},      {Stroke::Free, kRed, 4},   {Stroke::Free, kBlue, 4},
    {Stroke::Free, kRed, 4},      {Stroke::Bezier, kRed, 4},    {Stroke::Straight, kRed, 4},
    {Stroke::Brush, kRed, 4},     {Stroke::Free, kRed, 9},   {Stroke::Free, kRed, 4},
};
const int kCount = static_cast<int>(sizeof(kPage) / sizeof(kPage[0]));

void BuildPage(CFOCompList& page)
{
    for (int i = 0; i < kCount; ++i)
        page.AddTail(MakeShape(kPage[i], i));
}

// The drawing state a pen reads, compared as the record stores it.
bool SameRecord(const CFODrawShape& a, const CFODrawShape& b)
{
    return a.ReadDefaultProperty()->IsEqual(*b.ReadDefaultProperty()) != FALSE;
}
}

TEST(SharedRecord, LoadedStrokesShareEqualRecordsAndStoreTheSameBytes)
{
    CFOCompList page;
    BuildPage(page);
    const std::vector<BYTE> stored = StorePage(page);

    CFOCompList loaded;
    LoadPage(stored, loaded);
    ASSERT_EQ(kCount, loaded.GetCount());
    for (int i = 0; i < kCount; ++i)
    {
        SCOPED_TRACE(i);
        const CFODrawShape& shape = *At(loaded, i);
        EXPECT_EQ(kPage[i].kind != Stroke::Bezier, shape.SharesRecord());
        EXPECT_EQ(kPage[i].color, shape.ReadDefaultProperty()->GetPenColor());
        EXPECT_EQ(kPage[i].width, shape.ReadDefaultProperty()->GetPenWidth());
        EXPECT_EQ(1, shape.GetPropertyCount());
        // Every line shape whose record equals another's reads the same one.
        for (int j = 0; j < i; ++j)
        {
            const CFODrawShape& other = *At(loaded, j);
            if (shape.SharesRecord() && other.SharesRecord() && SameRecord(shape, other))
                EXPECT_EQ(other.ReadDefaultProperty(), shape.ReadDefaultProperty()) << j;
        }
    }
    // The free and straight lines of the first pen are one record.
    EXPECT_EQ(At(loaded, 0)->ReadDefaultProperty(), At(loaded, 3)->ReadDefaultProperty());
    EXPECT_NE(At(loaded, 0)->ReadDefaultProperty(), At(loaded, 2)->ReadDefaultProperty());
    EXPECT_NE(At(loaded, 0)->ReadDefaultProperty(), At(loaded, 7)->ReadDefaultProperty());

    const std::vector<BYTE> again = StorePage(loaded);
    EXPECT_TRUE(stored == again) << FirstDifference(stored, again);
}

TEST(SharedRecord, AChangeReachesOnlyTheChangedStroke)
{
    CFOCompList page;
    BuildPage(page);
    const std::vector<BYTE> stored = StorePage(page);

    // Each way a caller can change a record, on the second stroke of the
    // first run.
    const struct Change
    {
        const char* name;
        void (*apply)(CFODrawShape& shape);
    } changes[] = {
        {"record setter", [](CFODrawShape& s) { s.GetDefaultProperty()->SetPenColor(RGB(0, 150, 0)); }},
        {"property value", [](CFODrawShape& s) {
             FO_VALUE v;
             v.m_crValue = RGB(0, 150, 0);
             EXPECT_TRUE(s.SetPropValue(P_ID_PEN_COLOR, v));
         }},
        {"found record", [](CFODrawShape& s) {
             static_cast<CFOCompProperties*>(s.FindProperty(FO_RECORD_SHAPE))->SetPenColor(RGB(0, 150, 0));
         }},
        {"record at index", [](CFODrawShape& s) {
             static_cast<CFOCompProperties*>(s.GetPropertyAt(0))->SetPenColor(RGB(0, 150, 0));
         }},
        {"replaced record", [](CFODrawShape& s) {
             std::unique_ptr<CFOBaseProperties> copy(s.ReadDefaultProperty()->Copy());
             static_cast<CFOCompProperties*>(copy.get())->SetPenColor(RGB(0, 150, 0));
             EXPECT_TRUE(s.ReplaceProperty(copy.get()));
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        CFOCompList loaded;
        LoadPage(stored, loaded);
        CFODrawShape& changed = *At(loaded, 1);
        change.apply(changed);
        EXPECT_FALSE(changed.SharesRecord());
        EXPECT_EQ(RGB(0, 150, 0), changed.ReadDefaultProperty()->GetPenColor());
        for (int i : {0, 3, 5, 6, 8})
        {
            EXPECT_EQ(kRed, At(loaded, i)->ReadDefaultProperty()->GetPenColor()) << i;
            EXPECT_TRUE(At(loaded, i)->SharesRecord()) << i;
        }

        // Stored, the changed stroke differs from the page it came from in
        // its colour only: the same page with that colour set before saving.
        CFOCompList expected;
        BuildPage(expected);
        At(expected, 1)->GetDefaultProperty()->SetPenColor(RGB(0, 150, 0));
        const std::vector<BYTE> want = StorePage(expected), got = StorePage(loaded);
        EXPECT_TRUE(want == got) << FirstDifference(want, got);
    }
}

TEST(SharedRecord, ACopyReadsTheSameRecordUntilEitherChanges)
{
    CFOCompList page;
    BuildPage(page);
    CFOCompList loaded;
    LoadPage(StorePage(page), loaded);
    CFODrawShape& source = *At(loaded, 0);
    Held copy(source.Copy());
    EXPECT_TRUE(copy.shape->SharesRecord());
    EXPECT_EQ(source.ReadDefaultProperty(), copy.shape->ReadDefaultProperty());

    copy.shape->GetDefaultProperty()->SetPenWidth(12);
    EXPECT_EQ(12, copy.shape->ReadDefaultProperty()->GetPenWidth());
    EXPECT_EQ(4, source.ReadDefaultProperty()->GetPenWidth());
    EXPECT_TRUE(source.SharesRecord());
}

TEST(SharedRecord, AStrokeWithMoreRecordsOrAnotherRecordKeepsItsOwn)
{
    // A second record beside the attribute record: nothing is shared, and
    // both records store back in their order.
    CFOCompList page;
    for (int i = 0; i < 2; ++i)
    {
        CFODrawShape* p = MakeShape(kPage[0], i);
        CFOBaseProperties* pExtra = new CFOBaseProperties(5099);
        p->AddProperty(pExtra);
        page.AddTail(p);
    }
    const std::vector<BYTE> stored = StorePage(page);
    CFOCompList loaded;
    LoadPage(stored, loaded);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(At(loaded, i)->SharesRecord());
        EXPECT_EQ(2, At(loaded, i)->GetPropertyCount());
        ASSERT_NE(nullptr, At(loaded, i)->ReadDefaultProperty());
    }
    const std::vector<BYTE> again = StorePage(loaded);
    EXPECT_TRUE(stored == again) << FirstDifference(stored, again);
}

TEST(SharedRecord, AReferenceToARecordLeftForASharedOneIsRefused)
{
    // Two strokes of one pen and the first once more, stored as a reference
    // to it. A damaged file may name any earlier object there instead, the
    // second stroke's record too, which loading dropped for the first one's:
    // whatever the index, the page loads whole or fails cleanly.
    CFOCompList page;
    page.AddTail(MakeShape(kPage[0], 0));
    page.AddTail(MakeShape(kPage[1], 1));
    page.AddTail(page.GetHead());
    const std::vector<BYTE> stored = StorePage(page);
    ASSERT_GE(stored.size(), 2u);
    const size_t tag = stored.size() - 2;
    for (WORD index = 1; index < 12; ++index)
    {
        SCOPED_TRACE(index);
        std::vector<BYTE> bytes = stored;
        bytes[tag] = static_cast<BYTE>(index);
        bytes[tag + 1] = 0;
        CFOCompList loaded;
        if (LoadFails(bytes, loaded, [](CArchive& ar, CFOCompList& list) { list.Serialize(ar); }))
            continue;
        ASSERT_EQ(3, loaded.GetCount());
        EXPECT_TRUE(At(loaded, 2)->IsKindOf(RUNTIME_CLASS(CFODrawShape)));
        EXPECT_TRUE(At(loaded, 2) == At(loaded, 0) || At(loaded, 2) == At(loaded, 1));
    }
}
