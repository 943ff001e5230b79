// Archives over memory for the engine tests (StoreBytes, LoadBytes), and
// readers of the stored bytes.
#pragma once

#include "tests/platform/framework/MemoryArchive.h"

#include <cstring>
#include <vector>

// Little-endian readers over stored bytes.
inline int Int32At(const std::vector<BYTE>& bytes, size_t offset)
{
    int value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

inline double DoubleAt(const std::vector<BYTE>& bytes, size_t offset)
{
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
