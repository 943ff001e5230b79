/*
 * Checks the numbered attribute record of a shape: its defaults, its range checks, its archive
 * layout and the GDI objects it hands out. Each test builds its own record, sets values by
 * identifier and reads them back by identifier, by getter or through the resulting pen, brush or
 * font. kStoredOrder serves twice, as the list of identifiers to round-trip and as the byte order
 * expected in the archive, so a new stored field needs its entry at the right place. Most pen and
 * brush checks compare pointers with what the shared caches return for an expected key, which
 * relies on a cache answering equal keys with one object.
 */
#include "engine/shapes/FOCompProperties.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOBrushCache.h"
#include "engine/base/FOFontUnits.h"
#include "engine/base/FOPenCache.h"
#include "tests/engine/PropertyRecordTest.h"

#include "framework/GdiObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The stored order of the record, which is not the identifiers' order.
const Prop kStoredOrder[] = {
    { 1002, I }, { 1003, I }, { 1004, B }, { 1005, S }, { 1001, S }, { 1006, I }, { 1007, B }, { 1008, B },
    { 1009, I }, { 1010, B }, { 1011, B }, { 1012, B }, { 1014, B }, { 1013, B }, { 1041, C }, { 1042, B },
    { 1045, C }, { 1033, S }, { 1034, I }, { 1036, C }, { 1035, I }, { 1037, I }, { 1038, B }, { 1039, B },
    { 1040, B }, { 1023, I }, { 1024, C }, { 1058, B }, { 1025, I }, { 1043, I }, { 1044, I }, { 1026, C },
    { 1027, C }, { 1028, I }, { 1029, I }, { 1030, I }, { 1031, I }, { 1032, B }, { 1046, C }, { 1047, I },
    { 1048, I }, { 1051, S }, { 1050, I }, { 1052, I }, { 1053, I }, { 1056, I }, { 1054, I }, { 1057, I },
    { 1055, I }, { 1015, B }, { 1016, B }, { 1017, B }, { 1018, B }, { 1019, B }, { 1021, B }, { 1020, B },
    { 1022, B }, { 1060, I }, { 1061, I }, { 1062, I },
};
}

TEST(CFOCompProperties, Defaults)
{
    CFOCompProperties record;
    EXPECT_EQ(5001, record.GetId());
    // Only values that are the same on every machine are listed here; the two system colours and
    // the font height depend on the machine and are compared with live values below the loop.
    const struct { int id; long long value; } numbers[] = {
        { 1002, 1 }, { 1003, 1 }, { 1004, 0 }, { 1006, 0 }, { 1007, 1 }, { 1008, 0 }, { 1009, 0 }, { 1010, 0 },
        { 1011, 0 }, { 1012, 1 }, { 1013, 1 }, { 1014, 0 }, { 1015, 0 }, { 1021, 0 }, { 1022, 0 },
        { 1023, 1 }, { 1024, 0 }, { 1025, 0 }, { 1027, 0 }, { 1028, 4 }, { 1029, 4 }, { 1030, 1 }, { 1031, 3 },
        { 1032, 0 }, { 1034, 12 }, { 1036, 0 }, { 1037, 400 }, { 1038, 0 }, { 1042, 1 }, { 1043, 1 },
        { 1044, 3 }, { 1045, 0 }, { 1046, 0 }, { 1047, 0 }, { 1048, 0 }, { 1050, 0 }, { 1052, 0 }, { 1053, 0 },
        { 1054, 5 }, { 1055, 5 }, { 1056, 6 }, { 1057, 6 }, { 1058, 0 }, { 1060, 8 }, { 1061, 8 }, { 1062, 0 },
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.value, Number(Get(record, n.id))) << n.id;
    EXPECT_EQ(static_cast<long long>(::GetSysColor(COLOR_BTNFACE)), Number(Get(record, 1041)));
    EXPECT_EQ(static_cast<long long>(::GetSysColor(COLOR_BTNSHADOW)), Number(Get(record, 1026)));
    // The default height is not a constant: it must be what 12 points, the default of 1034,
    // convert to without a device context.
    EXPECT_EQ(FOPointsToLogical(12, nullptr, TRUE), Number(Get(record, 1035)));
    EXPECT_EQ(CString(L"Tahoma"), Get(record, 1033).m_strValue);
    EXPECT_TRUE(Get(record, 1001).m_strValue.IsEmpty());
}

