// The calendar's month grid: leap years, the weekday of the first day, and
// where the days of a month fall in the six rows of the grid.
#include "engine/controls/FOCalendarMonth.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A month laid out over a 7-column grid whose cells are 10 x 10 units: the
// rectangle's margins are 4 and its 8 rows and 7 columns exactly 10 each.
std::unique_ptr<CFOYueObj> LaidOut(int nYear, int nMonth)
{
    std::unique_ptr<CFOYueObj> month(new CFOYueObj(nYear, nMonth, 1));
    month->m_rect = CRect(0, 0, 78, 88);
    month->RebuildDays();
    return month;
}

struct MonthCase
{
    int year, month;
    int days, firstWeekday;
    // Row and column of the last day.
    int lastRow, lastColumn;
};
}

TEST(CalendarMonth, DaysFirstWeekdayAndTheRowOfTheLastDay)
{
    const MonthCase cases[] = {
        {2024, 2, 29, 4, 4, 4},  // leap year: day 1 on a Thursday
        {2100, 2, 28, 1, 4, 0},  // a century that is not a leap year
        {2000, 2, 29, 2, 4, 2},  // a fourth century that is
        {2026, 3, 31, 0, 4, 2},  // begins on a Sunday
        {2025, 3, 31, 6, 5, 1},  // 31 days from a Saturday: all six rows
        {2026, 8, 31, 6, 5, 1},
        {1582, 10, 31, 1, 4, 3}, // before the switch: counted in the Julian calendar
        {2024, 12, 31, 0, 4, 2},
    };
    for (const MonthCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        std::unique_ptr<CFOYueObj> pMonth = LaidOut(c.year, c.month);
        CFOYueObj& month = *pMonth;
        EXPECT_EQ(c.days, month.GetDaysInMonth());
        EXPECT_EQ(c.firstWeekday, month.GetFirstWeekday());
        ASSERT_EQ(c.days, month.GetDayCount());
        const CFODayObj* pFirst = month.GetDay(0);
        EXPECT_EQ(c.firstWeekday, pFirst->m_nColumn);
        EXPECT_EQ(CRect(4 + 10 * c.firstWeekday, 24, 14 + 10 * c.firstWeekday, 30), pFirst->m_rcCell);
        const CFODayObj* pLast = month.GetDay(c.days - 1);
        EXPECT_EQ(c.lastColumn, pLast->m_nColumn);
        EXPECT_EQ(24 + 10 * c.lastRow, pLast->m_rcCell.top);
        EXPECT_EQ(4 + 10 * c.lastColumn, pLast->m_rcCell.left);
        // Every day in order, numbered and dated, one column after the other.
        for (int i = 0; i < c.days; ++i)
        {
            const CFODayObj* pDay = month.GetDay(i);
            EXPECT_EQ(i + 1, pDay->m_nDay);
            EXPECT_EQ(c.month, pDay->m_nMonth);
            EXPECT_EQ(c.year, pDay->m_nYear);
            EXPECT_EQ((c.firstWeekday + i) % 7, pDay->m_nColumn);
            EXPECT_EQ(CFODayObj::kUnmarked, pDay->m_nMark);
            EXPECT_FALSE(pDay->m_bSelected);
            const int nRow = (c.firstWeekday + i) / 7;
            EXPECT_EQ(nRow % 2 == 0, pDay->m_bOddRow != FALSE);
        }
    }
}

TEST(CalendarMonth, DayTextsAreTwoCharactersWide)
{
    std::unique_ptr<CFOYueObj> pMonth = LaidOut(2024, 2);
    CFOYueObj& month = *pMonth;
    EXPECT_STREQ(L" 1", month.GetDay(0)->m_strText.GetString());
    EXPECT_STREQ(L"29", month.GetDay(28)->m_strText.GetString());
}

TEST(CalendarMonth, JulianDayNumbers)
{
    EXPECT_EQ(2451545, CFOYueObj::JulianDay(1, 1, 2000));
    EXPECT_EQ(2299161, CFOYueObj::JulianDay(10, 15, 1582)); // first Gregorian day
    EXPECT_EQ(2299160, CFOYueObj::JulianDay(10, 4, 1582));  // last Julian day
}

TEST(CalendarMonth, ARebuildReplacesTheCellsAndATinyRectangleStillLaysOut)
{
    std::unique_ptr<CFOYueObj> pMonth = LaidOut(2024, 2);
    CFOYueObj& month = *pMonth;
    month.RebuildDays();
    EXPECT_EQ(29, month.GetDayCount());
    month.m_rect = CRect(10, 10, 12, 12); // smaller than the margins
    month.RebuildDays();
    EXPECT_EQ(29, month.GetDayCount());
}

TEST(CalendarMonth, MadeForTodayAndCopiedForToday)
{
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    CFOYueObj now;
    EXPECT_EQ(today.wYear, now.GetYear());
    EXPECT_EQ(today.wMonth - 1, now.GetMonthIndex());
    // A copy shows the month current when it is made, not the source's.
    CFOYueObj old(1999, 5, 1);
    old.m_rect = CRect(0, 0, 78, 88);
    old.RebuildDays();
    std::unique_ptr<CFOYueObj> copy(old.Clone());
    EXPECT_EQ(today.wYear, copy->GetYear());
    EXPECT_EQ(today.wMonth - 1, copy->GetMonthIndex());
    EXPECT_EQ(old.GetDayCount(), copy->GetDayCount());
}
