/*
 * Builds line ends from their index, gives them a tip and a tail, and checks the outline that
 * results. Everything else rests on that outline: the hit area, the drawing and the stored record
 * all use the points computed by SetEnds, so sizes must be set before that call. The archive tests
 * store an end through its runtime class and read it back, then feed in records with a bad count
 * or a missing tail.
 */
#include "engine/lines/FOLineEndKinds.h"

#include "Canvas.h"
#include "LineTestSupport.h"
#include "engine/shapes/FOArea.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Gives an empty outline when the index has no kind. The points are copied out before the end is
// destroyed on return.
Pts OutlineAt(int index, POINT tip, POINT tail)
{
    std::unique_ptr<CFOBaseEndObject> end(FOCreateLineEnd(index));
    if (!end)
        return {};
    end->SetEnds(tip, tail);
    return ToPts(end->GetPoints(), end->GetPointCount());
}
}

TEST(FOLineEnds, IndexTableNamesTheStoredClasses)
{
    // Entry i - 1 belongs to index i. Archives carry these names as text and records carry the
    // indexes, so a name must keep its exact spelling and an entry its place, or stored drawings
    // stop loading.
    const char* names[] = {
        "CFONormalArrowObject", "CFOEmptyArrowObject", "CFOSolidArrowObject", "CFOEmptyTriArrowObject",
        "CFOSolidTriArrowObject", "CFOEmptyRTriArrowObject", "CFOSolidRTriArrowObject", "CFOEmptyRectArrowObject",
        "CFOSolidRectArrowObject", "CFOEmptyRoundArrowObject", "CFOSolidRoundArrowObject",
        "CFOEmptyFlagArrowObject", "CFOSolidFlagArrowObject", "CFOCrossArrowObject", "CFOXArrowObject",
        "CFOBiCrossArrowObject", "CFOTriCrossArrowObject", "CFOAntennaArrowObject", "CFOXAntennaArrowObject",
        "CFOAntennaRoundArrowObject", "CFOTRoundArrowObject", "CFORoundCrossArrowObject",
        "CFORoundBiCrossArrowObject", "CFORounTriCrossArrowObject", "CFORoundFlagArrowObject",
        "CFOSRoundCrossObject", "CFOSRoundBiCrossArrowObject", "CFOSRoundTriCrossObject",
        "CFOSRoundFlagArrowObject", "CFOBiTriArrowObject", "CFOSBiTriArrowObject", "CFONormalCrossArrowObject",
        "CFOBiNormalCrossArrowObject", "CFORounTriArrowObject", "CFOSRoundTriArrowObject",
        "CFORoundRTriArrowObject", "CFOSRoundRTriArrowObject", "CFOEArrowObject", "CFOTArrowObject",
    };
    for (int i = 1; i <= 39; ++i)
    {
        std::unique_ptr<CFOBaseEndObject> end(FOCreateLineEnd(i));
        // Ends the test on a null, since the checks below dereference the pointer.
        ASSERT_NE(nullptr, end) << i;
        EXPECT_STREQ(names[i - 1], end->GetRuntimeClass()->m_lpszClassName) << i;
        EXPECT_EQ(8, end->m_nLength) << i;
        EXPECT_EQ(4, end->m_nWidth) << i;
    }
    for (int i : {0, -1, 40})
        EXPECT_EQ(nullptr, FOCreateLineEnd(i)) << i;
}

