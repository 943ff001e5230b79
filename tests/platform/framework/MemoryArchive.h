// Archives over memory for the tests: the bytes a storing archive wrote,
// and a loading archive over given bytes.
#pragma once

#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <vector>

// The bytes write(ar) puts into a storing archive.
template<class F> std::vector<BYTE> StoreBytes(F&& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs read(ar) on a loading archive over bytes.
template<class F> void LoadBytes(const std::vector<BYTE>& bytes, F&& read)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    read(ar);
}
