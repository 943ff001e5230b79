// The application-services base: its settings, the process-wide log object
// and the start and exit hooks.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

using logtest::TestVantor;

namespace {

// The bare base as a program builds it, before its settings are read.
class BareVantor : public CFAppVantor
{
public:
    LPCWSTR GetAppName() override { return L"Bare"; }
    BOOL bGetAllConfigs() override { return result; }
    BOOL result = TRUE;
};

} // namespace

TEST(AppVantor, StartsWithErrorsOnlyAndLoggingOff)
{
    BareVantor v;
    EXPECT_TRUE(v.m_strBaseFolder.IsEmpty());
    EXPECT_EQ(1, v.m_nRunMode);
    EXPECT_EQ(0xF0000u, v.m_dwLogMask);
    EXPECT_EQ(1, v.m_nPopupMsgbox);
    EXPECT_EQ(0, v.m_nLogEnabled);
}

TEST(AppVantor, LastConstructedIsTheLogObjectUntilItIsDestroyed)
{
    EXPECT_EQ(nullptr, g_pAppVantor);
    auto* first = new BareVantor;
    EXPECT_EQ(first, g_pAppVantor);
    auto* second = new BareVantor;
    EXPECT_EQ(second, g_pAppVantor);
    // Destroying an older object leaves the newer one in place...
    delete first;
    EXPECT_EQ(second, g_pAppVantor);
    // ...and destroying the log object leaves none rather than a dangling one.
    delete second;
    EXPECT_EQ(nullptr, g_pAppVantor);
}

TEST(AppVantor, InitializeAnswersWhetherTheSettingsWereRead)
{
    const struct { BOOL settings; BOOL expected; } cases[] = {
        {TRUE, TRUE}, {FALSE, FALSE}, {7, TRUE},
    };
    for (const auto& c : cases) {
        BareVantor v;
        v.result = c.settings;
        EXPECT_EQ(c.expected, v.bInitialize()) << "settings answer " << c.settings;
        EXPECT_EQ(TRUE, v.bUninitialize());
    }
}
