/*
 * Holds the timer's arithmetic and keeps no state: the caller owns the counter and the expired
 * flag and passes them to each call. TimerStartCounter seeds the counter, TimerTick moves it by
 * one and raises the flag, and TimerText turns both into digits. In the clock-time mode the
 * counter plays no part, and the current time is compared with the target instead.
 */
#include "whiteboard/tools/TimerFace.h"

#include "whiteboard/app/MeetingData.h"

#include <cstdlib>
#include <ctime>

namespace {
const int kStartAtTime = 0;
const int kCountUp = 0;
} // namespace

int TimerStartCounter(const CBeginMeetingData& data)
{
    if (data.m_nStartMode == kStartAtTime || data.m_nCountDown == kCountUp)
        return 0;
    return data.m_nMinutes * 60;
}

BOOL TimerTick(const CBeginMeetingData& data, __time64_t now, int& counter, BOOL& expired)
{
    if (data.m_nStartMode == kStartAtTime) {
        // The test repeats on every tick, but only the first one that finds
        // the target passed is the expiry.
        if (now < data.m_tStart || expired)
            return FALSE;
        expired = TRUE;
        return TRUE;
    }
    if (expired && !data.m_bShowElapsed)
        return FALSE;
    // From 2 minutes the limit is 120. Counting up from 0 and counting down from 120 both expire
    // on the 120th tick.
    const int limit = data.m_nMinutes * 60;
    BOOL reached = FALSE;
    if (data.m_nCountDown != kCountUp) {
        --counter;
        // At or below 0: a record with no minutes (older documents) still
        // ends instead of running negative without an expiry.
        reached = counter <= 0;
    } else {
        ++counter;
        reached = counter >= limit;
    }
    // The counter has already moved at this point, so the elapsed time runs on after the expiry
    // and only the report is held back.
    if (!reached || expired)
        return FALSE;
    expired = TRUE;
    return TRUE;
}

CString TimerText(const CBeginMeetingData& data, int counter, BOOL expired, const SYSTEMTIME& now)
{
    CString text;
    if (data.m_nStartMode != kStartAtTime) {
        if (expired && data.m_nCountDown != kCountUp && counter < 0) {
            // The sign is written by the format and the parts are taken from the absolute value,
            // as both / and % would give negative parts: -75 shows as "-01:15".
            const int s = std::abs(counter);
            text.Format(L"-%02d:%02d", s / 60, s % 60);
        } else {
            // Minutes are not carried into hours, so 3700 seconds show as "61:40".
            text.Format(L"%02d:%02d", counter / 60, counter % 60);
        }
        return text;
    }
    SYSTEMTIME shown = now;
    if (expired && !data.m_bShowElapsed) {
        SYSTEMTIME target = {};
        // If the target cannot be converted, the current time stays on show.
        if (LocalFromTimeValue(data.m_tStart, &target))
            shown = target;
    }
    text.Format(L"%02d:%02d:%02d", shown.wHour, shown.wMinute, shown.wSecond);
    return text;
}

POINT TimerTextOrigin(int position, SIZE client, SIZE text)
{
    if (position < 0 || position > 8)
        position = 0;
    // Position 5 gives column 2 and row 1: the right edge, halfway down. Text larger than the
    // client area gets a negative origin when centred or set to the far edge.
    const int column = position % 3;
    const int row = position / 3;
    POINT p;
    p.x = column == 0 ? 0 : column == 1 ? (client.cx - text.cx) / 2 : client.cx - text.cx;
    p.y = row == 0 ? 0 : row == 1 ? (client.cy - text.cy) / 2 : client.cy - text.cy;
    return p;
}

__time64_t TimeValueFromLocal(const SYSTEMTIME& local)
{
    struct tm t = {};
    t.tm_year = local.wYear - 1900;
    t.tm_mon = local.wMonth - 1;
    t.tm_mday = local.wDay;
    t.tm_hour = local.wHour;
    t.tm_min = local.wMinute;
    t.tm_sec = local.wSecond;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

BOOL LocalFromTimeValue(__time64_t value, SYSTEMTIME* pLocal)
{
    struct tm t = {};
    // The -1 of a failed TimeValueFromLocal is refused here too, and on FALSE the caller's
    // structure is left untouched.
    if (value < 0 || _localtime64_s(&t, &value) != 0)
        return FALSE;
    SYSTEMTIME s = {};
    s.wYear = static_cast<WORD>(t.tm_year + 1900);
    s.wMonth = static_cast<WORD>(t.tm_mon + 1);
    s.wDay = static_cast<WORD>(t.tm_mday);
    s.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    s.wHour = static_cast<WORD>(t.tm_hour);
    s.wMinute = static_cast<WORD>(t.tm_min);
    s.wSecond = static_cast<WORD>(t.tm_sec);
    *pLocal = s;
    return TRUE;
}
