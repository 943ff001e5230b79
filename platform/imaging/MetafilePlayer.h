// Plays an enhanced metafile into a DC record by record, skipping records
// whose cost in GDI grows with their size in device pixels (ellipses and
// arcs, curves, paths, text in huge fonts, very wide pens, stretched
// bitmaps) when that size is out of all proportion to a picture, and
// drawing whose points land far outside it (GDI rasterises in 32-bit
// integers): a damaged coordinate or transform must neither keep GDI busy
// for minutes nor overflow it. The records themselves are checked
// beforehand (MetafileCheck.h); the engine's metafile shapes can play
// through this too.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace qvimg {

// As PlayEnhMetaFile; false when GDI fails or the records' total drawing
// size runs past the budget (the picture is then incomplete).
bool PlayMetafileGuarded(HDC dc, HENHMETAFILE emf, const RECT& rect);

} // namespace qvimg
