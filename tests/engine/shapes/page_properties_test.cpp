/*
 * Exercises the page record through its accessors, its numbered properties, its archive form,
 * copying and comparison. Stored and Fill supply the serialized bytes and a record whose five
 * settings all differ from the defaults, so a setting lost on the way shows up. The selection gets
 * special attention, because it counts in comparisons and copies but is left out of the archive. A
 * truncated record must end in an archive exception.
 */
#include "engine/shapes/FOPageProperties.h"

#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The record is taken by non-const reference because one Serialize both stores and loads.
std::vector<BYTE> Stored(CFOPageProperties& record)
{
    return StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
}

void Fill(CFOPageProperties& record)
{
    record.SetPageId(1003);
    record.SetSelected(TRUE);
    record.SetPageRect(CRect(10, 20, 110, 120));
    record.SetCaption(L"Page 3");
    record.SetPageColor(RGB(200, 220, 240));
}
}

TEST(CFOPageProperties, Defaults)
{
    CFOPageProperties record;
    EXPECT_EQ(5030, record.GetId());
    EXPECT_EQ(0, record.GetPageId());
    EXPECT_FALSE(record.IsSelected());
    EXPECT_TRUE(record.GetPageRect().IsRectNull());
    EXPECT_TRUE(record.GetCaption().IsEmpty());
    EXPECT_EQ(RGB(255, 255, 255), record.GetPageColor());
}

TEST(CFOPageProperties, PropertiesByIdentifier)
{
    CFOPageProperties record;
    // One value with four differently typed members filled serves all the identifiers; each
    // property picks the member of its own type.
    FO_VALUE v;
    v.m_nValue = 1000;
    v.m_bValue = TRUE;
    v.m_strValue = L"Screen";
    v.m_crValue = RGB(1, 2, 3);
    for (int id : { 3001, 3002, 3004, 3005 })
        EXPECT_TRUE(record.SetPropValue(id, v)) << id;
    EXPECT_EQ(1000, record.GetPageId());
    EXPECT_TRUE(record.IsSelected());
    EXPECT_EQ(CString(L"Screen"), record.GetCaption());
    EXPECT_EQ(RGB(1, 2, 3), record.GetPageColor());

    const struct { int id; int type; } types[] = { { 3001, FO_VALUE_INT }, { 3002, FO_VALUE_BOOL },
                                                   { 3004, FO_VALUE_STRING }, { 3005, FO_VALUE_COLOR } };
    for (const auto& t : types)
    {
        FO_VALUE out;
        EXPECT_TRUE(record.GetPropValue(out, t.id));
        EXPECT_EQ(t.type, out.m_nValueType) << t.id;
    }

    // The thumbnail rectangle is reached only through its accessors.
    record.SetPageRect(CRect(1, 2, 3, 4));
    // A double is a type that none of these properties uses, so any write by the call for 3003
    // would show. The identifier is accepted with TRUE, yet neither reading nor setting has an
    // effect.
    FO_VALUE untouched;
    untouched.m_nValueType = FO_VALUE_DOUBLE;
    untouched.m_dValue = 2.5;
    EXPECT_TRUE(record.GetPropValue(untouched, 3003));
    EXPECT_EQ(FO_VALUE_DOUBLE, untouched.m_nValueType);
    EXPECT_EQ(2.5, untouched.m_dValue);
    EXPECT_TRUE(record.SetPropValue(3003, v));
    EXPECT_EQ(CRect(1, 2, 3, 4), record.GetPageRect());

    // Identifiers on either side of 3001 to 3005 are refused, unlike 3003, which is known but
    // idle.
    EXPECT_FALSE(record.SetPropValue(3006, v));
    EXPECT_FALSE(record.GetPropValue(untouched, 3000));
    EXPECT_FALSE(record.GetPropValue(untouched, 1001));
}

TEST(CFOPageProperties, StoredRecordLeavesTheSelectionOut)
{
    CFOPageProperties record;
    Fill(record);
    const std::vector<BYTE> bytes = Stored(record);
    // Six 32-bit values come first: the record's id, the page id and the four rectangle sides, 24
    // bytes. The assertion stops the test before those reads could leave the buffer. The caption
    // has a variable length, so the colour is found from the end.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(5030, Int32At(bytes, 0));
    EXPECT_EQ(1003, Int32At(bytes, 4));
    EXPECT_EQ(10, Int32At(bytes, 8));
    EXPECT_EQ(20, Int32At(bytes, 12));
    EXPECT_EQ(110, Int32At(bytes, 16));
    EXPECT_EQ(120, Int32At(bytes, 20));
    EXPECT_EQ(static_cast<int>(RGB(200, 220, 240)), Int32At(bytes, bytes.size() - 4));

    CFOPageProperties loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(1003, loaded.GetPageId());
    EXPECT_EQ(CRect(10, 20, 110, 120), loaded.GetPageRect());
    EXPECT_EQ(CString(L"Page 3"), loaded.GetCaption());
    EXPECT_FALSE(loaded.IsSelected()); // not stored
    // Only the selection differs at this point; setting it makes the two records equal.
    EXPECT_FALSE(loaded.IsEqual(record));
    loaded.SetSelected(TRUE);
    EXPECT_TRUE(loaded.IsEqual(record));
}

TEST(CFOPageProperties, CopyKeepsEverything)
{
    CFOPageProperties record;
    Fill(record);
    std::unique_ptr<CFOBaseProperties> copy(record.Copy());
    // Has to be an assertion that ends the test, since the static_cast below relies on the type.
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CFOPageProperties)));
    EXPECT_TRUE(copy->IsEqual(record));
    EXPECT_TRUE(static_cast<CFOPageProperties&>(*copy).IsSelected());
    record.SetPageRect(CRect(10, 20, 110, 121));
    EXPECT_FALSE(copy->IsEqual(record));
}

TEST(CFOPageProperties, ShortRectangleRaisesEndOfFile)
{
    // Holds the id, the page id and just two of the four rectangle sides, 16 bytes where 24 are
    // needed before the caption.
    const std::vector<BYTE> bytes = StoreBytes([](CArchive& ar) { ar << 5030 << 1001 << 1 << 2; });
    CFOPageProperties loaded;
    // Matches no cause code, so a load that throws nothing fails the final comparison.
    int cause = -1;
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        // The cause is read first, because Delete frees the exception object.
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}
