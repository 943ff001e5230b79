// The records new shapes take over, without a view: the shape defaults at
// first, copies of what is added, values set and read in the first record
// that has the property, and a shape taking every record over.
#include "engine/base/FOCompList.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FODefaultRecords.h"

#include <gtest/gtest.h>

TEST(CFODefaultRecords, TheShapeDefaultsAtFirstAndCopiesOfWhatIsAdded)
{
    CFODefaultRecords records;
    ASSERT_EQ(1, records.GetCount());
    // The identifier is read from a fresh default record instead of being written down, so the
    // test holds whatever its value is.
    const int nId = CFOCompProperties().GetId();
    ASSERT_NE(nullptr, records.Find(nId));
    EXPECT_EQ(nullptr, records.Find(nId + 1));

    records.Clear();
    EXPECT_EQ(0, records.GetCount());
    EXPECT_EQ(nullptr, records.Find(nId));
    // With no record in the list there is nothing to read from, and GetValue reports that by
    // returning FALSE.
    FO_VALUE value;
    EXPECT_FALSE(records.GetValue(P_ID_FILL_COLOR, value));

    CFOCompProperties added;
    added.SetFillColor(RGB(1, 2, 3));
    records.AddCopy(added);
    added.SetFillColor(RGB(9, 9, 9)); // the list keeps its own copy
    ASSERT_TRUE(records.GetValue(P_ID_FILL_COLOR, value));
    EXPECT_EQ(RGB(1, 2, 3), value.m_crValue);
}

TEST(CFODefaultRecords, ValuesAndShapesTakeThemOver)
{
    // The list starts with the shape defaults, and the three properties below are found in that
    // record: one colour, one number and one text.
    CFODefaultRecords records;
    struct Row
    {
        int nPropId;
        FO_VALUE value;
    } rows[] = {{P_ID_FILL_COLOR, {}}, {P_ID_PEN_WIDTH, {}}, {P_ID_CAPTION, {}}};
    FOSetColorValue(rows[0].value, RGB(200, 10, 20));
    FOSetIntValue(rows[1].value, 7);
    FOSetStringValue(rows[2].value, L"Default");
    for (const Row& row : rows)
    {
        ASSERT_TRUE(records.SetValue(row.nPropId, row.value)) << row.nPropId;
        FO_VALUE read;
        ASSERT_TRUE(records.GetValue(row.nPropId, read)) << row.nPropId;
        EXPECT_TRUE(row.value == read) << row.nPropId;
    }
    // SetValue changes a property that some record already has. It does not add an unknown one.
    EXPECT_FALSE(records.SetValue(-12345, rows[1].value)) << "no record has the property";

    CFORectShape* pShape = new CFORectShape;
    // The test holds a reference of its own until the Release at the end, so the shape is there
    // for all the checks.
    pShape->AddRef();
    pShape->Create(CRect(0, 0, 20, 20), CString());
    // The values set in the loop are still in the list, and the shape's own record must show them
    // afterwards.
    records.ApplyTo(*pShape);
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(RGB(200, 10, 20), pRecord->GetFillColor());
    EXPECT_EQ(7, pRecord->GetPenWidth());
    pShape->Release();
}

TEST(CFODefaultRecords, AddRefusesNoRecordAndAnIdentifierListedAndListsTakeThemOver)
{
    CFODefaultRecords records;
    EXPECT_FALSE(records.Add(nullptr));
    CFOCompProperties second;
    second.SetFillColor(RGB(4, 5, 6));
    EXPECT_FALSE(records.Add(&second)) << "the shape defaults hold that identifier";
    // Both refusals left the list as it was, with the shape defaults alone.
    EXPECT_EQ(1, records.GetCount());
    // Once the defaults are gone their identifier is free, so the same record that was refused
    // above is now taken, but only once.
    records.Clear();
    ASSERT_TRUE(records.Add(&second));
    EXPECT_FALSE(records.Add(&second));
    EXPECT_EQ(1, records.GetCount());

    CFOCompList list;
    CFORectShape* shapes[2];
    // The loop variable is a reference to the pointer, so the array itself is filled. Each shape
    // is held by the array's reference as well as by the list.
    for (CFORectShape*& pShape : shapes)
    {
        pShape = new CFORectShape;
        pShape->AddRef();
        pShape->Create(CRect(0, 0, 20, 20), CString());
        list.AddTail(pShape);
    }
    records.ApplyToList(list);
    for (CFORectShape* pShape : shapes)
    {
        ASSERT_NE(nullptr, pShape->ReadDefaultProperty());
        EXPECT_EQ(RGB(4, 5, 6), pShape->ReadDefaultProperty()->GetFillColor());
        pShape->Release();
    }
}
