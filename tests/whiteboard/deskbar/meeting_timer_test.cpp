// The meeting timer end to end in real windows: the desk bar's timer pane,
// the tools controller and its full-screen display, driven by the pane's
// buttons and by the display's own messages. Ticks are WM_TIMER messages
// sent by the test (the display's own timer is stopped where a test counts
// ticks) and the local time is the test's clock.
#include "DeskBarTestSupport.h"

#include "framework/MessageBox.h"
#include "imaging/Image.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/BeginMeeting.h"
#include "whiteboard/res/TimerRes.h"
#include "whiteboard/tools/ClockWnd.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/DlgMeetingAdvanced.h"
#include "whiteboard/tools/TimerFace.h"
#include "whiteboard/tools/ToolsClock.h"

#include <commctrl.h>

#include <tuple>
#include <vector>

using namespace deskbartest;

namespace {

// The third field is the weekday and the fourth the day of the month, so the clock reads 09:00:00.
// The value is shared by the whole test program, so a test that moves it has to put it back.
SYSTEMTIME s_now = {2026, 12, 3, 16, 9, 0, 0, 0};

// Once installed through SetToolsLocalTime this clock stands still: ticks do not move it, only a
// test that writes s_now does.
void FakeNow(SYSTEMTIME* pTime)
{
    *pTime = s_now;
}

// Takes the date from the test's clock and drops the seconds, so that results compare exactly:
// TodayAt(8, 0) lies one hour before the 09:00 of s_now.
__time64_t TodayAt(int hour, int minute)
{
    SYSTEMTIME t = s_now;
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = 0;
    return TimeValueFromLocal(t);
}

// The real desk bar link, with the music calls counted.
class CountingDeskBar : public IDeskBarLink
{
public:
    // The real link is borrowed, not owned, and has to outlive this object.
    explicit CountingDeskBar(IDeskBarLink* real) : m_real(real) {}
    HWND GetDeskBarWnd() const override { return m_real->GetDeskBarWnd(); }
    // Counted but not passed on, so the music pane never hears of these pauses. The other calls
    // reach the real bar.
    void PausePlayback() override { ++pauses; }
    void ResumePlayback() override { m_real->ResumePlayback(); }
    void SetStartCaption(BOOL bStart) override { m_real->SetStartCaption(bStart); }
    void OnStart() override { m_real->OnStart(); }
    void OnBreak() override { m_real->OnBreak(); }
    int pauses = 0;

private:
    IDeskBarLink* m_real;
};

// Item and Click are public because the table of changes further down calls them through a
// MeetingTimerTest pointer, which a derived test may not do with protected members.
class MeetingTimerTest : public DeskBarTest
{
public:
    HWND Item(int id) { return ::GetDlgItem(Pane().GetSafeHwnd(), id); }
    void Click(int id)
    {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        // The button's handler has already run inside SendMessage. Pumping here lets the messages
        // it posted arrive before the test looks at the result.
        PumpTranslated(30);
    }

protected:
    // The order matters: the clock, the document and the global links are in place before the bar
    // is made, and the timer tab is selected last because the tests click its buttons.
    void SetUp() override
    {
        DeskBarTest::SetUp();
        SetToolsLocalTime(&FakeNow);
        m_doc = new CSkelvinDoc;
        m_doc->OnNewDocument();
        m_view.doc = m_doc;
        m_frame.doc = m_doc;
        g_pMainFrameLink = &m_frame;
        g_pViewLink = &m_view;
        g_pToolsLink = &g_ControlCenter;
        // Cleared so that Clock() gives null until a display registers itself, rather than a
        // pointer left by an earlier test.
        g_pTimerDisplayLink = nullptr;
        g_ControlCenter.CreateToolWindows();
        // The controller is a global object that lives across tests, so each test begins by
        // putting it back to its idle state.
        g_ControlCenter.ResetTool();
        m_bar = MakeBar();
        // When this fails the test body is skipped but TearDown still runs, which is why TearDown
        // does not touch m_bar.
        ASSERT_NE(nullptr, m_bar);
        m_bar->GetTabStrip().SelectTab(PaneTimer);
        PumpTranslated(30);
    }
    // Takes things down in reverse: the count and the tool stop while the windows and links still
    // exist, the links are cleared once the base class is done, and the document goes last because
    // the fake view and frame point to it.
    void TearDown() override
    {
        g_ControlCenter.bStopCountDown();
        g_ControlCenter.vEnd();
        g_ControlCenter.ResetTool();
        // Both hooks may hold lambdas that refer to a test's local variables, so they must not
        // survive the test.
        AfxSetMessageBoxHook(nullptr);
        CDialog::SetModalTestHook(nullptr);
        DeskBarTest::TearDown();
        g_pMainFrameLink = nullptr;
        g_pViewLink = nullptr;
        SetToolsLocalTime(nullptr);
        delete m_doc;
        m_doc = nullptr;
    }