TEST(CFOCompProperties, EveryIdentifierHasItsTypeAndRoundTrips)
{
    for (const Prop& p : kStoredOrder)
    {
        // A fresh record for each identifier keeps linked values apart: setting 1035 also changes
        // 1034, so a shared record would carry one case into the next.
        CFOCompProperties record;
        if (p.kind == S)
        {
            ASSERT_TRUE(SetText(record, p.id, L"text")) << p.id;
            EXPECT_EQ(CString(L"text"), Get(record, p.id).m_strValue) << p.id;
        }
        else
        {
            // In range for every range check of the record.
            const int value = p.kind == B ? 0 : (p.id == 1037 ? 700 : 3);
            ASSERT_TRUE(Set(record, p.id, value)) << p.id;
            if (p.id == 1035) // the height fixes the size; read the height back
                EXPECT_EQ(3, Get(record, 1035).m_nValue);
            else
                EXPECT_EQ(value, Number(Get(record, p.id))) << p.id;
        }
        // The getter has to write the type tag as well. The kinds in the table are compared with
        // it as numbers, so they must keep the same values as the FO_VALUE type tags.
        EXPECT_EQ(static_cast<int>(p.kind), Get(record, p.id).m_nValueType) << p.id;
    }
}

TEST(CFOCompProperties, SetterReadsTheMemberOfItsOwnTypeWhateverTheTag)
{
    // Identifier 1028 is a number, so the 7 in m_nValue must arrive although the tag says string
    // and m_strValue is filled too. Callers therefore have to fill the member that fits the
    // identifier; a matching tag is not enough.
    CFOCompProperties record;
    FO_VALUE v;
    v.m_nValueType = FO_VALUE_STRING; // the tag is not looked at
    v.m_nValue = 7;
    v.m_strValue = L"ignored";
    EXPECT_TRUE(record.SetPropValue(1028, v));
    EXPECT_EQ(7, record.GetShadowOffsetX());
}

TEST(CFOCompProperties, UnknownIdentifiersAnswerFalseAndChangeNothing)
{
    CFOCompProperties record;
    std::unique_ptr<CFOBaseProperties> before(record.Copy());
    // 1049 and 1059 are gaps inside the range of identifiers, 1000 and 1063 lie just outside its
    // ends, and the last two are far off. A check of the lower and upper bound alone would let the
    // gaps through.
    for (int id : { 1049, 1059, 1000, 1063, 2001, -1 })
    {
        FO_VALUE v;
        // Recognisable contents in tag, number and string show that a refused read leaves the
        // caller's value wholly untouched, rather than clearing it first.
        v.m_nValueType = FO_VALUE_DOUBLE;
        v.m_nValue = 99;
        v.m_strValue = L"keep";
        EXPECT_FALSE(record.GetPropValue(v, id)) << id;
        EXPECT_EQ(FO_VALUE_DOUBLE, v.m_nValueType) << id;
        EXPECT_EQ(99, v.m_nValue);
        EXPECT_EQ(CString(L"keep"), v.m_strValue);
        EXPECT_FALSE(record.SetPropValue(id, v)) << id;
    }
    EXPECT_TRUE(record.IsEqual(*before));
}

TEST(CFOCompProperties, OutOfRangeValuesAreIgnoredButAccepted)
{
    // Each row pairs a value just past a limit with one that must be taken. For 1037 the default
    // 400 survives the 1001, and 1000 is then stored.
    const struct { int id; int bad; int good; } cases[] = {
        { 1025, 5, 4 }, { 1025, -1, 0 }, { 1030, 92, 91 }, { 1030, -1, 0 }, { 1031, 6, 5 },
        { 1034, 1, 2 }, { 1037, 1001, 1000 }, { 1037, -1, 0 }, { 1043, 92, 91 }, { 1043, -1, 0 }, { 1044, 6, 0 },
    };
    for (const auto& c : cases)
    {
        CFOCompProperties record;
        const int before = Get(record, c.id).m_nValue;
        // TRUE means that the identifier is known, not that the value was stored. A caller who
        // needs to know whether a value was taken has to read it back.
        EXPECT_TRUE(Set(record, c.id, c.bad)) << c.id;
        EXPECT_EQ(before, Get(record, c.id).m_nValue) << c.id << " took " << c.bad;
        EXPECT_TRUE(Set(record, c.id, c.good)) << c.id;
        EXPECT_EQ(c.good, Get(record, c.id).m_nValue) << c.id;
    }
}

