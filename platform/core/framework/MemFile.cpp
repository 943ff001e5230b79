/*
 * Implements a file held in one contiguous memory block, with a position, a logical length and a
 * capacity that is at least that length. Reads stop at the length, while writes and SetLength go
 * through GrowFile to obtain capacity first. The block is either the object's own, released by
 * Close, or one lent through Attach, which Close leaves to the caller.
 */
#include "framework/MemFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

// The members are cleared first because Attach inspects m_lpBuffer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL), m_bAutoDelete(TRUE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    ASSERT(m_lpBuffer == NULL);
    if (m_lpBuffer != NULL && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // Without growth the buffer counts as existing content, readable at once. With growth it is
    // only capacity and the file starts empty; GrowFile may then realloc it, so it must come from
    // the malloc family.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// The caller takes over the block; one allocated by GrowFile must be released with std::free.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position at or past the end reads nothing, which also keeps the unsigned subtraction below
    // from wrapping.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    SIZE_T left = m_nFileSize - m_nPosition;
    UINT n = left < nCount ? static_cast<UINT>(left) : nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    SIZE_T end = m_nPosition + nCount;
    if (end < m_nPosition) // wrapped
        AfxThrowMemoryException();
    // Growing comes before any change, so a failure leaves length and position intact.
    GrowFile(end);
    // A seek past the end leaves a gap; it reads back as zeros.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize)
        m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Any origin other than begin or current counts from the end.
    LONGLONG base = nFrom == begin ? 0 : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                                           : static_cast<LONGLONG>(m_nFileSize);
    LONGLONG position = base + lOff;
    if (position < 0 || static_cast<ULONGLONG>(position) > static_cast<SIZE_T>(-1))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(position);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > static_cast<SIZE_T>(-1))
        AfxThrowMemoryException();
    SIZE_T length = static_cast<SIZE_T>(dwNewLen);
    if (length > m_nFileSize) {
        GrowFile(length);
        // Clears bytes that may remain from before an earlier shrink, which keeps the buffer.
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);
    }
    m_nFileSize = length;
    if (m_nPosition > length)
        m_nPosition = length;
}

void CMemFile::Close()
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of nGrowBytes, but at least double: a fixed step alone
    // would copy the whole block on every step of a large file.
    SIZE_T size = m_nBufferSize * 2;
    // Also catches a doubling that wrapped, since the result is then below the old size.
    if (size < dwNewLen)
        size = dwNewLen;
    SIZE_T step = m_nGrowBytes;
    // With a 1000-byte buffer, a step of 1024 and 2500 bytes needed, doubling gives 2000, the need
    // raises it to 2500 and rounding makes it 3072.
    if (size % step != 0 && size <= static_cast<SIZE_T>(-1) - step)
        size += step - size % step;
    // A failed realloc keeps the old block, so m_lpBuffer is replaced only after the check.
    BYTE* p = static_cast<BYTE*>(std::realloc(m_lpBuffer, size));
    if (p == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = size;
}