    CBeginMeeting& Pane() { return m_bar->GetTimerPane(); }
    // Gives null when no display is registered or when the registered one is not a CClockWnd.
    CClockWnd* Clock() { return dynamic_cast<CClockWnd*>(static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink)); }
    // Null both without a display object and with one whose window is destroyed, so one comparison
    // covers either way of being closed.
    HWND ClockWnd() { return Clock() ? Clock()->GetSafeHwnd() : nullptr; }
    CString StartCaption() { return Text(Item(IDC_MEETING_START)); }

    // The record into the document, then into the pane as a loaded
    // document would be.
    void Load(int startMode, int countDown, int minutes, int showElapsed)
    {
        // Only five fields are set here. The target time, position, transparency and picture keep
        // what the test gave them, and the background is always switched off, so a test that wants
        // one sets it afterwards and loads the panes again. Start mode 1 runs for a number of
        // minutes, 0 aims at a clock time.
        CBeginMeetingData& data = m_doc->m_meeting;
        data.m_nStartMode = startMode;
        data.m_nCountDown = countDown;
        data.m_nMinutes = minutes;
        data.m_bShowElapsed = showElapsed;
        data.m_bShowBackground = 0;
        m_bar->vLoadPanes(m_doc);
    }
    // Start from the pane, with the display's own timer stopped so that
    // only the test's ticks count.
    void StartCounting()
    {
        // Works for a restart as well as for a first start. The timer is stopped each time, since
        // a start may have set it again.
        Click(IDC_MEETING_START);
        ASSERT_NE(nullptr, ClockWnd());
        ::KillTimer(ClockWnd(), CClockWnd::kTickTimer);
    }
    // Each tick is handled before SendMessage returns and counts as one second. The window is
    // painted once after the batch, so the shown text and colour are those of the last tick.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            ::SendMessageW(ClockWnd(), WM_TIMER, CClockWnd::kTickTimer, 0);
        ::UpdateWindow(ClockWnd());
    }
    // Whether a pixel of the colour is in the drawn text's place.
    bool TextHasPixel(COLORREF colour)
    {
        // Looks at every column but only every second row and stops at the first match. The colour
        // has to match exactly, so blended edge pixels do not count.
        const RECT rc = Clock()->GetTextRect();
        HDC dc = ::GetDC(ClockWnd());
        bool found = false;
        for (int y = rc.top; y < rc.bottom && !found; y += 2)
            for (int x = rc.left; x < rc.right && !found; ++x)
                found = ::GetPixel(dc, x, y) == colour;
        ::ReleaseDC(ClockWnd(), dc);
        return found;
    }

    CDlgControl* m_bar = nullptr;
    CSkelvinDoc* m_doc = nullptr;
    toolstest::FakeView m_view;
    toolstest::FakeFrame m_frame;
};

} // namespace

