// Metafile bytes from files and stored records are walked record by record
// by the imaging layer's checks before the system plays them: every record
// must be of a kind whose fields were checked against its size, and the data
// must end with an end record. Bytes that fail are refused (null and a log
// line) instead of being played.
#pragma once

#include "framework/Types.h"

// An enhanced metafile from its bytes; null when they are damaged or the
// system refuses them.
HENHMETAFILE FOEnhMetaFileFromBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod);
// A Windows metafile (from its 18-byte header on, without a placeable
// header) converted to an enhanced one; null when damaged or refused.
HENHMETAFILE FOEnhMetaFileFromWinBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod);

// The checks alone; *pnTotal, when given, receives the size up to and with
// the end record.
BOOL FOCheckEnhMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal);
BOOL FOCheckWinMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal);

class CArchive;
// Reads and drops n bytes of a loading archive (a stored metafile the
// engine will not take), so the records after it still load.
void FOSkipArchiveBytes(CArchive& ar, ULONGLONG n);

// Metafiles larger than this are refused rather than read into memory.
constexpr SIZE_T FO_MAX_METAFILE_BYTES = 64u * 1024u * 1024u;