TEST(CFOCompProperties, FillBrushFollowsTheFillSettings)
{
    CFOCompProperties record;
    Set(record, 1041, RGB(0, 0, 255));
    // With fill type 1 the cache key is the type and the fill colour. The record's brush is the
    // cache's own object, so nothing here deletes it.
    CBrush* solid = record.GetFillBrush(nullptr);
    EXPECT_EQ(FOGetBrushCache()->GetBrush(1, RGB(0, 0, 255)), solid);
    EXPECT_EQ(solid, record.GetFillBrush(nullptr));

    EXPECT_TRUE(Set(record, 1043, 92)); // ignored
    EXPECT_EQ(1, record.GetFillType());
    EXPECT_EQ(solid, record.GetFillBrush(nullptr));

    EXPECT_TRUE(Set(record, 1043, 91));
    EXPECT_EQ(91, record.GetFillType());
    // Type 91 is still keyed by the fill colour 1041, unlike type 36 further down, so the choice
    // of colour depends on the fill type and not just on whether it is 1.
    EXPECT_EQ(FOGetBrushCache()->GetBrush(91, RGB(0, 0, 255)), record.GetFillBrush(nullptr));

    // Pattern and hatch fills are keyed by the pattern colour.
    Set(record, 1043, 36);
    Set(record, 1045, RGB(255, 0, 0));
    EXPECT_EQ(FOGetBrushCache()->GetBrush(36, RGB(255, 0, 0)), record.GetFillBrush(nullptr));
    Set(record, 1041, RGB(1, 2, 3)); // the fill colour plays no part now, but drops the brush
    EXPECT_EQ(FOGetBrushCache()->GetBrush(36, RGB(255, 0, 0)), record.GetFillBrush(nullptr));
}

TEST(CFOCompProperties, ShadowBrushAndPenFollowTheShadowSettings)
{
    CFOCompProperties record;
    Set(record, 1026, RGB(10, 10, 10));
    Set(record, 1027, RGB(20, 20, 20));
    // The shadow pen has no width of its own: it takes the 2 from the pen width 1023, while its
    // style in the cache key stays 0.
    Set(record, 1023, 2);
    EXPECT_EQ(FOGetBrushCache()->GetBrush(1, RGB(10, 10, 10)), record.GetShadowBrush(nullptr));
    EXPECT_EQ(FOGetPenCache()->GetPen(0, 2, RGB(10, 10, 10)), record.GetShadowPen(nullptr));

    // Not solid any more: the shadow pen takes the pattern colour.
    Set(record, 1030, 5);
    // Shadow type 5 moves brush and pen together from colour 1026 to 1027. Changing the rule for
    // one of them alone would give a shadow in two colours.
    EXPECT_EQ(FOGetBrushCache()->GetBrush(5, RGB(20, 20, 20)), record.GetShadowBrush(nullptr));
    EXPECT_EQ(FOGetPenCache()->GetPen(0, 2, RGB(20, 20, 20)), record.GetShadowPen(nullptr));
}

