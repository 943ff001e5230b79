#include "foundation/FileMapping.h"

#include <cstring>

CFileMapping::~CFileMapping()
{
    Close();
}

void CFileMapping::Close()
{
    if (m_pView)
        UnmapViewOfFile(m_pView);
    if (m_hMapping)
        CloseHandle(m_hMapping);
    m_pView = nullptr;
    m_hMapping = nullptr;
    m_dwSize = 0;
}

BOOL CFileMapping::Create(LPCWSTR name, DWORD size)
{
    Close();
    m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!m_hMapping)
        return FALSE;
    m_pView = MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!m_pView) {
        Close();
        return FALSE;
    }
    // Opening a block that another process made smaller than asked maps only
    // what it holds; the usable size must not promise more than the view.
    MEMORY_BASIC_INFORMATION info = {};
    m_dwSize = size;
    if (VirtualQuery(m_pView, &info, sizeof(info)) && info.RegionSize < m_dwSize)
        m_dwSize = (DWORD)info.RegionSize;
    return TRUE;
}

BOOL CFileMapping::Write(const void* data, DWORD length)
{
    if (!m_pView || length > m_dwSize || (length && !data))
        return FALSE;
    memcpy(m_pView, data, length);
    return TRUE;
}
