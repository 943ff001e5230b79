// The property dialogs' table of fields without a dialog: loading fills a
// field and its initial copy of each kind, only the rows changed (or
// written always) come back as changes, in row order and tagged by kind,
// and a shape's record read into the fields and written back from the
// changes holds what the fields held.
#include "engine/base/FOValue.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/view/FOPropertyFields.h"

#include <gtest/gtest.h>

namespace {
// One field of each kind with its initial copy, as a dialog holds them.
struct Fields
{
    // Starting values differ from what Bind loads (-1 against 3 and TRUE, 1 against RGB(10, 20,
    // 30)), so a field that Load skipped would fail its check. BOOL is an int, which lets it hold
    // -1.
    int nType = -1, nInitType = -1;
    BOOL bLocked = -1, bInitLocked = -1;
    COLORREF crFill = 1, crInitFill = 1;
    CString strCaption = L"?", strInitCaption = L"?";
};

// The table keeps hold of the fields themselves: tests edit f afterwards and Collect sees the
// edit. So f must outlive the table, which declaring it first ensures, and the order of these
// calls is the row order.
void Bind(CFOPropertyFields& table, Fields& f)
{
    table.Int(P_ID_FILL_TYPE, f.nType, &f.nInitType, 3);
    table.Bool(P_ID_LOCKED, f.bLocked, &f.bInitLocked, TRUE);
    table.Color(P_ID_FILL_COLOR, f.crFill, &f.crInitFill, RGB(10, 20, 30));
    table.String(P_ID_CAPTION, f.strCaption, &f.strInitCaption, L"Title");
}
} // namespace

TEST(CFOPropertyFields, LoadingFillsEachFieldAndItsInitialCopy)
{
    Fields f;
    CFOPropertyFields table;
    Bind(table, f);
    table.Load();
    EXPECT_EQ(3, f.nType);
    EXPECT_EQ(3, f.nInitType);
    EXPECT_EQ(TRUE, f.bLocked);
    EXPECT_EQ(TRUE, f.bInitLocked);
    EXPECT_EQ(RGB(10, 20, 30), f.crFill);
    EXPECT_EQ(RGB(10, 20, 30), f.crInitFill);
    EXPECT_EQ(CString(L"Title"), f.strCaption);
    EXPECT_EQ(CString(L"Title"), f.strInitCaption);
    // Nothing edited, nothing to write.
    EXPECT_TRUE(table.Collect().empty());
}

TEST(CFOPropertyFields, OnlyChangedRowsComeBackTaggedByKind)
{
    struct Row
    {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so the edit gets its
        // fields as an argument.
        void (*edit)(Fields&);
        int nPropId;
        int nType;
    } rows[] = {
        {"an int", [](Fields& f) { f.nType = 7; }, P_ID_FILL_TYPE, FO_VALUE_INT},
        {"a flag", [](Fields& f) { f.bLocked = FALSE; }, P_ID_LOCKED, FO_VALUE_BOOL},
        {"a colour", [](Fields& f) { f.crFill = RGB(1, 2, 3); }, P_ID_FILL_COLOR, FO_VALUE_COLOR},
        {"a text", [](Fields& f) { f.strCaption = L"Other"; }, P_ID_CAPTION, FO_VALUE_STRING},
    };
    for (const Row& row : rows)
    {
        Fields f;
        CFOPropertyFields table;
        Bind(table, f);
        table.Load();
        row.edit(f);
        const CFOPropertyFields::Changes changes = table.Collect();
        // Stops the test before changes[0] is read from an empty list, and shows that the three
        // untouched rows stayed out.
        ASSERT_EQ(1u, changes.size()) << row.what;
        EXPECT_EQ(row.nPropId, changes[0].first) << row.what;
        EXPECT_EQ(row.nType, changes[0].second.m_nValueType) << row.what;
    }

    // A field changed and changed back is no change.
    Fields f;
    CFOPropertyFields table;
    Bind(table, f);
    table.Load();
    // 3 is the loaded value. Collect compares the field with its initial copy at the time of the
    // call, so the passing 9 leaves no trace.
    f.nType = 9;
    f.nType = 3;
    EXPECT_TRUE(table.Collect().empty());
}

