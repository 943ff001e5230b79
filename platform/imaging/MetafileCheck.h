// Checks of metafile records before GDI plays them. GDI trusts the counts,
// offsets and object indices inside records, and reads outside the record
// (or the process) when they are damaged; these checks walk every record and
// accept only kinds whose fields they have checked against the record's
// size. A metafile with any other kind of record is refused.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>

namespace qvimg {

// data: a Windows metafile from its 18-byte header (after any placeable
// header). true when every record up to the end record checks; total is then
// the metafile's size up to and with the end record.
bool CheckWindowsMetafile(const BYTE* data, size_t size, size_t& total);

// data: an enhanced metafile from its header record; total as above.
bool CheckEnhancedMetafile(const BYTE* data, size_t size, size_t& total);

} // namespace qvimg