TEST_F(MeetingTimerTest, CountDownFromTenMinutesTurnsRedAtZeroAndGoesOnOnlyWithElapsedShown)
{
    // The rows differ only after zero: with elapsed time shown the count goes negative, without it
    // the count stays at 0.
    const struct
    {
        int showElapsed;
        const wchar_t* afterEnd;
        int counterAfterEnd;
    } cases[] = {{1, L"-00:01", -1}, {0, L"00:00", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showElapsed);
        Load(1, 1, 10, c.showElapsed);
        StartCounting();
        EXPECT_TRUE(::IsWindowVisible(ClockWnd()));
        EXPECT_EQ(ModeMeetingTimer, g_ControlCenter.GetMode());
        ::UpdateWindow(ClockWnd());
        // The full time stands before the first tick: 10 minutes are 600 seconds, shown as 10:00.
        EXPECT_EQ(CString(L"10:00"), Clock()->GetShownText());

        Tick();
        EXPECT_EQ(CString(L"09:59"), Clock()->GetShownText());
        EXPECT_EQ(RGB(0, 0, 255), Clock()->GetShownColour());
        EXPECT_TRUE(TextHasPixel(RGB(0, 0, 255)));
        EXPECT_FALSE(Clock()->IsExpired());

        // With the tick before, 599 of the 600 seconds are gone, so one is left and the display is
        // not yet expired.
        Tick(598);
        EXPECT_EQ(CString(L"00:01"), Clock()->GetShownText());
        EXPECT_FALSE(Clock()->IsExpired());
        // The 600th tick. Reaching zero already counts as expired; the count need not go below it.
        Tick();
        EXPECT_EQ(CString(L"00:00"), Clock()->GetShownText());
        EXPECT_TRUE(Clock()->IsExpired());
        EXPECT_EQ(RGB(255, 0, 0), Clock()->GetShownColour());
        EXPECT_TRUE(TextHasPixel(RGB(255, 0, 0)));
        // No blue may be left, which shows that the old digits were erased and not just drawn
        // over.
        EXPECT_FALSE(TextHasPixel(RGB(0, 0, 255)));

        // The 601st tick, the first one past the end, is where the two rows part.
        Tick();
        EXPECT_EQ(CString(c.afterEnd), Clock()->GetShownText());
        EXPECT_EQ(c.counterAfterEnd, Clock()->GetCounter());
        EXPECT_EQ(RGB(255, 0, 0), Clock()->GetShownColour());
        // Break destroys the window, so the second row starts from a new one.
        Click(IDC_MEETING_BREAK);
        EXPECT_EQ(nullptr, ClockWnd());
        EXPECT_EQ(ModeIdle, g_ControlCenter.GetMode());
    }
}

TEST_F(MeetingTimerTest, CountUpReachesItsEndInRedAndPrintsThreeMinuteDigits)
{
    // Counting up, the end is 100 minutes, or 6000 ticks. One short of that, 5999 seconds read
    // 99:59.
    Load(1, 0, 100, 1);
    StartCounting();
    Tick(100 * 60 - 1);
    EXPECT_EQ(CString(L"99:59"), Clock()->GetShownText());
    EXPECT_FALSE(Clock()->IsExpired());
    Tick();
    // Minutes are not carried into hours; the field widens to three digits instead.
    EXPECT_EQ(CString(L"100:00"), Clock()->GetShownText());
    EXPECT_TRUE(Clock()->IsExpired());
    // Elapsed time is shown here, so the count runs on past its end.
    Tick();
    EXPECT_EQ(CString(L"100:01"), Clock()->GetShownText());
}

TEST_F(MeetingTimerTest, ClockTimeWithAPastTargetExpiresOnTheFirstTickAndPausesTheMusicOnce)
{
    // After expiry the display shows the running time, 09:00:00, when elapsed time is on, and
    // stays at the target, 08:00:00, when it is off.
    const struct
    {
        int showElapsed;
        const wchar_t* shown;
    } cases[] = {{1, L"09:00:00"}, {0, L"08:00:00"}};
    CountingDeskBar counting(g_pDeskBarLink);
    IDeskBarLink* real = g_pDeskBarLink;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showElapsed);
        // Set before Load, which leaves the target alone but hands the whole record to the pane.
        m_doc->m_meeting.m_tStart = TodayAt(8, 0);
        m_doc->m_meeting.m_bStopMusic = 1;
        Load(0, 1, 10, c.showElapsed);
        StartCounting();
        ::UpdateWindow(ClockWnd());
        // The start itself does not compare the time with the target, so even a target an hour old
        // is only noticed at the first tick.
        EXPECT_FALSE(Clock()->IsExpired());
        EXPECT_EQ(CString(L"09:00:00"), Clock()->GetShownText());
        // Swapped in after the start, so that only calls made by the ticks are counted.
        g_pDeskBarLink = &counting;
        counting.pauses = 0;
        Tick();
        EXPECT_TRUE(Clock()->IsExpired());
        EXPECT_EQ(CString(c.shown), Clock()->GetShownText());
        EXPECT_EQ(RGB(255, 0, 0), Clock()->GetShownColour());
        // Four ticks in all are past the target, yet one pause is expected: it belongs to the
        // moment of expiry and not to each tick after it.
        Tick(3);
        EXPECT_EQ(1, counting.pauses);
        // The real link returns before Break, which has to reach the real bar, and before the
        // counting one goes out of scope.
        g_pDeskBarLink = real;
        Click(IDC_MEETING_BREAK);
    }
    // A target still ahead does not expire.
    m_doc->m_meeting.m_tStart = TodayAt(9, 30);
    // The clock stands at 09:00, half an hour before the target, and ticks do not move it.
    Load(0, 1, 10, 1);
    StartCounting();
    Tick(5);
    EXPECT_FALSE(Clock()->IsExpired());
}

