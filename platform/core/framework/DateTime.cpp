/*
 * Converts between calendar fields, OLE dates and 64-bit second counts, and formats both kinds of
 * date through one strftime-like routine. COleDateTime checks fields on the way in and stores a
 * double with a status; GetParts turns that back into fields for the getters and for text. Date
 * arithmetic goes through a linear day count, because the time fraction of a negative DATE runs
 * against its sign. The status has to be looked at before the number, since a failed conversion
 * leaves 0, which is also a real date. CTime leaves calendar and zone work to the run-time
 * library.
 */
#include "framework/DateTime.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

// DATE 0 is 1899-12-30, which is day -25569 counted from 1970-01-01.
const long long kOleEpochDays = -25569;
const double kMinDate = -657434.0;          // 0100-01-01
// The limit stops at the last whole second, so rounding in GetParts cannot carry a date that
// passed CheckRange into year 10000.
const double kMaxDate = 2958465.999988426;  // 9999-12-31 23:59:59

// Days between 1970-01-01 and a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day)
{
    // The year is taken to begin in March, which puts the leap day at its end. 1 January 1970
    // becomes year 1969: era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // March is month 0 here and February 11. (153 * m + 2) / 5 gives the days before month m: 0,
    // 31, 61, 92 for March to June.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil with the same March-based year. Day 0 becomes 719468: era 4, dayOfEra
// 135080, yearOfEra 369, dayOfYear 306, mp 10, which is 1 January 1970.
void CivilFromDays(long long days, int& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days already passed before dividing by 365. The last term keeps the final
    // day of an era, 146096, in year 399 instead of 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// A DATE counts whole days back from 1899-12-30 when negative but its time
// fraction always forward (-1.25 is 29 Dec 06:00). The linear value counts
// both forward, so it can be compared and added to.
double LinearFromDate(double dt)
{
    if (dt >= 0)
        return dt;
    // For -1.25 the day is -1 and the rest -0.25, so the result is -0.75.
    const double day = std::trunc(dt);
    return day - (dt - day);
}

double DateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // floor, not trunc, finds the day the moment falls in: -0.75 lies in day -1 with 0.25 of it
    // gone, giving -1.25 again.
    const double day = std::floor(linear);
    return day - (linear - day);
}

// Calendar fields for formatting; dayOfWeek 0 = Sunday, dayOfYear 1 = 1 January.
struct Parts
{
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

void AppendNumber(std::wstring& out, int value, int width, bool noPadding)
{
    wchar_t text[16];
    swprintf(text, 16, L"%0*d", noPadding ? 1 : width, value);
    out += text;
}

std::wstring TimeZoneName()
{
    TIME_ZONE_INFORMATION info;
    const DWORD id = GetTimeZoneInformation(&info);
    return id == TIME_ZONE_ID_DAYLIGHT ? info.DaylightName : info.StandardName;
}

// strftime's codes with the "C" locale's English names, as the run-time
// library would produce them, but for every year the date types can hold.
std::wstring FormatParts(const Parts& p, const wchar_t* format)
{
    static const wchar_t* const dayNames[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                              L"Thursday", L"Friday", L"Saturday"};
    static const wchar_t* const monthNames[] = {L"January", L"February", L"March", L"April",
                                                L"May", L"June", L"July", L"August",
                                                L"September", L"October", L"November", L"December"};
    std::wstring out;
    for (const wchar_t* c = format; c && *c; ++c)
    {
        if (*c != L'%')
        {
            out += *c;
            continue;
        }
        // A # after the percent sign drops the zero padding of numbers and picks the long form of
        // %c and %x.
        const bool alt = c[1] == L'#';
        if (alt)
            ++c;
        // A lone % at the end of the pattern is dropped; stepping on would carry the loop past the
        // terminator.
        if (!c[1])
            break;
        ++c;
        switch (*c)
        {
        case L'a': out.append(dayNames[p.dayOfWeek], 3); break;
        case L'A': out += dayNames[p.dayOfWeek]; break;
        case L'b': out.append(monthNames[p.month - 1], 3); break;
        case L'B': out += monthNames[p.month - 1]; break;
        case L'c': out += FormatParts(p, alt ? L"%A, %B %#d, %Y %H:%M:%S" : L"%m/%d/%y %H:%M:%S"); break;
        case L'x': out += FormatParts(p, alt ? L"%A, %B %#d, %Y" : L"%m/%d/%y"); break;
        case L'X': out += FormatParts(p, L"%H:%M:%S"); break;
        case L'd': AppendNumber(out, p.day, 2, alt); break;
        case L'H': AppendNumber(out, p.hour, 2, alt); break;
        // The 12-hour clock has no 0: hours 0 and 12 both print 12, and 13 prints 01.
        case L'I': AppendNumber(out, p.hour % 12 ? p.hour % 12 : 12, 2, alt); break;
        case L'j': AppendNumber(out, p.dayOfYear, 3, alt); break;
        case L'm': AppendNumber(out, p.month, 2, alt); break;
        case L'M': AppendNumber(out, p.minute, 2, alt); break;
        case L'p': out += p.hour < 12 ? L"AM" : L"PM"; break;
        case L'S': AppendNumber(out, p.second, 2, alt); break;
        // Weeks start on Sunday and the days before the first Sunday are week 0. With 1 January a
        // Sunday, (1 - 1 + 7 - 0) / 7 is 1; with a Saturday, (1 - 1 + 7 - 6) / 7 is 0.
        case L'U': AppendNumber(out, (p.dayOfYear - 1 + 7 - p.dayOfWeek) / 7, 2, alt); break;
        // The same count with Monday first: (dayOfWeek + 6) % 7 renumbers Monday as 0 and Sunday
        // as 6.
        case L'W': AppendNumber(out, (p.dayOfYear - 1 + 7 - (p.dayOfWeek + 6) % 7) / 7, 2, alt); break;
        case L'w': AppendNumber(out, p.dayOfWeek, 1, alt); break;
        case L'y': AppendNumber(out, p.year % 100, 2, alt); break;
        case L'Y': AppendNumber(out, p.year, 1, alt); break;
        case L'z':
        case L'Z': out += TimeZoneName(); break;
        case L'%': out += L'%'; break;
        default: // unknown codes stay as written
            out += L'%';
            if (alt)
                out += L'#';
            out += *c;
            break;
        }
    }
    return out;
}

} // namespace

// --- COleDateTimeSpan ---

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // Worked out in double, so large day counts do not overflow an integer. Parts may exceed their
    // usual range: 1 day and 30 hours make 54 hours, or 2.25 days.
    const double seconds = ((static_cast<double>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs;
    m_span = seconds / 86400.0;
    m_status = valid;
}

namespace {
// The getters round the whole span to seconds first and split it afterwards. Truncating the double
// directly could show one minute as 59 seconds when its fraction falls just short.
long long RoundedSeconds(double days) { return std::llround(days * 86400.0); }
}

LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(RoundedSeconds(m_span) / 86400); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(RoundedSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(RoundedSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(RoundedSeconds(m_span) % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    // The constructor marked the sum valid, so a bad operand's status is carried over here; if
    // both are bad the left one wins.
    if (m_status != valid || other.m_status != valid)
        result.m_status = m_status != valid ? m_status : other.m_status;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

// --- COleDateTime ---

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

// Can only change the status to invalid and leaves m_dt as it is, so callers set valid first.
void COleDateTime::CheckRange()
{
    if (!(m_dt >= kMinDate && m_dt <= kMaxDate)) // also catches NaN
        m_status = invalid;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    m_dt = dtSrc;
    m_status = valid;
    CheckRange();
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc)
{
    FILETIME local;
    SYSTEMTIME st;
    if (FileTimeToLocalFileTime(&filetimeSrc, &local) && FileTimeToSystemTime(&local, &st))
    {
        *this = st;
    }
    else
    {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The month test has to come before DaysInMonth, which uses the month as an array index.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 ||
        nSec < 0 || nSec > 59)
    {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const double day = static_cast<double>(DaysFromCivil(nYear, nMonth, nDay) - kOleEpochDays);
    const double time = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    // Before the epoch the time is subtracted to keep the DATE convention: 29 December 1899 06:00
    // is day -1 and time 0.25, stored as -1.25.
    m_dt = day >= 0 ? day + time : day - time;
    m_status = valid;
    return 0;
}

bool COleDateTime::GetParts(SYSTEMTIME& st) const
{
    if (m_status != valid)
        return false;
    const double day = std::trunc(m_dt);
    long long dayNumber = static_cast<long long>(day);
    long long seconds = std::llround(std::fabs(m_dt - day) * 86400.0);
    if (seconds >= 86400) // 23:59:59.6 rounds into the next day
    {
        seconds -= 86400;
        // Right for negative days as well: the last half second of day -1 becomes midnight of day
        // 0.
        ++dayNumber;
    }
    int year, month, dayOfMonth;
    CivilFromDays(dayNumber + kOleEpochDays, year, month, dayOfMonth);
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(dayOfMonth);
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    st.wMilliseconds = 0;
    // 1970-01-01 was a Thursday.
    const long long weekday = (dayNumber + kOleEpochDays + 4) % 7;
    // The remainder takes the sign of the dividend, so early days need 7 added: DATE 0 gives
    // -25565 % 7 = -1, hence 6, a Saturday.
    st.wDayOfWeek = static_cast<WORD>(weekday < 0 ? weekday + 7 : weekday);
    return true;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    return GetParts(sysTime);
}

int COleDateTime::GetYear() const { SYSTEMTIME st; return GetParts(st) ? st.wYear : -1; }
int COleDateTime::GetMonth() const { SYSTEMTIME st; return GetParts(st) ? st.wMonth : -1; }
int COleDateTime::GetDay() const { SYSTEMTIME st; return GetParts(st) ? st.wDay : -1; }
int COleDateTime::GetHour() const { SYSTEMTIME st; return GetParts(st) ? st.wHour : -1; }
int COleDateTime::GetMinute() const { SYSTEMTIME st; return GetParts(st) ? st.wMinute : -1; }
int COleDateTime::GetSecond() const { SYSTEMTIME st; return GetParts(st) ? st.wSecond : -1; }
int COleDateTime::GetDayOfWeek() const { SYSTEMTIME st; return GetParts(st) ? st.wDayOfWeek + 1 : -1; }

int COleDateTime::GetDayOfYear() const
{
    SYSTEMTIME st;
    if (!GetParts(st))
        return -1;
    return static_cast<int>(DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(st.wYear, 1, 1)) + 1;
}

CString COleDateTime::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    SYSTEMTIME st;
    if (!GetParts(st))
        return CString(L"Invalid DateTime");
    const Parts parts = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                         st.wDayOfWeek, GetDayOfYear()};
    const std::wstring text = FormatParts(parts, pFormat);
    return CString(text.c_str(), static_cast<int>(text.size()));
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(L"Invalid DateTime");
    // VarBstrFromDate hands over a BSTR that the caller has to free, which is done once the result
    // is built.
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text)))
        return CString();
    CString result(text, static_cast<int>(SysStringLen(text)));
    SysFreeString(text);
    return result;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid)
    {
        // A date that is not valid passes on its own status, such as null; a bad span makes a
        // valid date invalid.
        result.m_status = m_status != valid ? m_status : invalid;
        return result;
    }
    // Assigning a DATE runs CheckRange, so a sum out of range becomes invalid. For -1.25 plus one
    // day, -0.75 + 1 = 0.25, which is 30 December 1899 06:00.
    result = DateFromLinear(LinearFromDate(m_dt) + span.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // 0.25 minus -1.25 is 0.25 + 0.75 = 1 day on the linear values, where the raw numbers would
    // give 1.5.
    COleDateTimeSpan result(LinearFromDate(m_dt) - LinearFromDate(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    return m_status == date.m_status && m_dt == date.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // On 29 December 1899, 06:00 is -1.25 and 18:00 is -1.75; as -0.75 and -0.25 they sort
    // correctly. The status plays no part.
    return LinearFromDate(m_dt) < LinearFromDate(date.m_dt);
}

// --- CTime ---

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm parts = {};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMin;
    parts.tm_sec = nSec;
    parts.tm_isdst = nDST;
    // Takes the fields as local time and carries overflowing ones on, so month 13 becomes January
    // of the next year. A time that cannot be represented gives -1.
    m_time = _mktime64(&parts);
    ASSERT(m_time != -1);
}

struct tm CTime::LocalParts() const
{
    struct tm parts = {};
    _localtime64_s(&parts, &m_time);
    return parts;
}

CString CTime::Format(LPCTSTR pFormat) const
{
    const struct tm t = LocalParts();
    // Parts counts months and days of the year from 1, tm from 0.
    const Parts parts = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                         t.tm_wday, t.tm_yday + 1};
    const std::wstring text = FormatParts(parts, pFormat);
    return CString(text.c_str(), static_cast<int>(text.size()));
}
