// Reading point lists out of stored records. A damaged or hostile count must
// not make the loader take memory the data cannot fill, so a list is sized
// once, at its final size, and only after the count has been checked against
// the bytes that remain in the archive.
#pragma once

#include "framework/Types.h"

#include <vector>

class CArchive;

// Reads nCount points (x then y, 32-bit each) into out, replacing it. A
// negative count is a bad-index archive error; a count the remaining data
// cannot hold is an end-of-file archive error, raised before anything is
// allocated.
void FOReadStoredPoints(CArchive& ar, std::vector<POINT>& out, int nCount);

// Stores the points as FOReadStoredPoints reads them (without the count).
void FOWriteStoredPoints(CArchive& ar, const POINT* pts, int nCount);
