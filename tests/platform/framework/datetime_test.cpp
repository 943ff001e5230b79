/*
 * Checks the OLE date class, its time span and CTime against fixed calendar values. A DATE counts
 * whole days from 30 December 1899, and its fraction is the time of day, also when the number is
 * negative; many of the cases turn on that rule. The tests go from conversion and validation
 * through arithmetic, the passing on of invalid states and formatting to reading the clock. The
 * clock tests allow two seconds for the time that passes between two readings.
 */
#include "framework/DateTime.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

SYSTEMTIME MakeSystemTime(int y, int mo, int d, int h, int mi, int s)
{
    // Zeroing leaves wDayOfWeek at 0 whatever the date is, so the conversion cannot rely on it.
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

TEST(COleDateTime, RoundTripsThroughSystemTime)
{
    // dayOfWeek runs from 1 for Sunday to 7 for Saturday. SYSTEMTIME counts from 0, hence the
    // minus one in the comparison below.
    struct Case { int y, mo, d, h, mi, s; DATE dt; int dayOfWeek; };
    // How 61.5 comes about: 1 January 1900 is day 2, 31 days later 1 February is day 33, 28 days
    // later 1 March is day 61, and noon adds a half. The last two rows are the ends of the range,
    // years 100 and 9999.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7},
        {1899, 12, 29, 6, 0, 0, -1.25, 6},       // before day 0 the fraction still counts forward
        {1899, 12, 30, 18, 0, 0, 0.75, 7},
        {1900, 1, 1, 0, 0, 0, 2.0, 2},
        {1900, 3, 1, 12, 0, 0, 61.5, 5},         // 1900 has no 29 February
        {2000, 2, 29, 23, 59, 59, 36585 + 86399.0 / 86400, 3},
        {2024, 12, 16, 8, 30, 15, 45642 + (8 * 3600 + 30 * 60 + 15) / 86400.0, 2},
        {100, 1, 1, 0, 0, 0, -657434.0, 6},
        {9999, 12, 31, 23, 59, 59, 2958465 + 86399.0 / 86400, 6},
    };
    for (const Case& c : cases)
    {
        const COleDateTime date(MakeSystemTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        ASSERT_EQ(COleDateTime::valid, date.GetStatus()) << c.y << "-" << c.mo << "-" << c.d;
        // A billionth of a day is about 0.09 milliseconds, far finer than the one-second steps of
        // the cases.
        EXPECT_NEAR(c.dt, date.m_dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;

        SYSTEMTIME back = {};
        // Starts from the expected number, not from the date built above, so that errors in the
        // two directions cannot cancel out.
        ASSERT_TRUE(COleDateTime(c.dt).GetAsSystemTime(back));
        EXPECT_EQ(c.y, back.wYear);
        EXPECT_EQ(c.mo, back.wMonth);
        EXPECT_EQ(c.d, back.wDay);
        EXPECT_EQ(c.h, back.wHour);
        EXPECT_EQ(c.mi, back.wMinute);
        EXPECT_EQ(c.s, back.wSecond);
        EXPECT_EQ(c.dayOfWeek - 1, back.wDayOfWeek);

        const COleDateTime fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(c.y, fromParts.GetYear());
        EXPECT_EQ(c.mo, fromParts.GetMonth());
        EXPECT_EQ(c.d, fromParts.GetDay());
        EXPECT_EQ(c.h, fromParts.GetHour());
        EXPECT_EQ(c.mi, fromParts.GetMinute());
        EXPECT_EQ(c.s, fromParts.GetSecond());
        EXPECT_EQ(c.dayOfWeek, fromParts.GetDayOfWeek());
    }
}

TEST(COleDateTime, RoundsToTheNearestSecond)
{
    // Day 45642 is 16 December 2024. 86399.7 seconds round up to 86400, a full day, so the carry
    // has to reach the date: the 17th at 00:00:00, not the 16th at 24:00.
    const COleDateTime almostMidnight(45642 + 86399.7 / 86400);
    EXPECT_EQ(17, almostMidnight.GetDay());
    EXPECT_EQ(0, almostMidnight.GetHour());
    EXPECT_EQ(0, almostMidnight.GetSecond());
    EXPECT_EQ(30, COleDateTime(45642 + 30.4 / 86400).GetSecond());
}

TEST(COleDateTime, RejectsImpossibleDates)
{
    struct Case { int y, mo, d, h, mi, s; };
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {99, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
        {2024, 1, 1, 0, 0, 60}, {2024, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        COleDateTime date;
        // Failure is a nonzero result, and it also marks the object invalid; after that the parts
        // read as -1 and conversion is refused.
        EXPECT_NE(0, date.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        EXPECT_EQ(-1, date.GetYear());
        SYSTEMTIME st;
        EXPECT_FALSE(date.GetAsSystemTime(st));
    }
    // Beyond 2958465, the day number of 31 December 9999.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(3e6).GetStatus());
    EXPECT_EQ(COleDateTime::valid, COleDateTime(2024, 2, 29, 0, 0, 0).GetStatus());
}

TEST(COleDateTime, ArithmeticAndOrderAcrossDayZero)
{
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);   // DATE -1.25
    const COleDateTime evening(1899, 12, 29, 18, 0, 0);  // DATE -1.75
    // The raw numbers order the wrong way round, as -1.75 is less than -1.25. On a continuous
    // scale morning is -1 + 0.25 = -0.75 and evening is -1 + 0.75 = -0.25, which gives the right
    // order and a difference of 0.5.
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening > morning);
    EXPECT_NEAR(0.5, (evening - morning).GetTotalDays(), 1e-9);

    // On the same scale, -0.25 plus half a day is 0.25: 30 December at 6:00.
    const COleDateTime next = evening + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_NEAR(0.25, next.m_dt, 1e-9);
    EXPECT_EQ(30, next.GetDay());
    EXPECT_EQ(6, next.GetHour());
    // 0.25 minus 1 is -0.75 on the continuous scale, which is written as the DATE -1.25.
    const COleDateTime back = next - COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_NEAR(-1.25, back.m_dt, 1e-9);
    EXPECT_TRUE(back == morning);

    COleDateTime d(2024, 2, 28, 12, 0, 0);
    d += COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(29, d.GetDay());
    // One second before noon on the 29th is 11:59:59.
    d -= COleDateTimeSpan(0, 0, 0, 1);
    EXPECT_EQ(11, d.GetHour());
    EXPECT_EQ(59, d.GetSecond());
}

TEST(COleDateTime, InvalidOperandsGiveInvalidResults)
{
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // An invalid operand on either side must make the result invalid. The difference of two dates
    // is a span, so its status is the one of the span class.
    EXPECT_EQ(COleDateTime::invalid, (bad + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (bad - COleDateTime(2024, 1, 1, 0, 0, 0)).GetStatus());
    COleDateTimeSpan badSpan(1.0);
    badSpan.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTime::invalid, (COleDateTime(2024, 1, 1, 0, 0, 0) - badSpan).GetStatus());
    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    EXPECT_STREQ(L"", empty.Format(L"%Y"));
}

TEST(COleDateTimeSpan, SplitsIntoParts)
{
    struct Case { COleDateTimeSpan span; LONG days, hours, minutes, seconds; double totalHours; };
    // The parts are what is left after the larger units are taken out, while the total expresses
    // the whole span in hours. A negative span cuts towards zero: minus 90 minutes is -1 hour and
    // -30 minutes, not -2 and +30.
    const Case cases[] = {
        {COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26 + 3 / 60.0 + 4 / 3600.0},
        {COleDateTimeSpan(0, 0, 0, 90), 0, 0, 1, 30, 90 / 3600.0},
        {COleDateTimeSpan(0, 25, 0, 0), 1, 1, 0, 0, 25},
        {-COleDateTimeSpan(0, 1, 30, 0), 0, -1, -30, 0, -1.5},
        {COleDateTimeSpan(2.5), 2, 12, 0, 0, 60},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.days, c.span.GetDays());
        EXPECT_EQ(c.hours, c.span.GetHours());
        EXPECT_EQ(c.minutes, c.span.GetMinutes());
        EXPECT_EQ(c.seconds, c.span.GetSeconds());
        EXPECT_NEAR(c.totalHours, c.span.GetTotalHours(), 1e-9);
    }
    EXPECT_TRUE(COleDateTimeSpan(1.0) + COleDateTimeSpan(0.5) == COleDateTimeSpan(1.5));
    EXPECT_TRUE(COleDateTimeSpan(1.0) > COleDateTimeSpan(0.5));
}

TEST(COleDateTime, FormatsWithStrftimeCodes)
{
    const COleDateTime date(2024, 3, 5, 14, 7, 9);   // a Tuesday
    struct Case { const wchar_t* format; const wchar_t* expected; };
    // The # flag drops the leading zero of %m and turns %x into the long form. %j is the day of
    // the year, 31 + 29 + 5 = 65, padded to three digits; %w counts from Sunday as 0. The unknown
    // code %q comes out unchanged.
    const Case cases[] = {
        {L"%Y-%m-%d %H:%M:%S", L"2024-03-05 14:07:09"},
        {L"%d.%#m.%y", L"05.3.24"},
        {L"%a %A %b %B", L"Tue Tuesday Mar March"},
        {L"%I:%M %p", L"02:07 PM"},
        {L"%j %w", L"065 2"},
        {L"%x %X", L"03/05/24 14:07:09"},
        {L"%#x", L"Tuesday, March 5, 2024"},
        {L"100%% %q", L"100% %q"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, date.Format(c.format)) << CStringA(c.format).GetString();
    EXPECT_STREQ(L"12:00 AM", COleDateTime(2024, 1, 1, 0, 0, 0).Format(L"%I:%M %p"));
    // A date before day 0, so its DATE is negative.
    EXPECT_STREQ(L"1850-06-01", COleDateTime(1850, 6, 1, 0, 0, 0).Format(L"%Y-%m-%d"));
    EXPECT_FALSE(date.Format().IsEmpty());   // the user's locale format
}

TEST(COleDateTime, ReadsClockAndFileTimes)
{
    SYSTEMTIME before;
    GetLocalTime(&before);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(COleDateTime::valid, now.GetStatus());
    EXPECT_LT(std::fabs((now - COleDateTime(before)).GetTotalSeconds()), 2.0);

    // File times are UTC; the date shows the local time.
    const SYSTEMTIME utc = MakeSystemTime(2024, 7, 1, 12, 0, 0);
    FILETIME fileTime, localFileTime;
    SYSTEMTIME local;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &fileTime));
    // FileTimeToLocalFileTime applies the offset in force now, not the one that held on 1 July.
    // The expected value takes this route, so the constructor must agree with it in winter as well
    // as in summer.
    ASSERT_TRUE(FileTimeToLocalFileTime(&fileTime, &localFileTime));
    ASSERT_TRUE(FileTimeToSystemTime(&localFileTime, &local));
    EXPECT_TRUE(COleDateTime(fileTime) == COleDateTime(local));
}

