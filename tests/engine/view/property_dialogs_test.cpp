// The property dialogs' rules that need no window: which commands are
// theirs and when each is enabled, and what the line and shadow dialogs
// write beyond their changed fields (the width and line type together,
// the shadow switched by its fill type).
#include "engine/shapes/FOCompProperties.h"
#include "engine/view/FOPropertyDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {
enum
{
    kText = 41098,
    kLine = 41111,
    kShapes = 41030,
    kGrid = 41058,
    kPageSetup = 57605,
    kPageSettings = 41032,
    kHeaderFooter = 41113,
    kCustom = 41031,
};

// "id=value" of each change, in order.
std::string Describe(const CFOPropertyFields::Changes& changes)
{
    std::string s;
    for (const auto& change : changes)
    {
        s += std::to_string(change.first) + "=";
        // Anything but a flag prints m_nValue, which suits the flag and integer changes these
        // tables expect; a text or colour change would need its own branch to be told apart.
        s += change.second.m_nValueType == FO_VALUE_BOOL ? (change.second.m_bValue ? "true" : "false")
                                                         : std::to_string(change.second.m_nValue);
        s += " ";
    }
    return s;
}

// Matches Describe's format down to the trailing space, so expected texts join with a plain + and
// an empty text means no change.
std::string Id(int nPropId, const char* value)
{
    return std::to_string(nPropId) + "=" + value + " ";
}
} // namespace

TEST(CFOPropertyDialogs, CommandsAndWhenEachIsEnabled)
{
    // kShapes needs a model and design mode together: with either FALSE it is disabled even when
    // something is selected. In their rows kGrid follows the model, not the selection, while kText
    // and kLine follow the selection, and kLine is enabled without a model.
    struct Row
    {
        UINT nId;
        BOOL bModel, bDesign, bSelected;
        BOOL bEnabled;
    } rows[] = {
        {kShapes, TRUE, TRUE, FALSE, TRUE},       {kShapes, TRUE, FALSE, TRUE, FALSE},
        {kShapes, FALSE, TRUE, TRUE, FALSE},      {kGrid, TRUE, FALSE, FALSE, TRUE},
        {kGrid, FALSE, FALSE, TRUE, FALSE},       {kPageSetup, TRUE, FALSE, FALSE, TRUE},
        {kPageSettings, TRUE, FALSE, FALSE, TRUE}, {kHeaderFooter, FALSE, TRUE, TRUE, FALSE},
        {kText, TRUE, TRUE, FALSE, FALSE},        {kText, TRUE, FALSE, TRUE, TRUE},
        {kLine, FALSE, FALSE, TRUE, TRUE},        {kCustom, TRUE, TRUE, FALSE, FALSE},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(CFOPropertyDialogs::IsCommand(r.nId)) << r.nId;
        EXPECT_EQ(r.bEnabled, CFOPropertyDialogs::IsEnabled(r.nId, r.bModel, r.bDesign, r.bSelected))
            << r.nId << " model " << r.bModel << " design " << r.bDesign << " selected " << r.bSelected;
    }
    // 41099 and 41057 sit right beside kText and kGrid, so a range test reaching past the exact
    // ids would fail here.
    for (UINT nId : {41099u, 41057u, 57634u, 0u})
        EXPECT_FALSE(CFOPropertyDialogs::IsCommand(nId)) << nId;
}

TEST(CFOPropertyDialogs, LineWidthAndTypeDecideTogetherWhatIsWritten)
{
    // Type 0 is the solid line. The no-pen flag is written when the new type is 0 and the width
    // changed, as in 2->0 or 0->3; a dashed line made wider writes the width alone. The text
    // comparison fixes the order too: 4, 2, 2, 0 gives width before style, while 0, 2, 0, 2 gives
    // style, flag, width.
    struct Row
    {
        int nWidth, nInitWidth, nType, nInitType;
        std::string changes;
    } rows[] = {
        {2, 2, 1, 1, ""},                                            // nothing changed
        {3, 2, 1, 1, Id(P_ID_PEN_WIDTH, "3")},                       // a dashed line wider
        {2, 2, 2, 1, Id(P_ID_PEN_STYLE, "2")},                       // another dash
        {4, 2, 2, 0, Id(P_ID_PEN_WIDTH, "4") + Id(P_ID_PEN_STYLE, "2")},
        {2, 2, 0, 1, Id(P_ID_PEN_STYLE, "0")},                       // back to solid
        {0, 2, 0, 0, Id(P_ID_NO_PEN, "true") + Id(P_ID_PEN_WIDTH, "0")},  // solid width 0: no line
        {3, 0, 0, 0, Id(P_ID_NO_PEN, "false") + Id(P_ID_PEN_WIDTH, "3")}, // a line again
        {0, 2, 0, 2, Id(P_ID_PEN_STYLE, "0") + Id(P_ID_NO_PEN, "true") + Id(P_ID_PEN_WIDTH, "0")},
    };
    for (const Row& r : rows)
    {
        CFOPropertyFields::Changes changes;
        CFOPropertyDialogs::AddLineChanges(r.nWidth, r.nInitWidth, r.nType, r.nInitType, changes);
        EXPECT_EQ(r.changes, Describe(changes))
            << "width " << r.nInitWidth << "->" << r.nWidth << " type " << r.nInitType << "->" << r.nType;
    }
}

TEST(CFOPropertyDialogs, TheShadowShowsForEveryFillTypeButNone)
{
    // A change between two filled types, 3 to 2, still writes true: the flag is written on a
    // change of type, not just when crossing 0, and an unchanged type writes nothing.
    struct Row
    {
        int nType, nInitType;
        std::string changes;
    } rows[] = {
        {0, 0, ""}, {3, 3, ""}, {3, 0, Id(P_ID_SHADOW, "true")}, {0, 3, Id(P_ID_SHADOW, "false")},
        {2, 3, Id(P_ID_SHADOW, "true")},
    };
    for (const Row& r : rows)
    {
        CFOPropertyFields::Changes changes;
        CFOPropertyDialogs::AddShadowChanges(r.nType, r.nInitType, changes);
        EXPECT_EQ(r.changes, Describe(changes)) << r.nInitType << "->" << r.nType;
    }
}
