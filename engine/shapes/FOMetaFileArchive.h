// An enhanced metafile inside a shape's stored record: a DWORD count, then
// that many bytes of the metafile (a count of 0 for none).
#pragma once

#include "framework/Types.h"

class CArchive;

// Throws an archive exception when the metafile's bytes cannot be taken.
void FOStoreEnhMetaFile(CArchive& ar, HENHMETAFILE hEnh);

// The metafile of the nBytes that follow a count just read: null for none,
// for more than the engine takes (logged and passed over, so the records
// after it still load) and for bytes the checks refuse.
HENHMETAFILE FOLoadEnhMetaFileBits(CArchive& ar, DWORD nBytes, LPCWSTR pszClass);