TEST_F(MeetingTimerTest, HideAndContinueKeepsCountingAndResumeShowsTheCountGoneOn)
{
    Load(1, 1, 10, 1);
    // Clicked directly and not through StartCounting, because this test needs the display's own
    // timer to keep running.
    Click(IDC_MEETING_START);
    ASSERT_NE(nullptr, ClockWnd());
    // Kept to show later that resuming brings back the same window and does not make a new one.
    const HWND display = ClockWnd();
    EXPECT_EQ(CString(L"Start"), StartCaption());
    // A double click hides the display; the count goes on in the background.
    ::SendMessageW(display, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
    PumpTranslated(30);
    EXPECT_FALSE(::IsWindowVisible(display));
    EXPECT_EQ(CString(L"Resume"), StartCaption());
    // The count starts at 600, so 598 or less means at least two ticks arrived while the window
    // was hidden.
    ASSERT_TRUE(PumpTranslatedUntil([&] { return Clock()->GetCounter() <= 598; }));
    const int hiddenCount = Clock()->GetCounter();

    Click(IDC_MEETING_START);
    EXPECT_EQ(display, ClockWnd());
    EXPECT_TRUE(::IsWindowVisible(display));
    // Resuming must not restart the count at 600. Less or equal, because the timer may have ticked
    // again in the meantime.
    EXPECT_LE(Clock()->GetCounter(), hiddenCount);
    ::UpdateWindow(display);
    EXPECT_NE(CString(L"10:00"), Clock()->GetShownText());

    // The menu's "Hide and Continue Timing" does the same.
    ::SendMessageW(display, WM_COMMAND, ID_CLOCK_HIDE_CONTINUE, 0);
    EXPECT_FALSE(::IsWindowVisible(display));
    EXPECT_EQ(CString(L"Resume"), StartCaption());
}

TEST_F(MeetingTimerTest, StartRestartsAndAChangedTimingSettingStopsTheDisplayFirst)
{
    // Each row changes the pane while a count is running and then presses Start. A timing change
    // gives a new window with the new start value, such as 5 minutes as 300 or 0 for counting up;
    // otherwise the same window starts again at 600.
    const struct
    {
        const char* name;
        std::function<void(MeetingTimerTest*)> change;
        bool newWindow;
        int counter;
    } cases[] = {
        {"unchanged", [](MeetingTimerTest*) {}, false, 600},
        {"minutes", [](MeetingTimerTest* t) { ::SetWindowTextW(t->Item(IDC_MEETING_MINUTES), L"5"); }, true, 300},
        {"direction", [](MeetingTimerTest* t) { t->Click(IDC_MEETING_COUNT_UP); }, true, 0},
        {"background only", [](MeetingTimerTest* t) { t->Click(IDC_MEETING_SHOW_BACKGROUND); }, false, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the record again also undoes the change that the previous row made in the pane.
        Load(1, 1, 10, 1);
        StartCounting();
        const HWND before = ClockWnd();
        Tick(5);
        // Five ticks move the count off its start value, so a restart can be told from a count
        // that simply went on.
        ASSERT_EQ(595, Clock()->GetCounter());
        c.change(this);
        StartCounting();
        EXPECT_EQ(c.newWindow, ClockWnd() != before);
        EXPECT_TRUE(::IsWindowVisible(ClockWnd()));
        EXPECT_EQ(c.counter, Clock()->GetCounter());
        EXPECT_EQ(ModeMeetingTimer, g_ControlCenter.GetMode());
        Click(IDC_MEETING_BREAK);
    }
    // The background change reached the document and the display's window:
    // constant alpha over the faded desktop instead of the white colour key.
    EXPECT_EQ(1, m_doc->m_meeting.m_bShowBackground);
    // Load switches the background off in the pane, so the click that follows switches it on.
    Load(1, 1, 10, 1);
    Click(IDC_MEETING_SHOW_BACKGROUND);
    Click(IDC_MEETING_START);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(ClockWnd(), &key, &alpha, &flags));
    // Compared as a whole, so a colour key left on beside the alpha would fail too.
    EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
    // 204 is 80 percent of 255, the same alpha that the settings test below gets from a
    // transparency of 20.
    EXPECT_EQ(204, alpha);
}

TEST_F(MeetingTimerTest, EscapeClosesTheDisplayAndTheCaptionReadsStart)
{
    Load(1, 1, 10, 1);
    Click(IDC_MEETING_START);
    ASSERT_NE(nullptr, ClockWnd());
    ::SendMessageW(ClockWnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
    ASSERT_EQ(CString(L"Resume"), StartCaption());
    // Shows the hidden display again, so that Escape is tried on a window that has been through
    // hide and resume.
    Click(IDC_MEETING_START);
    const HWND display = ClockWnd();
    ASSERT_TRUE(::IsWindowVisible(display));
    // A real key press, with the pointer over the display.
    ::SetForegroundWindow(display);
    ::SetFocus(display);
    // The key goes through the system's input and not straight to the window, which is why
    // foreground, focus and pointer are all set first.
    toolstest::MouseAt(640, 400);
    toolstest::Key(VK_ESCAPE);
    // Waits on the saved handle, since the key arrives only when messages are pumped and
    // ClockWnd() turns null once the window is gone.
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !::IsWindow(display); }));
    EXPECT_EQ(nullptr, ClockWnd());
    EXPECT_EQ(CString(L"Start"), StartCaption());
    EXPECT_EQ(ModeIdle, g_ControlCenter.GetMode());
    // The object stays for the next start.
    Click(IDC_MEETING_START);
    // Closing by Escape must leave the controller able to open a window again.
    EXPECT_NE(nullptr, ClockWnd());
}

