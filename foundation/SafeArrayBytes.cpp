#include "foundation/SafeArrayBytes.h"

#include <cstring>

BYTE* SafeArrayToBytes(SAFEARRAY* array, DWORD& length)
{
    length = 0;
    if (!array)
        return nullptr;
    LONG upper = -1;
    if (FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return nullptr;
    const DWORD count = (DWORD)(upper + 1);
    void* source = nullptr;
    if (FAILED(SafeArrayAccessData(array, &source)))
        return nullptr;
    BYTE* bytes = new BYTE[count ? count : 1];
    if (count)
        memcpy(bytes, source, count);
    SafeArrayUnaccessData(array);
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
