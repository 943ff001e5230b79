// A shape's name split into the text before a number that ends it and that
// number: "Free Line12" is "Free Line" and 12. Pages that number their
// shapes' names give every pen stroke a name of its own; kept apart, the
// strokes of one pen still read one attribute record (named by the text
// before the number) and each keeps only its number. Joining the two gives
// back the exact name: a split never takes a leading zero into the number
// (so "Line007" is "Line00" and 7) nor more digits than an int holds.
#pragma once

#include "framework/String.h"

namespace FONumberedName
{
// No number: the whole name is the text.
const int kNone = -1;

// The number that ends name (kNone without one) and, in nHeadLength, the
// length of the text before it (the whole name's without a number). Builds
// no string: most names a page loads end in no number.
int Split(const CString& name, int& nHeadLength);
// The same for nLength characters at text.
int Split(const wchar_t* text, int nLength, int& nHeadLength);
// head followed by nNumber in decimal (head alone for kNone).
CString Join(const CString& head, int nNumber);
// Whether head followed by nNumber reads text, compared as CString::Compare
// does, or as CompareNoCase does with bIgnoreCase; builds no string.
bool Matches(const CString& head, int nNumber, LPCWSTR text, bool bIgnoreCase = false);
} // namespace FONumberedName