TEST(FOLineEnds, OutlinesOfTheKinds)
{
    // With the default length 8 and width 4, points lie back from x = 100 and up to 4 to each side
    // of the axis. Kind 3 has its notch one length back at 92 and its barbs two lengths back at
    // 84; kind 17 has bars 2, 5 and 8 behind the tip.
    const POINT tip = {100, 0}, tail = {0, 0};
    const struct { int index; Pts outline; } cases[] = {
        {1, {{100, 0}, {92, 4}, {92, -4}}},
        {3, {{100, 0}, {84, 4}, {92, 0}, {84, -4}}},
        {12, {{100, 0}, {96, 4}, {92, 0}, {96, -4}}},
        {21, {{94, 4}, {94, -4}, {88, 0}}},
        {32, {{100, 0}, {92, 4}, {92, -4}, {91, 2}, {91, -2}}},
        {39, {{100, 4}, {100, -4}}},
        {17, {{98, 4}, {98, -4}, {95, 4}, {95, -4}, {92, 4}, {92, -4}}},
        {33, {{100, 0}, {92, 4}, {92, -4}, {94, 0}, {88, 4}, {88, -4}, {86, 2}, {86, -2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.outline, OutlineAt(c.index, tip, tail)) << c.index;

    // A tip on its tail points along +x.
    EXPECT_EQ((Pts{{50, 50}, {42, 54}, {42, 46}}), OutlineAt(1, POINT{50, 50}, POINT{50, 50}));
}

TEST(FOLineEnds, DefaultBaseAndRounding)
{
    CFOBaseEndObject base;
    EXPECT_EQ(16, base.m_nLength);
    EXPECT_EQ(8, base.m_nWidth);
    base.SetEnds(POINT{100, 0}, POINT{0, 0});
    EXPECT_EQ(0, base.GetPointCount()); // the base builds no outline

    // Halves go away from zero: -2.5 gives -3, where adding 0.5 and taking the floor would give
    // -2.
    const struct { double in; int out; } rounding[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {7.0, 7}};
    for (const auto& r : rounding)
        EXPECT_EQ(r.out, FORoundToInt(r.in)) << r.in;

    CFOSolidArrowObject end;
    end.SetPenStyle(2);
    end.SetPenStyle(7);
    // Style 7 is refused and the earlier 2 stays.
    EXPECT_EQ(2, end.GetPenStyle());

    // A zero-sized kind still builds every point.
    end.m_nLength = 0;
    end.m_nWidth = 0;
    end.SetEnds(POINT{5, 5}, POINT{0, 5});
    EXPECT_EQ((Pts{{5, 5}, {5, 5}, {5, 5}, {5, 5}}), ToPts(end.GetPoints(), end.GetPointCount()));

    // The copy is of the base class whatever the kind.
    std::unique_ptr<CFOBaseEndObject> copy(end.Copy());
    EXPECT_EQ(RUNTIME_CLASS(CFOBaseEndObject), copy->GetRuntimeClass());
    // The four points must have come across with the copy, as the base class cannot build an
    // outline itself.
    EXPECT_EQ(4, copy->GetPointCount());
}

TEST(FOLineEnds, EveryKindKeepsItsClassAndRecordThroughAnArchive)
{
    for (int i = 1; i <= 39; ++i)
    {
        std::unique_ptr<CFOBaseEndObject> end(FOCreateLineEnd(i));
        // The values differ from the defaults, so a field left out of the record would not come
        // back. Sizes go in before SetEnds, which uses them for the outline.
        end->m_nLength = 11;
        end->m_nWidth = 7;
        end->m_crBack = RGB(1, 2, 3);
        end->m_bTransparent = TRUE;
        end->SetPenWidth(3);
        end->SetPenColor(RGB(200, 0, 9));
        end->m_bNoPen = TRUE;
        end->SetPenStyle(4);
        end->m_nBrushStyle = 2;
        end->m_nHatch = 5;
        end->m_crHatch = RGB(9, 9, 9);
        end->SetEnds(POINT{-30, 40}, POINT{10, -20});
        // Stored through a CObject pointer, so the archive writes the runtime class ahead of the
        // fields.
        const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(end.get()); });

        CObject* loaded = nullptr;
        // Asking for the base class accepts each derived kind; the archive creates the object and
        // the caller owns it.
        LoadBytes(stored, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CFOBaseEndObject)); });
        ASSERT_NE(nullptr, loaded) << i;
        std::unique_ptr<CObject> owner(loaded);
        EXPECT_EQ(end->GetRuntimeClass(), loaded->GetRuntimeClass()) << i;
        EXPECT_EQ(StoreObject(*end), StoreObject(*loaded)) << i;
    }
}