TEST_F(MeetingTimerTest, MinutesBelowOneAreRefusedAtStartAndNeverStored)
{
    // The hook collects each text and answers OK at once, so no real box opens and blocks the
    // test.
    std::vector<CString> said;
    AfxSetMessageBoxHook([&](LPCTSTR text, LPCTSTR, UINT) {
        said.push_back(text);
        return IDOK;
    });
    // One value at the lower edge, one negative and one just above the upper limit of 1440
    // minutes, which is 24 hours.
    for (const wchar_t* typed : {L"0", L"-3", L"1441"}) {
        SCOPED_TRACE(typed);
        said.clear();
        Load(1, 1, 10, 1);
        ::SetWindowTextW(Item(IDC_MEETING_MINUTES), typed);
        Click(IDC_MEETING_START);
        // Exactly one message: the refusal must neither be silent nor be repeated.
        ASSERT_EQ(1u, said.size());
        EXPECT_EQ(CString(L"Please enter an integer between 1 and 1440."), said[0]);
        EXPECT_EQ(nullptr, ClockWnd());
        EXPECT_EQ(ModeIdle, g_ControlCenter.GetMode());
        EXPECT_EQ(10, m_doc->m_meeting.m_nMinutes);
        // The refused text is replaced by the stored minutes, so the pane and the record agree
        // again.
        EXPECT_EQ(CString(L"10"), Text(Item(IDC_MEETING_MINUTES)));
        // Saving the document asks nothing and keeps the stored minutes.
        ::SetWindowTextW(Item(IDC_MEETING_MINUTES), typed);
        // The wrong text was typed again because the refused start had put the 10 back. Saving
        // must now skip it without a message.
        said.clear();
        m_bar->vSavePanes(m_doc);
        EXPECT_TRUE(said.empty());
        EXPECT_EQ(10, m_doc->m_meeting.m_nMinutes);
    }
    // A document that holds no minutes loads and saves without a word.
    Load(1, 1, 0, 1);
    m_bar->vSavePanes(m_doc);
    EXPECT_TRUE(said.empty());
    // Zero lies outside the range that can be started, but a loaded zero is kept as it is and not
    // replaced.
    EXPECT_EQ(0, m_doc->m_meeting.m_nMinutes);
    ::SetWindowTextW(Item(IDC_MEETING_MINUTES), L"1");
    Click(IDC_MEETING_START);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(1, m_doc->m_meeting.m_nMinutes);
    ASSERT_NE(nullptr, ClockWnd());
    // One minute, the smallest value accepted, gives 60 seconds.
    EXPECT_EQ(60, Clock()->GetCounter());
}

