// The fields of a program's option record, each written or read by one call
// whichever way the archive goes, so that a record's byte order reads off
// one list: ints and colours as four bytes, strings as the archive writes
// them, a rectangle as its four edges (left, top, right, bottom) and a hot
// key as its own stored record. Both programs' option files hold these.
#pragma once

#include "framework/Geometry.h"
#include "framework/String.h"

#include <windows.h>

class CArchive;
class CHotKey;

namespace optionfields {

void Field(CArchive& ar, int& value);
void Field(CArchive& ar, COLORREF& value);
void Field(CArchive& ar, CString& value);
void Field(CArchive& ar, CRect& value);
void Field(CArchive& ar, CHotKey& key);

// The fields in the order given.
template<class... T> void Fields(CArchive& ar, T&... fields)
{
    (Field(ar, fields), ...);
}

} // namespace optionfields
