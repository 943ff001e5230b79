/*
 * Checks the property record of a form, both through numbered identifiers and through its named
 * getters. The table kStoredOrder pairs identifiers with value kinds and drives the type test as
 * well as the byte-level storage test. The other tests cover defaults, refused identifiers, values
 * that are accepted but dropped, and the pen, brush and font that follow the fields. Each test
 * builds its own record, while page brushes are compared with those of the shared brush cache.
 */
#include "engine/model/FOFormProperties.h"

#include "engine/base/FOBrushCache.h"
#include "engine/base/FOFontUnits.h"
#include "tests/engine/PropertyRecordTest.h"

#include "framework/GdiObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The rows stand in the order of the archive, not by number: 2036 comes before 2035, 2001 after
// 2007, and 2014 is last. Sorting them would break StoresItsFieldsInTheirOwnOrder.
const Prop kStoredOrder[] = {
    { 2019, S }, { 2020, S }, { 2021, I }, { 2022, B }, { 2023, B }, { 2050, C }, { 2051, C }, { 2033, S },
    { 2034, I }, { 2036, C }, { 2035, I }, { 2037, I }, { 2038, B }, { 2039, B }, { 2040, B }, { 2009, I },
    { 2010, I }, { 2011, C }, { 2015, I }, { 2016, I }, { 2017, I }, { 2018, I }, { 2012, B }, { 2008, B },
    { 2002, B }, { 2003, B }, { 2004, B }, { 2005, B }, { 2006, B }, { 2007, B }, { 2001, B }, { 2052, I },
    { 2053, C }, { 2024, B }, { 2013, B }, { 2014, I },
};
}

TEST(CFOFormProperties, Defaults)
{
    CFOFormProperties record;
    EXPECT_EQ(5020, record.GetId());
    const struct { int id; long long value; } numbers[] = {
        { 2001, 0 }, { 2002, 0 }, { 2007, 0 }, { 2008, 1 }, { 2009, 10 }, { 2010, 10 }, { 2011, 0 }, { 2012, 0 },
        { 2013, 1 }, { 2014, 1 }, { 2015, 14 }, { 2016, 14 }, { 2017, 14 }, { 2018, 14 }, { 2021, 102 },
        { 2022, 1 }, { 2023, 0 }, { 2024, 0 }, { 2034, 10 }, { 2037, 400 }, { 2038, 0 }, { 2050, 0xFFFFFF },
        { 2052, 1 }, { 2053, 0 },
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.value, Number(Get(record, n.id))) << n.id;
    EXPECT_EQ(CString(L"Times New Roman"), Get(record, 2033).m_strValue);
    // 2035 is the default 10 points of 2034 in logical units, so the expected value follows the
    // screen's resolution and cannot be a fixed number in the table.
    EXPECT_EQ(FOPointsToLogical(10, nullptr, TRUE), Number(Get(record, 2035)));
    EXPECT_EQ(static_cast<long long>(::GetSysColor(COLOR_INACTIVECAPTIONTEXT)), Number(Get(record, 2036)));
    EXPECT_EQ(static_cast<long long>(::GetSysColor(COLOR_APPWORKSPACE)), Number(Get(record, 2051)));
    EXPECT_TRUE(Get(record, 2019).m_strValue.IsEmpty());
    EXPECT_TRUE(Get(record, 2020).m_strValue.IsEmpty());
}

TEST(CFOFormProperties, IdentifiersOutsideTheRecordAnswerFalse)
{
    CFOFormProperties record;
    for (int id = 2025; id <= 2032; ++id)
    {
        FO_VALUE v;
        EXPECT_FALSE(record.GetPropValue(v, id)) << id;
        EXPECT_FALSE(record.SetPropValue(id, v)) << id;
    }
    for (int id = 2041; id <= 2049; ++id)
    {
        FO_VALUE v;
        EXPECT_FALSE(record.GetPropValue(v, id)) << id;
    }
    // A successful read overwrites the type already in the value: a string goes in, a boolean
    // comes out.
    FO_VALUE v;
    v.m_nValueType = FO_VALUE_STRING;
    EXPECT_TRUE(record.GetPropValue(v, 2024));
    EXPECT_EQ(FO_VALUE_BOOL, v.m_nValueType);
}

TEST(CFOFormProperties, EveryIdentifierHasItsType)
{
    for (const Prop& p : kStoredOrder)
    {
        CFOFormProperties record;
        FO_VALUE v;
        // The preset 99 shows that the type is written by GetPropValue and is not just left over
        // from a fresh value.
        v.m_nValueType = 99;
        EXPECT_TRUE(record.GetPropValue(v, p.id)) << p.id;
        EXPECT_EQ(static_cast<int>(p.kind), v.m_nValueType) << p.id;
        if (p.kind == S)
        {
            v.m_strValue = L"x";
            EXPECT_TRUE(record.SetPropValue(p.id, v));
            EXPECT_EQ(CString(L"x"), Get(record, p.id).m_strValue) << p.id;
        }
        else
        {
            // The 5 has to pass the range checks as well. With 1, for example, 2034 would keep its
            // default 10 and the comparison below would fail.
            const int value = p.kind == B ? 0 : 5;
            EXPECT_TRUE(Set(record, p.id, value)) << p.id;
            EXPECT_EQ(value, Number(Get(record, p.id))) << p.id;
        }
    }
}