TEST_F(MeetingTimerTest, PaneShowsTheRecordAtTodaysDateAndEnablesByMode)
{
    // A pane never loaded stores nothing over the record.
    m_doc->m_meeting.m_nStartMode = 1;
    m_doc->m_meeting.m_nMinutes = 25;
    m_doc->m_meeting.m_strBackground = L"C:\\kept.png";
    // SetUp shows the tab but loads no document, so the pane's controls hold nothing worth saving
    // at this point.
    m_bar->vSavePanes(m_doc);
    EXPECT_EQ(1, m_doc->m_meeting.m_nStartMode);
    EXPECT_EQ(25, m_doc->m_meeting.m_nMinutes);
    EXPECT_EQ(CString(L"C:\\kept.png"), m_doc->m_meeting.m_strBackground);

    // Saved on another day at 14:30: shown today at 14:30.
    SYSTEMTIME saved = s_now;
    // Another day of the same month, so only the date differs from today and the hour and minute
    // have to carry over.
    saved.wDay = 2;
    saved.wHour = 14;
    saved.wMinute = 30;
    m_doc->m_meeting.m_tStart = TimeValueFromLocal(saved);
    Load(0, 1, 10, 1);
    SYSTEMTIME shown = {};
    ASSERT_EQ(GDT_VALID, ::SendMessageW(Item(IDC_MEETING_TIME), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)));
    EXPECT_EQ(s_now.wDay, shown.wDay);
    EXPECT_EQ(14, shown.wHour);
    EXPECT_EQ(30, shown.wMinute);
    // Storing it back gives today 14:30, a change of the timing.
    Pane().SaveData(m_doc);
    EXPECT_EQ(TodayAt(14, 30), m_doc->m_meeting.m_tStart);
    // The user touched nothing, but the target moved from the saved day to today, and that alone
    // counts as a changed timing.
    EXPECT_EQ(1, Pane().m_bSettingsChanged);

    // For each control, whether it is enabled when aiming at a clock time and when running for
    // minutes. The two mode buttons stay enabled in both, or there would be no way back.
    const struct
    {
        int id;
        BOOL atTime;
        BOOL afterMinutes;
    } rows[] = {
        {IDC_MEETING_TIME, TRUE, FALSE},         {IDC_MEETING_MINUTES, FALSE, TRUE},
        {IDC_MEETING_SPIN, FALSE, TRUE},         {IDC_MEETING_COUNT_UP, FALSE, TRUE},
        {IDC_MEETING_COUNT_DOWN, FALSE, TRUE},   {IDC_MEETING_AT_TIME, TRUE, TRUE},
        {IDC_MEETING_AFTER_MINUTES, TRUE, TRUE}, {IDC_MEETING_SHOW_BACKGROUND, TRUE, TRUE},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.atTime, ::IsWindowEnabled(Item(r.id))) << r.id;
    Click(IDC_MEETING_AFTER_MINUTES);
    for (const auto& r : rows)
        EXPECT_EQ(r.afterMinutes, ::IsWindowEnabled(Item(r.id))) << r.id;
    // Back to a clock time: ten minutes from now, carried over the hour.
    s_now.wMinute = 55;
    // The offered time is read from the clock at this click: 09:55 plus ten minutes is 10:05.
    Click(IDC_MEETING_AT_TIME);
    // Put back at once because the clock is shared with the other tests. The picker already holds
    // its value and is not affected.
    s_now.wMinute = 0;
    ASSERT_EQ(GDT_VALID, ::SendMessageW(Item(IDC_MEETING_TIME), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)));
    EXPECT_EQ(10, shown.wHour);
    EXPECT_EQ(5, shown.wMinute);
    // The picture path only with a picture background.
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_MEETING_IMAGE_PATH)));
    // Works in two steps: the background switch enables the choice between desktop and picture,
    // and choosing the picture enables the path.
    Click(IDC_MEETING_SHOW_BACKGROUND);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_MEETING_FADED_DESKTOP)));
    Click(IDC_MEETING_IMAGE_FILE);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_MEETING_IMAGE_PATH)));

    // Escape and Enter in the pane do not close it.
    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        MSG msg = {Item(IDC_MEETING_MINUTES), WM_KEYDOWN, key, 0, 0, {0, 0}};
        // TRUE means the message was consumed, so the dialog code never turns these keys into
        // Cancel or OK.
        EXPECT_TRUE(Pane().PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(Pane().GetSafeHwnd()));
}

