/*
 * Checks a value type that holds one member for each kind of data, plus a tag that says which of
 * them counts. Equality looks at the left operand's tag and compares only the matching member, so
 * two values may differ elsewhere and still be equal. Copying, by contrast, carries over every
 * member whatever the tag. Dates and unknown tags have rules of their own, under which a value may
 * be unequal even to itself.
 */
#include "engine/base/FOValue.h"

#include <gtest/gtest.h>

TEST(FO_VALUE, DefaultsAreTrueEmptyZeroAndTagBoolean)
{
    const FO_VALUE v;
    EXPECT_EQ(FO_VALUE_BOOL, v.m_nValueType);
    EXPECT_TRUE(v.m_bValue);
    EXPECT_TRUE(v.m_strValue.IsEmpty());
    EXPECT_EQ(0, v.m_nValue);
    EXPECT_EQ(0u, v.m_crValue);
    EXPECT_EQ(COleDateTime::valid, v.m_dtValue.GetStatus());
    // A DATE counts days from 30 December 1899, which puts 40000 in the middle of 2009.
    EXPECT_GT(static_cast<DATE>(v.m_dtValue), 40000.0); // the current time, not day 0
}

TEST(FO_VALUE, TwoDefaultValuesAreEqualWhateverTheirTimes)
{
    FO_VALUE a;
    FO_VALUE b;
    // The tag is still boolean, so this date is not looked at.
    b.m_dtValue = COleDateTime(1999, 1, 1, 0, 0, 0);
    EXPECT_TRUE(a == b);
}

// Equality is not symmetric when the tags differ: swapping the operands changes which member is
// compared.
TEST(FO_VALUE, ComparisonFollowsTheLeftHandTagOnly)
{
    FO_VALUE intFive;
    intFive.m_nValueType = FO_VALUE_INT;
    intFive.m_nValue = 5;
    FO_VALUE stringTagged;
    stringTagged.m_nValueType = FO_VALUE_STRING;
    stringTagged.m_nValue = 5;
    stringTagged.m_strValue = L"five";
    EXPECT_TRUE(intFive == stringTagged);   // compares the integers
    EXPECT_FALSE(stringTagged == intFive);  // compares the strings
}

TEST(FO_VALUE, EachTagComparesItsOwnMember)
{
    struct Case
    {
        int tag;
        void (*change)(FO_VALUE&);
    };
    // Each change must move its member away from the value set up in the loop, or the inequality
    // checks would fail.
    const Case cases[] = {
        { FO_VALUE_BOOL, [](FO_VALUE& v) { v.m_bValue = FALSE; } },
        { FO_VALUE_STRING, [](FO_VALUE& v) { v.m_strValue = L"A"; } },
        { FO_VALUE_INT, [](FO_VALUE& v) { v.m_nValue = 1; } },
        { FO_VALUE_FLOAT, [](FO_VALUE& v) { v.m_fValue = 0.5f; } },
        { FO_VALUE_DOUBLE, [](FO_VALUE& v) { v.m_dValue = 0.25; } },
        { FO_VALUE_DWORD, [](FO_VALUE& v) { v.m_dwValue = 7; } },
        { FO_VALUE_DATETIME, [](FO_VALUE& v) { v.m_dtValue = COleDateTime(2001, 2, 3, 4, 5, 6); } },
        { FO_VALUE_COLOR, [](FO_VALUE& v) { v.m_crValue = RGB(1, 2, 3); } },
    };
    for (const Case& c : cases)
    {
        FO_VALUE a;
        a.m_strValue = L"a";
        // A fixed date keeps the comparison independent of the clock.
        a.m_dtValue = COleDateTime(2000, 1, 1, 0, 0, 0);
        a.m_nValueType = c.tag;
        FO_VALUE b(a);
        EXPECT_TRUE(a == b) << c.tag;
        c.change(b);
        EXPECT_FALSE(a == b) << c.tag;
        EXPECT_TRUE(a != b) << c.tag;
        // A change of any other member goes unnoticed.
        FO_VALUE d(a);
        // Applies the other seven changes to one copy, which must still equal the original.
        for (const Case& other : cases)
            if (other.tag != c.tag)
                other.change(d);
        EXPECT_TRUE(a == d) << c.tag;
    }
}

TEST(FO_VALUE, StringsCompareExactly)
{
    FO_VALUE a;
    a.m_nValueType = FO_VALUE_STRING;
    a.m_strValue = L"Text";
    FO_VALUE b(a);
    b.m_strValue = L"text";
    EXPECT_FALSE(a == b);
}

TEST(FO_VALUE, DatesEqualWhenBothValidAndSameOrBothNull)
{
    FO_VALUE a;
    a.m_nValueType = FO_VALUE_DATETIME;
    a.m_dtValue = COleDateTime(2010, 5, 6, 7, 8, 9);
    FO_VALUE b(a);
    EXPECT_TRUE(a == b);

    // Only the status changes; the stored date stays, so the result rests on the status alone.
    a.m_dtValue.SetStatus(COleDateTime::null);
    EXPECT_FALSE(a == b); // states differ
    b.m_dtValue.SetStatus(COleDateTime::null);
    EXPECT_TRUE(a == b);

    a.m_dtValue.SetStatus(COleDateTime::invalid);
    b.m_dtValue.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(a == b); // two invalid dates are never equal
}

TEST(FO_VALUE, UnknownTagIsUnequalEvenToItsCopy)
{
    FO_VALUE a;
    a.m_nValueType = 8;
    const FO_VALUE copy(a);
    EXPECT_FALSE(a == copy);
    a.m_nValueType = -1;
    // Even the same object is unequal to itself, so there is no shortcut for identical addresses.
    EXPECT_FALSE(a == a);
}

TEST(FO_VALUE, AssignmentCopiesEveryMember)
{
    FO_VALUE a;
    a.m_bValue = FALSE;
    a.m_strValue = L"s";
    a.m_nValue = 3;
    a.m_fValue = 1.5f;
    a.m_dValue = 2.5;
    a.m_dwValue = 9;
    a.m_crValue = 0x123456;
    // The tag is set to colour, yet all the other members must arrive too.
    a.m_nValueType = FO_VALUE_COLOR;
    FO_VALUE b;
    b = a;
    EXPECT_EQ(FO_VALUE_COLOR, b.m_nValueType);
    EXPECT_FALSE(b.m_bValue);
    EXPECT_EQ(CString(L"s"), b.m_strValue);
    EXPECT_EQ(3, b.m_nValue);
    EXPECT_EQ(1.5f, b.m_fValue);
    EXPECT_EQ(2.5, b.m_dValue);
    EXPECT_EQ(9u, b.m_dwValue);
    EXPECT_EQ(0x123456u, b.m_crValue);
}
