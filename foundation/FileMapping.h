// A named block of shared memory on the paging file. Every process that
// creates the same name maps the same bytes.
#pragma once

#include "framework/Types.h"

class CFileMapping
{
public:
    CFileMapping() = default;
    virtual ~CFileMapping();
    CFileMapping(const CFileMapping&) = delete;
    CFileMapping& operator=(const CFileMapping&) = delete;

    // Creates the block, or opens it when another process already did, and
    // maps all of it read-write. FALSE when either step fails. A block that
    // already existed keeps the size its creator gave it.
    BOOL Create(LPCWSTR name, DWORD size);

    // Copies the bytes to the start of the block. FALSE, and nothing
    // written, when the block is not mapped or holds fewer than length bytes.
    BOOL Write(const void* data, DWORD length);

    // The mapped bytes (null before Create) and how many may be used.
    void* GetData() const { return m_pView; }
    DWORD GetSize() const { return m_dwSize; }

private:
    void Close();

    HANDLE m_hMapping = nullptr;
    void* m_pView = nullptr;
    DWORD m_dwSize = 0;
};