TEST(CFOCompProperties, NoPenGivesTheNullPenWhateverTheStyle)
{
    CFOCompProperties record;
    Set(record, 1024, RGB(0, 128, 0));
    Set(record, 1025, 2);
    EXPECT_EQ(FOGetPenCache()->GetPen(2, 1, RGB(0, 128, 0)), record.GetPen(nullptr));
    // The flag 1058 replaces the style in the key by 5, PS_NULL in GDI, and leaves width and
    // colour as they are.
    Set(record, 1058, TRUE);
    CPen* none = record.GetPen(nullptr);
    EXPECT_EQ(FOGetPenCache()->GetPen(5, 1, RGB(0, 128, 0)), none);
    // The style set while the flag is on is kept, though it does not show: the key stays at 5
    // here, and once the flag is cleared the pen comes out with style 3, not with the earlier 2.
    Set(record, 1025, 3);
    EXPECT_EQ(FOGetPenCache()->GetPen(5, 1, RGB(0, 128, 0)), record.GetPen(nullptr));
    Set(record, 1058, FALSE);
    EXPECT_EQ(FOGetPenCache()->GetPen(3, 1, RGB(0, 128, 0)), record.GetPen(nullptr));
    Set(record, 1023, 4);
    EXPECT_EQ(FOGetPenCache()->GetPen(3, 4, RGB(0, 128, 0)), record.GetPen(nullptr));
}

TEST(CFOCompProperties, FontSizeAndHeightFollowEachOther)
{
    CFOCompProperties record;
    const int height12 = record.GetFontHeight();
    ASSERT_GT(height12, 0);
    CFont* font12 = record.GetFont(nullptr);
    ASSERT_NE(nullptr, font12);
    LOGFONT lf = {};
    font12->GetLogFont(&lf);
    // A negative lfHeight asks GDI for the character height without the internal leading; a
    // positive one would mean the cell height and give smaller letters.
    EXPECT_EQ(-height12, lf.lfHeight);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);

    EXPECT_TRUE(Set(record, 1034, 1)); // too small: nothing changes
    EXPECT_EQ(12, record.GetFontSize());
    EXPECT_EQ(height12, record.GetFontHeight());

    EXPECT_TRUE(Set(record, 1034, 24));
    // Both heights are whole numbers, so 24 points may come out one unit away from twice the
    // height of 12 points.
    EXPECT_NEAR(2 * height12, record.GetFontHeight(), 1);
    CFont* font24 = record.GetFont(nullptr);
    font24->GetLogFont(&lf);
    EXPECT_EQ(-record.GetFontHeight(), lf.lfHeight);

    // Now the other way round: giving the height that belonged to 12 points must bring the size
    // back from 24 to exactly 12, so the two conversions have to round in a way that undoes each
    // other.
    EXPECT_TRUE(Set(record, 1035, height12));
    EXPECT_EQ(12, record.GetFontSize());

    Set(record, 1037, 700);
    Set(record, 1038, TRUE);
    SetText(record, 1033, L"Arial");
    // The font is fetched anew after the changes, because a pointer from an earlier call describes
    // the earlier settings.
    record.GetFont(nullptr)->GetLogFont(&lf);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_STREQ(L"Arial", lf.lfFaceName);
}

TEST(CFOCompProperties, CreatedBrushesFollowTheFillTypes)
{
    CFOCompProperties record;
    Set(record, 1045, RGB(255, 0, 0));
    // The colour column counts only for the hatched and solid rows; for the others the style alone
    // is compared. Type 2 gives a solid brush, yet in the pattern colour 1045 and not in the fill
    // colour.
    const struct { int fillType; UINT style; COLORREF color; } cases[] = {
        { 36, BS_HATCHED, RGB(255, 0, 0) }, // horizontal hatch in the pattern colour
        { 50, BS_NULL, 0 },                 // gradients are painted, not brushed
        { 0, BS_HOLLOW, 0 },
        { 2, BS_SOLID, RGB(255, 0, 0) },
        { 3, BS_PATTERN, 0 },
    };
    for (const auto& c : cases)
    {
        Set(record, 1043, c.fillType);
        // CreateFillBrush makes a new brush that belongs to the caller, hence the unique_ptr; a
        // brush from GetFillBrush must not be deleted like this.
        std::unique_ptr<CBrush> brush(record.CreateFillBrush(nullptr));
        LOGBRUSH lb = {};
        ASSERT_NE(0, brush->GetLogBrush(&lb)) << c.fillType;
        EXPECT_EQ(c.style, lb.lbStyle) << c.fillType;
        if (c.style == BS_HATCHED)
        {
            EXPECT_EQ(c.color, lb.lbColor);
            EXPECT_EQ(static_cast<ULONG_PTR>(HS_HORIZONTAL), lb.lbHatch);
        }
        if (c.style == BS_SOLID)
        {
            EXPECT_EQ(c.color, lb.lbColor);
        }
    }
}

