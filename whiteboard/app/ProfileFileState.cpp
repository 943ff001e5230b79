/*
 * Decides whether a file and the small parts still match what was last remembered, answering FALSE
 * whenever that cannot be established.
 */
#include "whiteboard/app/ProfileFileState.h"

#include <utility>

BOOL CProfileFileState::ReadStamp(LPCTSTR path, Stamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path == nullptr || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296 bytes.
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.written = data.ftLastWriteTime;
    return TRUE;
}

void CProfileFileState::Remember(LPCTSTR path, std::vector<BYTE> smallParts)
{
    // When the file cannot be read, the state becomes the same as after Forget.
    m_bKnown = ReadStamp(path, m_stamp);
    m_path = m_bKnown ? path : L"";
    m_smallParts = m_bKnown ? std::move(smallParts) : std::vector<BYTE>();
}

void CProfileFileState::Forget()
{
    m_bKnown = FALSE;
    m_path.Empty();
    m_smallParts.clear();
}

BOOL CProfileFileState::IsUnchanged(LPCTSTR path, const std::vector<BYTE>& smallParts) const
{
    Stamp now;
    // Case is ignored, as Windows file names normally ignore it.
    if (!m_bKnown || path == nullptr || m_path.CompareNoCase(path) != 0 || !ReadStamp(path, now))
        return FALSE;
    return now.size == m_stamp.size && ::CompareFileTime(&now.written, &m_stamp.written) == 0 &&
           smallParts == m_smallParts;
}
