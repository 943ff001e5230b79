// The application services beyond the log: folders and options at start-up,
// the exit step, and the one balloon tip at a time.
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"

#include "ScratchFolder.h"
#include "ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

// Runs the application object's start-up, exit step and balloon tips against fakes and scratch
// folders. Links points the two global links at its own fakes for the length of a test and sets
// them to null afterwards, so what the core sends through them ends in counters and fields that
// the test reads. The fake tools answer with whatever the test has put in them, which steers the
// core's choices. Options are checked through their file, written or read by a separate option
// object.
struct FakeBalloon : IBalloonLink
{
    int shown = 0;
    int closed = 0;
    CString title, text;
    UINT options = 0;
    void Close() override { ++closed; }
    void Show(HICON, const CString& t, const CString& x, POINT, UINT o, HWND, UINT) override
    {
        ++shown;
        title = t;
        text = x;
        options = o;
    }
};

struct FakeTools : IToolsLink
{
    int tool = kNoCurrentTool;
    BOOL lineMostly = FALSE;
    int GetCurrentTool() const override { return tool; }
    BOOL IsLineToolMostlyUsed() const override { return lineMostly; }
    BOOL IsBoardDrawing() const override { return FALSE; }
    void SetCurrentPage(int) override {}
    SIZE GetWorkingMonitorSize() const override { return {800, 600}; }
};

// Installs the fakes for one test.
struct Links
{
    FakeBalloon balloon;
    FakeTools tools;
    Links()
    {
        g_pBalloonLink = &balloon;
        g_pToolsLink = &tools;
    }
    ~Links()
    {
        g_pBalloonLink = nullptr;
        g_pToolsLink = nullptr;
    }
};

} // namespace

TEST(CoreVantorServices, StartUpSetsTheFoldersAndReadsTheOptions)
{
    ScratchRegistry registry;
    ScratchFolder folder;
    const CString program = folder.Path(L"");
    {
        // The options must be on disk before InitializeIn runs. The gallery names a folder that is
        // never made, to bring out the fallback checked below.
        CSkelvinOption written;
        written.m_nPenWidth = 11;
        written.m_strGallery = folder.Path(L"gone");
        ASSERT_TRUE(written.Save(program));
    }
    CCoreVantor core;
    core.m_strBaseFolder = folder.Path(L"logs");
    ASSERT_TRUE(core.InitializeIn(program));
    EXPECT_EQ(program, core.m_strProgramFolder);
    EXPECT_EQ(program, core.m_strDataFolder);
    EXPECT_EQ(program + L"Help\\QuorvinHelp.chm", core.m_strHelpFile);
    EXPECT_EQ(11, core.m_option.m_nPenWidth);
    // A stored gallery that no longer exists falls back to the program's.
    EXPECT_EQ(program + L"\\Gallery", core.m_option.m_strGallery);
    EXPECT_EQ(::GetSystemMetrics(SM_TABLETPC), core.m_nTabletPC);
    EXPECT_EQ(0, IsWow64()); // a 64-bit process
}

TEST(CoreVantorServices, TheExitStepCountsUsageAndSavesTheOptions)
{
    ScratchFolder folder;
    // Made before the core and therefore destroyed after it, so the links still lead to the fakes
    // while the core goes away.
    Links links;
    CCoreVantor core;
    core.m_strDataFolder = folder.Path(L"");
    EXPECT_TRUE(core.ExitStep());
    // A run without mostly line use counts down, one with it counts up. The two steps that follow
    // take the counter from -1 through 0 to 1, which is the value found in the file.
    EXPECT_EQ(-1, core.m_option.m_nUsageCounter);
    links.tools.lineMostly = TRUE;
    EXPECT_TRUE(core.ExitStep());
    EXPECT_TRUE(core.ExitStep());
    CSkelvinOption read;
    read.Load(folder.Path(L""));
    EXPECT_EQ(1, read.m_nUsageCounter);
}

TEST(CoreVantorServices, BalloonsShowOnceARunUnlessForced)
{
    Links links;
    CCoreVantor core;
    // Not while a tool is active.
    links.tools.tool = 3;
    // A tip held back by an active tool does not use up its one showing: the same tip still
    // appears once the tool is gone.
    core.ShowBalloon(BalloonDeskBarHidden, 10, 10, FALSE, nullptr, 15000);
    EXPECT_EQ(0, links.balloon.shown);
    links.tools.tool = kNoCurrentTool;
    core.ShowBalloon(BalloonDeskBarHidden, 10, 10, FALSE, nullptr, 15000);
    core.ShowBalloon(BalloonDeskBarHidden, 10, 10, FALSE, nullptr, 15000);
    EXPECT_EQ(1, links.balloon.shown);
    EXPECT_EQ(0x481u, links.balloon.options);
    EXPECT_EQ(CString(L"Quorvin Pro has hidden"), links.balloon.title);
    // The shortcut keys, forced, every time; each new balloon closes the last.
    core.ShowBalloon(BalloonScreenDrawingKeys, 0, 0, TRUE, nullptr, 0);
    // Three balloons by now, one unforced and two forced, out of five calls. Close also stands at
    // 3, so the two calls that showed nothing closed nothing either.
    core.ShowBalloon(BalloonScreenDrawingKeys, 0, 0, TRUE, nullptr, 0);
    EXPECT_EQ(3, links.balloon.shown);
    EXPECT_EQ(3, links.balloon.closed);
    EXPECT_EQ(CString(L"Shortcut Keys of Screen Drawing"), links.balloon.title);
    // Find gives the position of the match, so 0 means that the text begins with this line. The
    // check after it only asks that the help line is somewhere in the text.
    EXPECT_EQ(0, links.balloon.text.Find(L"Alt + 2\t\tScreen Drawing Toggle\n"));
    EXPECT_NE(-1, links.balloon.text.Find(L"F1\t\tHelp"));
    // A tip switched off is never shown unforced.
    core.m_option.DisableTip(TipScreenDrawingKeys);
    core.ShowBalloon(BalloonScreenDrawingKeys, 0, 0, FALSE, nullptr, 0);
    EXPECT_EQ(3, links.balloon.shown);
}
