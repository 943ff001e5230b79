// The meeting timer's count, expiry, digits and their place, as tables.
#include "whiteboard/app/MeetingData.h"
#include "whiteboard/tools/TimerFace.h"

#include <gtest/gtest.h>

namespace {

// A start mode of 1 runs by the number of minutes, and 0 waits for the clock time in m_tStart,
// which the caller sets itself.
void Record(CBeginMeetingData& d, int startMode, int countDown, int minutes, int showElapsed)
{
    d.m_nStartMode = startMode;
    d.m_nCountDown = countDown;
    d.m_nMinutes = minutes;
    d.m_bShowElapsed = showElapsed;
}

// SYSTEMTIME puts the weekday before the day of the month, so the time of day starts at the fifth
// number: 09:05:07.
const SYSTEMTIME kNine = {2026, 12, 3, 16, 9, 5, 7, 0};

} // namespace

// Ten minutes are 600 ticks. Counting down starts at 600 and up at 0; past the end the counter
// runs on if elapsed time is shown, so 602 ticks down give -2, and otherwise it stands at the end.
TEST(TimerFace, CountsTicksAndExpiresOnce)
{
    const struct
    {
        const char* name;
        int countDown, minutes, showElapsed, ticks;
        int counter;
        BOOL expired;
        int expiries;
        const wchar_t* text;
    } cases[] = {
        {"down one tick", 1, 10, 1, 1, 599, FALSE, 0, L"09:59"},
        {"down to zero", 1, 10, 1, 600, 0, TRUE, 1, L"00:00"},
        {"down past zero", 1, 10, 1, 602, -2, TRUE, 1, L"-00:02"},
        {"down stands at zero", 1, 10, 0, 605, 0, TRUE, 1, L"00:00"},
        {"up to the end", 0, 10, 1, 600, 600, TRUE, 1, L"10:00"},
        {"up past the end", 0, 10, 1, 601, 601, TRUE, 1, L"10:01"},
        {"up stands at the end", 0, 10, 0, 610, 600, TRUE, 1, L"10:00"},
        {"hundred minutes", 0, 100, 1, 6000, 6000, TRUE, 1, L"100:00"},
        // A record without minutes still ends.
        {"down from zero", 1, 0, 1, 1, -1, TRUE, 1, L"-00:01"},
        {"up from zero", 0, 0, 1, 1, 1, TRUE, 1, L"00:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBeginMeetingData d;
        Record(d, 1, c.countDown, c.minutes, c.showElapsed);
        int counter = TimerStartCounter(d);
        BOOL expired = FALSE;
        int expiries = 0;
        // The time passed in stays 0, so the ticks alone drive the count. Adding up the TRUE
        // results shows that expiry is reported once, however many ticks follow.
        for (int i = 0; i < c.ticks; ++i)
            expiries += TimerTick(d, 0, counter, expired) ? 1 : 0;
        EXPECT_EQ(c.counter, counter);
        EXPECT_EQ(c.expired, expired);
        EXPECT_EQ(c.expiries, expiries);
        EXPECT_EQ(CString(c.text), TimerText(d, counter, expired, kNine));
    }
}

// The counter plays no part in this mode and stays 0, although the record holds 10 minutes.
TEST(TimerFace, ClockTimeExpiresOnceAtItsTarget)
{
    CBeginMeetingData d;
    Record(d, 0, 1, 10, 1);
    SYSTEMTIME eight = kNine;
    // The target differs from the time given to TimerText, so the text shows which of the two was
    // used.
    eight.wHour = 8;
    eight.wMinute = 0;
    eight.wSecond = 0;
    d.m_tStart = TimeValueFromLocal(eight);
    int counter = TimerStartCounter(d);
    BOOL expired = FALSE;
    EXPECT_FALSE(TimerTick(d, d.m_tStart - 1, counter, expired));
    EXPECT_FALSE(expired);
    EXPECT_EQ(CString(L"09:05:07"), TimerText(d, counter, expired, kNine));
    EXPECT_TRUE(TimerTick(d, d.m_tStart, counter, expired));
    EXPECT_FALSE(TimerTick(d, d.m_tStart + 1, counter, expired));
    EXPECT_FALSE(TimerTick(d, d.m_tStart + 3600, counter, expired));
    EXPECT_TRUE(expired);
    EXPECT_EQ(0, counter);
    EXPECT_EQ(CString(L"09:05:07"), TimerText(d, counter, expired, kNine));
    // Without elapsed time, an expired timer stands at its target instead of showing the current
    // time.
    d.m_bShowElapsed = 0;
    EXPECT_EQ(CString(L"08:00:00"), TimerText(d, counter, expired, kNine));
}

TEST(TimerFace, TextSitsByPositionRowByRow)
{
    // Odd sizes bring out the rounding: (1001 - 200) / 2 is 400.5 and gives 400, (601 - 100) / 2
    // gives 250.
    const SIZE client = {1001, 601};
    const SIZE text = {200, 100};
    const POINT expected[] = {{0, 0},   {400, 0},   {801, 0},   {0, 250}, {400, 250},
                              {801, 250}, {0, 501}, {400, 501}, {801, 501}};
    for (int i = 0; i < 9; ++i) {
        const POINT p = TimerTextOrigin(i, client, text);
        EXPECT_EQ(expected[i].x, p.x) << i;
        EXPECT_EQ(expected[i].y, p.y) << i;
    }
    // Positions outside 0 to 8 fall back to the top left corner.
    for (int other : {-1, 9, 42}) {
        const POINT p = TimerTextOrigin(other, client, text);
        EXPECT_EQ(0, p.x) << other;
        EXPECT_EQ(0, p.y) << other;
    }
    // A text wider than the window goes past its left edge when centred.
    EXPECT_EQ(-50, TimerTextOrigin(4, SIZE{100, 100}, SIZE{200, 100}).x);
}

TEST(TimerFace, LocalTimeRoundTrip)
{
    SYSTEMTIME back = {};
    const __time64_t value = TimeValueFromLocal(kNine);
    // -1 is the value for a time that cannot be converted, so it is ruled out before converting
    // back.
    ASSERT_NE(-1, value);
    ASSERT_TRUE(LocalFromTimeValue(value, &back));
    EXPECT_EQ(kNine.wYear, back.wYear);
    EXPECT_EQ(kNine.wDay, back.wDay);
    EXPECT_EQ(kNine.wHour, back.wHour);
    EXPECT_EQ(kNine.wMinute, back.wMinute);
    EXPECT_EQ(kNine.wSecond, back.wSecond);
    EXPECT_FALSE(LocalFromTimeValue(-5, &back));
}
