// Byte buffers to and from one-dimensional byte safe arrays, the form in which
// automation calls pass binary data.
#pragma once

#include "framework/Types.h"
#include <oleauto.h>

// A copy of the array's data in a new buffer that the caller frees with
// delete[]; length receives the byte count: every element of every
// dimension at its element size, whatever the lower bounds. Null (length 0)
// when the array is null, its data cannot be locked or is too large, or its
// elements are strings, variants, interfaces or records.
BYTE* SafeArrayToBytes(SAFEARRAY* array, DWORD& length);

// A new VT_UI1 array (lower bound 0) holding a copy of the bytes; the caller
// destroys it with SafeArrayDestroy. Null when it cannot be made.
SAFEARRAY* BytesToSafeArray(const BYTE* data, DWORD length);
