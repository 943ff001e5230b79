// What the meeting timer's display counts and shows, apart from its window:
// the counter at a start, one tick of the count and its expiry, the text of
// the digits and where they sit. The display's window and the tests use the
// same steps.
#pragma once

#include "framework/String.h"

class CBeginMeetingData;

// The counter at a (re)start: the minutes in seconds when counting down
// after some minutes, else 0 (counting up, or a clock time).
int TimerStartCounter(const CBeginMeetingData& data);

// One tick of the count at local time `now`. The counter moves (after some
// minutes) unless the timer has expired and the elapsed time is not shown.
// TRUE only on the tick that expires the timer, so that whoever reacts to
// the expiry (pausing the music) does it once.
BOOL TimerTick(const CBeginMeetingData& data, __time64_t now, int& counter, BOOL& expired);

// The digits: "mm:ss" of the counter (with a leading "-" once a count-down
// has run past its end), or the clock time "hh:mm:ss", which stands at the
// target time once expired when the elapsed time is not shown.
CString TimerText(const CBeginMeetingData& data, int counter, BOOL expired, const SYSTEMTIME& now);

// The text's top-left corner in a client area for position 0-8 (row by row
// from the top left); any other position is 0.
POINT TimerTextOrigin(int position, SIZE client, SIZE text);

// A local date and time as a time value (daylight saving as the system
// decides), and back; -1 for a time that cannot be expressed.
__time64_t TimeValueFromLocal(const SYSTEMTIME& local);
BOOL LocalFromTimeValue(__time64_t value, SYSTEMTIME* pLocal);
