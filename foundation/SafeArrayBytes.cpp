#include "foundation/SafeArrayBytes.h"

#include <cstring>
#include <new>

namespace {

// Elements that hold pointers (strings, variants, interfaces, records) mean
// nothing as bytes outside the array.
const USHORT kPointerElements = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT | FADF_RECORD;

// The byte size of the array's data: every element of every dimension,
// whatever their lower bounds. FALSE for what cannot be copied as bytes.
BOOL DataSize(SAFEARRAY* array, DWORD& size)
{
    if ((array->fFeatures & kPointerElements) != 0 || array->cDims == 0 || array->cbElements == 0)
        return FALSE;
    ULONGLONG total = array->cbElements;
    for (USHORT d = 0; d < array->cDims; ++d) {
        total *= array->rgsabound[d].cElements;
        if (total > MAXDWORD)
            return FALSE;
    }
    size = static_cast<DWORD>(total);
    return TRUE;
}

} // namespace

BYTE* SafeArrayToBytes(SAFEARRAY* array, DWORD& length)
{
    length = 0;
    DWORD count = 0;
    if (!array || !DataSize(array, count))
        return nullptr;
    void* source = nullptr;
    if (FAILED(SafeArrayAccessData(array, &source)))
        return nullptr;
    BYTE* bytes = new (std::nothrow) BYTE[count ? count : 1];
    if (bytes && count)
        memcpy(bytes, source, count);
    SafeArrayUnaccessData(array);
    if (bytes)
        length = count;
    return bytes;
}

SAFEARRAY* BytesToSafeArray(const BYTE* data, DWORD length)
{
    SAFEARRAYBOUND bound;
    bound.lLbound = 0;
    bound.cElements = length;
    SAFEARRAY* array = SafeArrayCreate(VT_UI1, 1, &bound);
    if (!array)
        return nullptr;
    void* target = nullptr;
    if (FAILED(SafeArrayAccessData(array, &target))) {
        SafeArrayDestroy(array);
        return nullptr;
    }
    if (length && data)
        memcpy(target, data, length);
    SafeArrayUnaccessData(array);
    return array;
}
