/*
 * Makes a new folder in the temporary directory and removes it with its contents when the object
 * goes. The constructor leaves the path empty if no folder could be made, and the destructor then
 * removes nothing. Removal works depth first, and the byte helpers report a file they cannot open
 * as a gtest failure.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

ScratchFolder::ScratchFolder()
{
    TCHAR temp[MAX_PATH];
    DWORD n = GetTempPath(MAX_PATH, temp);
    EXPECT_TRUE(n > 0 && n < MAX_PATH);
    // Process id and tick count keep parallel runs and repeats apart.
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString path;
        path.Format(_T("%sqvscratch-%lu-%lu-%d"), temp, GetCurrentProcessId(), GetTickCount(), attempt);
        // CreateDirectory fails on a name already taken, so success means the folder is new;
        // otherwise the next attempt number changes the name.
        if (CreateDirectory(path, NULL)) {
            m_path = path;
            return;
        }
    }
    ADD_FAILURE() << "no scratch folder";
}

ScratchFolder::~ScratchFolder()
{
    if (!m_path.IsEmpty())
        RemoveTree(m_path);
}

void RemoveTree(LPCTSTR path)
{
    const CString root = path;
    const DWORD attr = GetFileAttributes(root);
    if (attr == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFile refuses a read-only file, so the attributes are reset first.
        SetFileAttributes(root, FILE_ATTRIBUTE_NORMAL);
        DeleteFile(root);
        return;
    }
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(root + _T("\\*"), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name = data.cFileName;
            // Following these two entries would recurse into the same folder or climb to its
            // parent.
            if (name != _T(".") && name != _T(".."))
                RemoveTree(root + _T("\\") + name);
        } while (FindNextFile(find, &data));
        // The search handle must be closed before RemoveDirectory, as an open one keeps the folder
        // in use.
        FindClose(find);
    }
    RemoveDirectory(root);
}

CString ScratchFolder::Path(LPCTSTR name) const
{
    return m_path + _T("\\") + name;
}

std::vector<CString> ScratchFolder::Files() const
{
    std::vector<CString> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(m_path + _T("\\*"), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

std::vector<BYTE> ReadWholeFile(LPCTSTR path)
{
    std::vector<BYTE> bytes;
    HANDLE h = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot read " << CStringA(path).GetString();
        return bytes;
    }
    bytes.resize(GetFileSize(h, NULL));
    DWORD n = 0;
    if (!bytes.empty())
        ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, NULL);
    CloseHandle(h);
    // Keeps only the bytes really read.
    bytes.resize(n);
    return bytes;
}

void WriteWholeFile(LPCTSTR path, const std::vector<BYTE>& bytes)
{
    HANDLE h = CreateFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    if (!bytes.empty())
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, NULL);
    // Closed before the length check, because a failed ASSERT_EQ returns at once.
    CloseHandle(h);
    ASSERT_EQ(n, bytes.size());
}
