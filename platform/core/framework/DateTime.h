// Dates and times: COleDateTime (an OLE DATE, days since 1899-12-30, with a
// valid/invalid/null status) and CTime (seconds since 1970, local time), each
// with its span type.
#pragma once

#include "framework/Types.h"
#include "framework/String.h"
#include <ctime>

// winbase.h maps GetCurrentTime() to GetTickCount(); here it is the static member.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

// A length of time as a signed number of days with a status beside it. The comparisons and the
// conversion to double read only the number, so a caller that may hold an invalid or null span
// checks GetStatus first.
class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    // Totals give the whole span in one unit with its fraction, while the parts below split it:
    // 1.5 days is 36 total hours, but GetDays gives 1 and GetHours 12.
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // Parts of the span rounded to whole seconds; negative spans give negative parts.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    // Goes through operator+ so that a bad status on either side ends up in this span.
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    // The constructor sets valid, so the status has to be copied back.
    COleDateTimeSpan operator-() const { COleDateTimeSpan r(-m_span); r.m_status = m_status; return r; }
    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const COleDateTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    double m_span;
    DateTimeSpanStatus m_status;
};

// A moment held as an OLE DATE with a status. Setting it from fields or numbers reports a bad
// value through the status, not an exception, and arithmetic passes a bad status on to its result.
class COleDateTime
{
public:
    // The conversions and CheckRange set only valid or invalid. A caller can mark a missing date
    // as null, and Format then returns empty text.
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    // A number out of range is kept but marked invalid, whereas a failed conversion from fields
    // stores 0.
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) { CheckRange(); }
    // The assignment sets both members whether the conversion succeeds or fails, so none is left
    // uninitialised.
    COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
    // File times are UTC; the date holds the local time, as the shell shows it.
    COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }

    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    COleDateTime& operator=(const FILETIME& filetimeSrc);

    // 0 on success; otherwise the date becomes invalid. Years 100 to 9999.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    DateTimeStatus GetStatus() const { return m_status; }
    // Changes the status alone. CheckRange is not run, so valid belongs only on a number already
    // in range.
    void SetStatus(DateTimeStatus status) { m_status = status; }
    // Returns false and leaves sysTime untouched unless the date is valid. Milliseconds come back
    // as 0, since the time is rounded to whole seconds.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // -1 unless the date is valid. Times are rounded to the nearest second.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January

    // The bare number without its status: a date that failed to convert reads as 0, the same as 30
    // December 1899.
    operator DATE() const { return m_dt; }

    // strftime codes (%Y-%m-%d %H:%M:%S, %A, %B, %#d ...).
    CString Format(LPCTSTR pFormat) const;
    // The user's locale format; flags as VarBstrFromDate (VAR_DATEVALUEONLY ...).
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    // Positive when the argument is the earlier date; invalid when either date is not valid.
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // Compared as points in time: before 1899-12-30 the DATE fraction counts
    // forward while the day counts back, so plain DATE order would be wrong.
    bool operator==(const COleDateTime& date) const;
    // This and the remaining comparisons are built on == and <, so a change to those two carries
    // over.
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    // For example 2.5 is 1 January 1900 12:00, and -1.25 is 29 December 1899 06:00.
    DATE m_dt;
    DateTimeStatus m_status;

private:
    void CheckRange();
    bool GetParts(SYSTEMTIME& parts) const;
};

// A signed count of whole seconds in plain integer arithmetic. There is no status, so nothing
// marks a bad value.
class CTimeSpan
{
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) : m_timeSpan(time) {}
    // The cast comes first so that the product is worked out in 64 bits: 30000 days are 2592000000
    // seconds, more than a 32-bit LONG holds.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(((static_cast<__time64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    // A part is the total in its unit less what the next larger unit covers. 100000 seconds give 1
    // day, 27 - 24 = 3 hours, 1666 - 1620 = 46 minutes and 100000 - 99960 = 40 seconds.
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    // Division truncates toward zero, so parts of a negative span are not positive: -90 seconds is
    // -1 minute and -30 seconds.
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

private:
    __time64_t m_timeSpan;
};

// A moment as a count of seconds since 1970 in UTC. Local time comes in only where fields are
// read, formatted or passed to the constructor, so comparing and subtracting do not depend on the
// time zone.
class CTime
{
public:
    static CTime GetCurrentTime() { return CTime(_time64(nullptr)); }

    CTime() : m_time(0) {}
    CTime(__time64_t time) : m_time(time) {}
    // Local time; nDST < 0 lets the run-time library decide about daylight saving.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    __time64_t GetTime() const { return m_time; }
    // Parts in local time.
    int GetYear() const { return LocalParts().tm_year + 1900; }
    // tm counts months from 0, hence the offset. Each getter converts m_time again, so code that
    // needs several fields repeats that work.
    int GetMonth() const { return LocalParts().tm_mon + 1; }
    int GetDay() const { return LocalParts().tm_mday; }
    int GetHour() const { return LocalParts().tm_hour; }
    int GetMinute() const { return LocalParts().tm_min; }
    int GetSecond() const { return LocalParts().tm_sec; }
    int GetDayOfWeek() const { return LocalParts().tm_wday + 1; } // 1 = Sunday

    // strftime codes, in local time.
    CString Format(LPCTSTR pFormat) const;

    // Adds elapsed seconds, not calendar days: one day is 86400 seconds, so the local hour shifts
    // if daylight saving changes in between.
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

private:
    struct tm LocalParts() const;

    __time64_t m_time;
};
