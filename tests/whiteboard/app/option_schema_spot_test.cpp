// The spotlight and curtain defaults come from an option file of schema 5
// on, never from an older one: one row per schema at the edge.
#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/app/SpotDefaults.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SkelvinOptionSchema, SpotDefaultsComeFromSchemaFiveOn)
{
    const CSpotDefaults savedSpot = g_spotlightDefaults, savedCurtain = g_curtainDefaults;
    const CSpotDefaults before = {1, 0, RGB(9, 9, 9)};
    struct Row
    {
        int nSchema;
        bool bApplied;
    } rows[] = {{4, false}, {5, true}, {15, true}};
    for (const Row& row : rows)
    {
        ScratchFolder folder;
        CSkelvinOption written;
        written.m_nSpotTransparency = 33;
        written.m_nSpotShape = 2;
        written.m_clrSpot = RGB(1, 2, 3);
        ASSERT_TRUE(written.Save(folder.Path(L"")));
        // The same file, its schema field set to the row's: a reader of that
        // schema reads the groups it knows and leaves the rest.
        const CString path = CSkelvinOption::FilePath(folder.Path(L""));
        std::vector<BYTE> bytes = ReadWholeFile(path);
        ASSERT_GE(bytes.size(), 4u);
        std::memcpy(bytes.data(), &row.nSchema, 4);
        WriteWholeFile(path, bytes);

        g_spotlightDefaults = before;
        CSkelvinOption read;
        read.Load(folder.Path(L""));
        EXPECT_EQ(row.bApplied ? 33 : 1, g_spotlightDefaults.nTransparency) << row.nSchema;
        EXPECT_EQ(row.bApplied ? 2 : 0, g_spotlightDefaults.nShape) << row.nSchema;
        EXPECT_EQ(row.bApplied ? RGB(1, 2, 3) : RGB(9, 9, 9), g_spotlightDefaults.clrColor) << row.nSchema;
    }
    g_spotlightDefaults = savedSpot;
    g_curtainDefaults = savedCurtain;
}