TEST(CTime, LocalPartsRoundTrip)
{
    const CTime t(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(2024, t.GetYear());
    EXPECT_EQ(3, t.GetMonth());
    EXPECT_EQ(5, t.GetDay());
    EXPECT_EQ(14, t.GetHour());
    EXPECT_EQ(7, t.GetMinute());
    EXPECT_EQ(9, t.GetSecond());
    EXPECT_EQ(3, t.GetDayOfWeek());
    EXPECT_STREQ(L"2024-03-05 14:07:09 Tue", t.Format(L"%Y-%m-%d %H:%M:%S %a"));

    // 86400 + 7200 + 180 + 4 = 93784 seconds. GetHours leaves the day out and gives 2;
    // GetTotalHours includes it and gives 26.
    const CTime later = t + CTimeSpan(1, 2, 3, 4);
    const CTimeSpan span = later - t;
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(2, span.GetHours());
    EXPECT_EQ(3, span.GetMinutes());
    EXPECT_EQ(4, span.GetSeconds());
    EXPECT_EQ(26, span.GetTotalHours());
    EXPECT_EQ(93784, span.GetTotalSeconds());
    EXPECT_TRUE(later > t);
    EXPECT_TRUE(later - CTimeSpan(93784) == t);

    // Minus 90 minutes splits as in COleDateTimeSpan, with both parts negative.
    const CTimeSpan negative(0, 0, -90, 0);
    EXPECT_EQ(-1, negative.GetHours());
    EXPECT_EQ(-30, negative.GetMinutes());

    // Read before GetCurrentTime, so the later value cannot be smaller unless the clock is set
    // back.
    const __time64_t before = _time64(nullptr);
    const CTime now = CTime::GetCurrentTime();
    EXPECT_LE(before, now.GetTime());
    EXPECT_LE(now.GetTime() - before, 2);
}

} // namespace