TEST(CFOCompProperties, StoresItsFieldsInTheirOwnOrder)
{
    // The fields get rising numbers from 100 on, so two swapped fields of the same kind show up.
    // Pen style 1025 is the 29th entry and reads 129, although its setter takes nothing above 4.
    const std::vector<BYTE> bytes = NumberedRecordBytes(5001, kStoredOrder, 100);
    CFOCompProperties record;
    LoadBytes(bytes, [&](CArchive& ar) { record.Serialize(ar); });
    ExpectNumberedFields(record, kStoredOrder, 100);
    // Loading skips the range checks, and storing writes the same bytes back.
    EXPECT_EQ(100 + 29, record.GetPenStyle());
    EXPECT_EQ(bytes, Stored(record));
}

TEST(CFOCompProperties, RoundTripAndCopyCompareEqual)
{
    CFOCompProperties record;
    SetText(record, 1001, L"Caption text");
    SetText(record, 1005, L"Name");
    Set(record, 1043, 40);
    Set(record, 1024, RGB(1, 2, 3));
    Set(record, 1062, 2);
    // Building the pen first shows that a cached GDI object is no part of the comparison: the
    // loaded record has made no pen and must still be equal.
    record.GetPen(nullptr);

    CFOCompProperties loaded;
    LoadBytes(Stored(record), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(record));
    EXPECT_TRUE(record.IsEqual(loaded));

    std::unique_ptr<CFOBaseProperties> copy(record.Copy());
    // This has to hold before the static_cast further down, which does not check the class itself.
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CFOCompProperties)));
    EXPECT_TRUE(copy->IsEqual(record));

    SetText(loaded, 1005, L"name"); // strings compare exactly
    EXPECT_FALSE(loaded.IsEqual(record));
    Set(static_cast<CFOCompProperties&>(*copy), 1062, 3);
    EXPECT_FALSE(copy->IsEqual(record));

    // The same identifier 5001 is not enough for equality: a plain base record has none of the
    // attributes to compare.
    CFOBaseProperties other(5001);
    EXPECT_FALSE(record.IsEqual(other));
}

TEST(CFOCompProperties, ShortRecordThrowsTheArchiveException)
{
    CFOCompProperties record;
    std::vector<BYTE> bytes = Stored(record);
    // Two bytes fewer end the data before the last field is complete, so everything up to there
    // loads and only the final read runs out.
    bytes.resize(bytes.size() - 2);
    CFOCompProperties loaded;
    bool thrown = false;
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        thrown = e->m_cause == CArchiveException::endOfFile;
        // MFC exceptions are caught by pointer and released by whoever catches them. The cause is
        // read first because the object is gone after this call.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(CFOCompProperties, FontIsCachedUntilAFontSettingChanges)
{
    CFOCompProperties record;
    CFont* font = record.GetFont(nullptr);
    ASSERT_NE(nullptr, font);
    // The same pointer on the second call shows that no new font was made for unchanged settings.
    EXPECT_EQ(font, record.GetFont(nullptr));
    LOGFONTW lf = {};
    font->GetLogFont(&lf);
    EXPECT_FALSE(lf.lfItalic);

    record.SetItalic(TRUE);
    record.GetFont(nullptr)->GetLogFont(&lf);
    EXPECT_TRUE(lf.lfItalic);
    // A pen colour is no font setting: the pen changes, the font stays.
    CFont* italic = record.GetFont(nullptr);
    LOGPEN lp = {};
    record.GetPen(nullptr)->GetLogPen(&lp);
    EXPECT_EQ(RGB(0, 0, 0), lp.lopnColor);
    record.SetPenColor(RGB(1, 2, 3));
    // Comparing the pointers, not just the font data, catches a pen setter that needlessly drops
    // the font as well.
    EXPECT_EQ(italic, record.GetFont(nullptr));
    record.GetPen(nullptr)->GetLogPen(&lp);
    EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
}