TEST_F(MeetingTimerTest, SettingsDialogWritesOnOkOnlyAndTheDisplayTakesIt)
{
    Load(1, 1, 10, 1);
    // Set after Load and loaded once more, because Load switches the background off and the alpha
    // checked below needs it on.
    m_doc->m_meeting.m_nPosition = 4;
    m_doc->m_meeting.m_nTransparency = 20;
    m_doc->m_meeting.m_bStretchBackground = 0;
    m_doc->m_meeting.m_bStopMusic = 1;
    m_doc->m_meeting.m_bShowBackground = 1;
    m_bar->vLoadPanes(m_doc);
    Click(IDC_MEETING_START);
    ASSERT_NE(nullptr, ClockWnd());
    // Cancel comes first: the second pass again expects position 4 and transparency 20 in the
    // dialog, which holds only if Cancel wrote nothing.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        bool ran = false;
        // Plays the user inside the dialog: checks the values it opened with, changes four of
        // them, then posts the button so that the dialog closes only after the hook has returned.
        CDialog::SetModalTestHook([&](CDialog* pDlg) {
            ran = true;
            HWND h = pDlg->GetSafeHwnd();
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, IDC_ADV_POSITION_FIRST + 4));
            EXPECT_EQ(20, ::SendDlgItemMessageW(h, IDC_ADV_TRANSPARENCY, TBM_GETPOS, 0, 0));
            EXPECT_EQ(100, ::SendDlgItemMessageW(h, IDC_ADV_TRANSPARENCY, TBM_GETRANGEMAX, 0, 0));
            ::SendDlgItemMessageW(h, IDC_ADV_POSITION_FIRST + 8, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(h, IDC_ADV_STRETCH, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(h, IDC_ADV_STOP_MUSIC, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(h, IDC_ADV_TRANSPARENCY, TBM_SETPOS, TRUE, 50);
            ::PostMessageW(h, WM_COMMAND, button, 0);
        });
        Click(IDC_MEETING_SETTINGS);
        // The lambda refers to variables of this pass, so it is removed before they go out of
        // scope.
        CDialog::SetModalTestHook(nullptr);
        // Without this a dialog that never opened would pass the Cancel case.
        ASSERT_TRUE(ran);
        const CBeginMeetingData& data = m_doc->m_meeting;
        const bool ok = button == IDOK;
        EXPECT_EQ(ok ? 8 : 4, data.m_nPosition);
        EXPECT_EQ(ok ? 50 : 20, data.m_nTransparency);
        // Each check box was clicked once, so OK turns stretching from 0 to 1 and stopping the
        // music from 1 to 0.
        EXPECT_EQ(ok ? 1 : 0, data.m_bStretchBackground);
        EXPECT_EQ(ok ? 0 : 1, data.m_bStopMusic);
        EXPECT_EQ(1, data.m_bShowElapsed);
        // Either way the controller applied the record to the display.
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(ClockWnd(), &key, &alpha, &flags));
        // Transparency 50 leaves half of 255, 127.5, rounded up to 128. After Cancel the 20 still
        // gives 204.
        EXPECT_EQ(ok ? 128 : 204, alpha);
    }
    // Bottom right: the digits end at the client's right and bottom edges.
    ::InvalidateRect(ClockWnd(), nullptr, TRUE);
    ::UpdateWindow(ClockWnd());
    RECT client;
    ::GetClientRect(ClockWnd(), &client);
    // Position 8 is the bottom right corner, and the digits touch both edges without a margin.
    EXPECT_EQ(client.right, Clock()->GetTextRect().right);
    EXPECT_EQ(client.bottom, Clock()->GetTextRect().bottom);
}

TEST_F(MeetingTimerTest, MenuCommandsStopRestartAndHideThroughThePane)
{
    Load(1, 1, 10, 1);
    StartCounting();
    // Seven ticks bring the count to 593, so the 600 after the reset can only come from a restart.
    Tick(7);
    // "Reset": the pane's Start, which restarts the visible count.
    ::SendMessageW(ClockWnd(), WM_COMMAND, ID_CLOCK_RESET, 0);
    PumpTranslated(20);
    EXPECT_EQ(600, Clock()->GetCounter());
    EXPECT_TRUE(::IsWindowVisible(ClockWnd()));
    // "Stop Timing": the pane's Break.
    ::SendMessageW(ClockWnd(), WM_COMMAND, ID_CLOCK_STOP_TIMING, 0);
    PumpTranslated(20);
    EXPECT_EQ(nullptr, ClockWnd());
    EXPECT_EQ(ModeIdle, g_ControlCenter.GetMode());
    EXPECT_EQ(CString(L"Start"), StartCaption());
}