TEST(CFOFormProperties, RangeChecksIgnoreButAccept)
{
    CFOFormProperties record;
    // TRUE means that the identifier is known, not that the value was stored: the font size stays
    // 10 here, the weight 400 and the fill type 1.
    EXPECT_TRUE(Set(record, 2034, 1));
    EXPECT_EQ(10, record.GetFontSize());
    EXPECT_TRUE(Set(record, 2037, 1001));
    EXPECT_EQ(400, record.GetFontWeight());
    EXPECT_TRUE(Set(record, 2052, 92));
    EXPECT_EQ(1, record.GetFillType());
    EXPECT_TRUE(Set(record, 2052, -1));
    EXPECT_EQ(1, record.GetFillType());
    FO_VALUE none;
    none.m_strValue = L"Arial";
    EXPECT_TRUE(record.SetPropValue(2033, none));
    EXPECT_EQ(CString(L"Arial"), record.GetFontFaceName());
    record.SetFontFaceName(nullptr); // a null name is ignored
    EXPECT_EQ(CString(L"Arial"), record.GetFontFaceName());
}

TEST(CFOFormProperties, GridColourGivesANewGridPen)
{
    CFOFormProperties record;
    CPen* black = record.GetGridPen(nullptr);
    ASSERT_NE(nullptr, black);
    LOGPEN lp = {};
    black->GetLogPen(&lp);
    EXPECT_EQ(RGB(0, 0, 0), lp.lopnColor);
    // The record keeps its pen while the colour stays the same, so callers get the same pointer
    // again and must not delete it.
    EXPECT_EQ(black, record.GetGridPen(nullptr));

    Set(record, 2011, RGB(0, 0, 255));
    CPen* blue = record.GetGridPen(nullptr);
    ASSERT_NE(nullptr, blue);
    blue->GetLogPen(&lp);
    EXPECT_EQ(RGB(0, 0, 255), lp.lopnColor);
    EXPECT_EQ(PS_SOLID, static_cast<int>(lp.lopnStyle));
    EXPECT_EQ(1, lp.lopnWidth.x);
}

TEST(CFOFormProperties, PageBrushFollowsThePageFill)
{
    CFOFormProperties record;
    EXPECT_EQ(FOGetBrushCache()->GetBrush(1, RGB(255, 255, 255)), record.GetBackBrush(nullptr));
    Set(record, 2050, RGB(250, 250, 200));
    EXPECT_EQ(FOGetBrushCache()->GetBrush(1, RGB(250, 250, 200)), record.GetBackBrush(nullptr));
    // With fill type 1 the brush took its colour from 2050; with type 38 it takes it from 2053.
    Set(record, 2052, 38);
    Set(record, 2053, RGB(9, 9, 9));
    EXPECT_EQ(FOGetBrushCache()->GetBrush(38, RGB(9, 9, 9)), record.GetBackBrush(nullptr));

    // Unlike the shared brush from GetBackBrush, this one belongs to the caller, hence the
    // unique_ptr.
    std::unique_ptr<CBrush> own(record.CreateBackBrush(nullptr));
    LOGBRUSH lb = {};
    own->GetLogBrush(&lb);
    EXPECT_EQ(static_cast<UINT>(BS_HATCHED), lb.lbStyle);
    EXPECT_EQ(RGB(9, 9, 9), lb.lbColor);
    EXPECT_EQ(static_cast<ULONG_PTR>(HS_FDIAGONAL), lb.lbHatch);
}

TEST(CFOFormProperties, CaptionFont)
{
    CFOFormProperties record;
    LOGFONT lf = {};
    record.GetFont(nullptr)->GetLogFont(&lf);
    EXPECT_STREQ(L"Times New Roman", lf.lfFaceName);
    EXPECT_EQ(-record.GetFontHeight(), lf.lfHeight);
    Set(record, 2034, 20);
    // The tolerance of 1 is for rounding. At 96 dpi 10 points are 13.33 units, so twice the
    // rounded 13 is 26, while 20 points are 26.67 and may come out as 27.
    EXPECT_NEAR(2 * FOPointsToLogical(10, nullptr, TRUE), record.GetFontHeight(), 1);
    Set(record, 2039, TRUE);
    record.GetFont(nullptr)->GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(-record.GetFontHeight(), lf.lfHeight);
}

TEST(CFOFormProperties, StoresItsFieldsInTheirOwnOrder)
{
    const std::vector<BYTE> bytes = NumberedRecordBytes(5020, kStoredOrder, 200);
    CFOFormProperties record;
    LoadBytes(bytes, [&](CArchive& ar) { record.Serialize(ar); });
    ExpectNumberedFields(record, kStoredOrder, 200);
    EXPECT_EQ(bytes, Stored(record));
}

TEST(CFOFormProperties, RoundTripAndCopyCompareEqual)
{
    CFOFormProperties record;
    FO_VALUE caption;
    caption.m_strValue = L"Form";
    record.SetPropValue(2020, caption);
    Set(record, 2012, TRUE);
    Set(record, 2015, 30);
    Set(record, 2051, RGB(7, 7, 7));
    // Makes the record create its pen before it is stored and copied; the pen must not count in
    // the comparison, since the loaded record has not made one.
    record.GetGridPen(nullptr);

    CFOFormProperties loaded;
    LoadBytes(Stored(record), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(record));

    std::unique_ptr<CFOBaseProperties> copy(record.Copy());
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CFOFormProperties)));
    EXPECT_TRUE(copy->IsEqual(record));
    Set(*copy, 2014, 2);
    EXPECT_FALSE(copy->IsEqual(record));
    // A plain base record with the same identifier 5020 is still not equal.
    EXPECT_FALSE(record.IsEqual(CFOBaseProperties(5020)));
}