TEST(CFOPropertyFields, RowsWrittenAlwaysOrNeverKeepTheirOrder)
{
    // A font the dialog hands back whole.
    struct
    {
        CString m_strFaceName;
        int m_nPointSize = 0;
    } font;
    int nWidth = 0, nInitWidth = 0;
    COLORREF crText = 0, crInitText = 0;
    CFOPropertyFields table;
    // There is no initial copy to compare with here, so the row relies on FO_WRITE_ALWAYS: the
    // face is not edited, yet comes back as Arial.
    table.String(P_ID_FONT_FACE, font.m_strFaceName, nullptr, L"Arial", FO_WRITE_ALWAYS);
    // Still filled by Load, to 2, but left out by Collect although 5 differs from the initial 2.
    table.Int(P_ID_PEN_WIDTH, nWidth, &nInitWidth, 2, FO_WRITE_NEVER);
    // A row written on change sits between two written always, so the result must merge both kinds
    // in row order: face, colour, size.
    table.Color(P_ID_TEXT_COLOR, crText, &crInitText, RGB(0, 0, 255));
    table.Int(P_ID_FONT_SIZE, font.m_nPointSize, nullptr, 12, FO_WRITE_ALWAYS);
    table.Load();
    EXPECT_EQ(CString(L"Arial"), font.m_strFaceName);
    EXPECT_EQ(2, nWidth);
    nWidth = 5;                  // loaded only: the caller writes it
    crText = RGB(255, 0, 0);     // changed
    font.m_nPointSize = 14;
    const CFOPropertyFields::Changes changes = table.Collect();
    ASSERT_EQ(3u, changes.size());
    EXPECT_EQ(P_ID_FONT_FACE, changes[0].first);
    EXPECT_EQ(CString(L"Arial"), changes[0].second.m_strValue);
    EXPECT_EQ(P_ID_TEXT_COLOR, changes[1].first);
    EXPECT_EQ(RGB(255, 0, 0), changes[1].second.m_crValue);
    EXPECT_EQ(P_ID_FONT_SIZE, changes[2].first);
    EXPECT_EQ(14, changes[2].second.m_nValue);
}

TEST(CFOPropertyFields, AShapeRecordRoundTripsThroughTheFields)
{
    CFOCompProperties source;
    source.SetFillType(2);
    source.SetNoCopy(TRUE);
    source.SetTextColor(RGB(40, 50, 60));
    source.SetCaption(L"Before");

    int nFill = 0, nInitFill = 0;
    BOOL bNoCopy = FALSE, bInitNoCopy = FALSE;
    COLORREF crText = 0, crInitText = 0;
    CString strCaption, strInitCaption;
    CFOPropertyFields table;
    // The getters run as each row is added, so source has to be filled before this point.
    table.Int(P_ID_FILL_TYPE, nFill, &nInitFill, source.GetFillType());
    table.Bool(P_ID_NO_COPY, bNoCopy, &bInitNoCopy, source.IsNoCopy());
    table.Color(P_ID_TEXT_COLOR, crText, &crInitText, source.GetTextColor());
    table.String(P_ID_CAPTION, strCaption, &strInitCaption, source.GetCaption());
    table.Load();
    ASSERT_EQ(2, nFill);
    ASSERT_EQ(TRUE, bNoCopy);
    ASSERT_EQ(RGB(40, 50, 60), crText);
    ASSERT_EQ(CString(L"Before"), strCaption);

    nFill = 5;
    bNoCopy = FALSE;
    crText = RGB(70, 80, 90);
    strCaption = L"After";
    const CFOPropertyFields::Changes changes = table.Collect();
    ASSERT_EQ(4u, changes.size());
    // A fresh record receives nothing but the collected changes, so it matches on all four
    // properties because each row was edited above; an unedited one would keep the target's own
    // default.
    CFOCompProperties target;
    for (const auto& change : changes)
        EXPECT_TRUE(target.SetPropValue(change.first, change.second)) << change.first;

    struct Row
    {
        int nPropId;
        FO_VALUE expected;
    } rows[] = {
        {P_ID_FILL_TYPE, {}}, {P_ID_NO_COPY, {}}, {P_ID_TEXT_COLOR, {}}, {P_ID_CAPTION, {}},
    };
    // Filled by index after the table is built, so these four lines must follow the order of the
    // rows.
    FOSetIntValue(rows[0].expected, 5);
    FOSetBoolValue(rows[1].expected, FALSE);
    FOSetColorValue(rows[2].expected, RGB(70, 80, 90));
    FOSetStringValue(rows[3].expected, L"After");
    for (const Row& row : rows)
    {
        FO_VALUE read;
        // The read has to succeed before the comparison, or an unfilled value would be compared.
        ASSERT_TRUE(target.GetPropValue(read, row.nPropId)) << row.nPropId;
        EXPECT_TRUE(row.expected == read) << row.nPropId;
    }
}