TEST_F(MeetingTimerTest, PictureBackgroundIsCentredAndReplacedOnlyWhenItsPathChanges)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns the folder with its closing backslash, so the name is simply appended.
    const std::wstring small = std::wstring(temp) + L"qvtimer_small.bmp";
    const std::wstring other = std::wstring(temp) + L"qvtimer_other.bmp";
    // 8 x 6 pixels of green, and 4 x 4 of yellow.
    for (const auto& [path, w, h, colour] :
         {std::make_tuple(small, 8, 6, RGB(0, 160, 0)), std::make_tuple(other, 4, 4, RGB(255, 255, 0))}) {
        CxImage picture;
        // Four bytes a pixel in the order blue, green, red, alpha. The pictures are of one colour,
        // so the order of their rows does not matter.
        std::vector<BYTE> bgra(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < bgra.size(); i += 4) {
            bgra[i] = GetBValue(colour);
            bgra[i + 1] = GetGValue(colour);
            bgra[i + 2] = GetRValue(colour);
            bgra[i + 3] = 255;
        }
        ASSERT_TRUE(picture.CreateFromBGRA(bgra.data(), w, h, false));
        ASSERT_TRUE(picture.Save(path.c_str(), CXIMAGE_FORMAT_BMP));
    }
    CBeginMeetingData& data = m_doc->m_meeting;
    data.m_bShowBackground = 1;
    data.m_nBackgroundKind = 1;
    data.m_strBackground = small.c_str();
    data.m_bStretchBackground = 0;
    data.m_nPosition = 8; // the digits at the bottom right, clear of what is read
    Load(1, 1, 10, 1);
    data.m_bShowBackground = 1; // Load takes the digits alone by default
    m_bar->vLoadPanes(m_doc);
    StartCounting();
    ::UpdateWindow(ClockWnd());
    ASSERT_NE(nullptr, Clock()->GetPicture());
    // Kept only to compare addresses: the same pointer later means that the picture was not loaded
    // again.
    const CxImage* loaded = Clock()->GetPicture();
    EXPECT_EQ(8u, loaded->GetWidth());
    RECT client;
    ::GetClientRect(ClockWnd(), &client);
    const int cx = client.right / 2;
    const int cy = client.bottom / 2;
    // Reads what is already drawn in the window, so each use has to follow an UpdateWindow.
    auto pixel = [&](int x, int y) {
        HDC dc = ::GetDC(ClockWnd());
        const COLORREF c = ::GetPixel(dc, x, y);
        ::ReleaseDC(ClockWnd(), dc);
        return c;
    };
    // Centred at its own size, black around it.
    EXPECT_EQ(RGB(0, 160, 0), pixel(cx - 4, cy - 3));
    EXPECT_EQ(RGB(0, 0, 0), pixel(2, 2));

    // Applying unchanged settings keeps the loaded picture.
    g_ControlCenter.vUpdateCountDown();
    ::UpdateWindow(ClockWnd());
    EXPECT_EQ(loaded, Clock()->GetPicture());
    // A new path: the picture is replaced on the next erase.
    data.m_strBackground = other.c_str();
    g_ControlCenter.vUpdateCountDown();
    ::UpdateWindow(ClockWnd());
    ASSERT_NE(nullptr, Clock()->GetPicture());
    // The width tells the two files apart: 4 for the new one, 8 for the old.
    EXPECT_EQ(4u, Clock()->GetPicture()->GetWidth());
    EXPECT_EQ(RGB(255, 255, 0), pixel(cx - 2, cy - 2));
    // Stretched, it covers the whole window.
    data.m_bStretchBackground = 1;
    ::InvalidateRect(ClockWnd(), nullptr, TRUE);
    ::UpdateWindow(ClockWnd());
    EXPECT_EQ(RGB(255, 255, 0), pixel(2, 2));
    // A path naming no file shows black.
    data.m_strBackground = L"C:\\no such folder\\none.bmp";
    g_ControlCenter.vUpdateCountDown();
    ::UpdateWindow(ClockWnd());
    // A failed load must drop the old picture as well, or the yellow one would stay on show under
    // a path that no longer names it.
    EXPECT_EQ(nullptr, Clock()->GetPicture());
    EXPECT_EQ(RGB(0, 0, 0), pixel(2, 2));
    // Closes the display before the files it was drawing from are deleted.
    Click(IDC_MEETING_BREAK);
    ::DeleteFileW(small.c_str());
    ::DeleteFileW(other.c_str());
}