TEST(FOLineEnds, RecordLayoutAndDamagedRecords)
{
    CFOSolidArrowObject end;
    end.SetEnds(POINT{100, 0}, POINT{0, 0});
    std::vector<BYTE> fixture;
    // Fifteen fields, then the number of outline points, 4, followed by the points themselves.
    for (int v : {8, 4, 100, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0xFFFFFF, 4})
        PutInt(fixture, v);
    for (int v : {100, 0, 84, 4, 92, 0, 84, -4})
        PutInt(fixture, v);
    EXPECT_EQ(fixture, StoreObject(end));

    // A count far beyond the data fails as a short record, before any
    // memory is taken for it.
    std::vector<BYTE> huge(fixture.begin(), fixture.begin() + 15 * 4);
    // Takes the place of the point count after the fifteen fields kept above. At 8 bytes a point
    // it would claim 2 GB.
    PutInt(huge, 0x10000000);
    CFOSolidArrowObject target;
    EXPECT_TRUE(LoadFails(huge, target, [](CArchive& ar, CFOSolidArrowObject& e) { e.Serialize(ar); }));
    std::vector<BYTE> negative(fixture.begin(), fixture.begin() + 15 * 4);
    PutInt(negative, -1);
    EXPECT_TRUE(LoadFails(negative, target, [](CArchive& ar, CFOSolidArrowObject& e) { e.Serialize(ar); }));
    // Cuts the last coordinate in half, so the count is valid but the points run short.
    std::vector<BYTE> cut(fixture.begin(), fixture.end() - 2);
    EXPECT_TRUE(LoadFails(cut, target, [](CArchive& ar, CFOSolidArrowObject& e) { e.Serialize(ar); }));
}

TEST(FOLineEnds, HitAreaIsTheClosedOutline)
{
    CFOSolidArrowObject end;
    end.SetEnds(POINT{100, 50}, POINT{0, 50});
    CFOArea area;
    end.AddToArea(&area);
    EXPECT_TRUE(area.PtInArea(95, 51, 0));
    // At x = 90 the upper arm spans y from 51 to 52.5, so 52 is inside even with no tolerance. The
    // next point lies behind the barbs at x = 84.
    EXPECT_TRUE(area.PtInArea(90, 52, 0));
    EXPECT_FALSE(area.PtInArea(80, 50, 0));
}

TEST(FOLineEnds, DrawsWithItsOwnPenAndBrush)
{
    Canvas canvas(60, 40);
    CFOSolidArrowObject solid;
    // With the tip at (50, 20), length 10 puts the notch at x = 40 and the barbs at x = 30. So x =
    // 45 is filled, while 36 lies on the axis between the arms.
    solid.m_nLength = 10;
    solid.m_nWidth = 8;
    solid.SetPenColor(RGB(255, 0, 0));
    solid.SetEnds(POINT{50, 20}, POINT{0, 20});
    solid.Draw(canvas.dc());
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(45, 20)); // inside the filled head
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(36, 20)); // in the notch

    // A hollow brush leaves a filled kind's inside unpainted.
    Canvas hollow(60, 40);
    solid.m_nBrushStyle = CFOBaseEndObject::BrushHollow;
    // Drops the brush used by the first drawing so that the new style takes effect.
    solid.ReleaseBrush();
    solid.Draw(hollow.dc());
    EXPECT_EQ(RGB(255, 255, 255), hollow.at(45, 20));
    int nRed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            nRed += hollow.at(x, y) == RGB(255, 0, 0);
    // A loose lower bound, as the exact number of outline pixels depends on how the lines are
    // rasterised.
    EXPECT_GT(nRed, 20); // the outline
}
