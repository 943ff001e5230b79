/*
 * Reads lines through a block buffer and passes writes straight to CFile, converting between the
 * file's encoding and the wide characters of CString. Open sets the text mode and encoding that
 * ReadString and WriteString then follow. ReadString moves the real file position ahead of the
 * caller's, so Read serves the buffered bytes first, GetPosition subtracts them, and writing,
 * seeking or resizing starts with DropReadAhead to move the file back. Close and Abort discard the
 * buffer without that step.
 */
#include "framework/StdioFile.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

const UINT kReadAhead = 4096;
const BYTE kBom[2] = {0xFF, 0xFE};

} // namespace

CStdioFile::CStdioFile() : m_bText(TRUE), m_bUtf16(FALSE), m_nReadPos(0), m_nReadLen(0)
{
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
    : m_bText(TRUE), m_bUtf16(FALSE), m_nReadPos(0), m_nReadLen(0)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    m_bText = (nOpenFlags & typeBinary) == 0;
    m_bUtf16 = FALSE;
    m_nReadPos = m_nReadLen = 0;
    // The encoding is the file's: look for the mark when we may read it.
    if ((nOpenFlags & 3) != modeWrite) {
        BYTE head[2];
        DWORD n = 0;
        // In a shorter file, or one with other first bytes, what was read is content, so the else
        // branch rewinds.
        if (ReadFile(m_hFile, head, 2, &n, NULL) && n == 2 && std::memcmp(head, kBom, 2) == 0)
            m_bUtf16 = TRUE; // stay behind the mark
        else
            CFile::Seek(0, begin);
    }
    return TRUE;
}

// Collects the line's raw bytes over as many blocks as it takes and converts them once at the end,
// so a multibyte character split between blocks still converts whole. A last line without a line
// feed is returned too; after a final line feed the next call returns FALSE, with no extra empty
// line.
BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    const UINT unit = m_bUtf16 ? 2 : 1;
    std::string line; // raw bytes of the line, without its '\n'
    bool any = false;
    bool ended = false;
    while (!ended) {
        if (Unread() < unit) {
            // Keep a half character at the end of the block for the next one.
            UINT keep = Unread();
            if (m_readAhead.empty())
                m_readAhead.resize(kReadAhead);
            std::memmove(m_readAhead.data(), m_readAhead.data() + m_nReadPos, keep);
            m_nReadPos = 0;
            m_nReadLen = keep;
            m_nReadLen += CFile::Read(m_readAhead.data() + keep, kReadAhead - keep);
            if (m_nReadLen < unit) {
                // End of file; a lone odd byte of UTF-16 text is dropped.
                m_nReadPos = m_nReadLen = 0;
                break;
            }
        }
        const BYTE* p = m_readAhead.data() + m_nReadPos;
        UINT units = Unread() / unit;
        UINT i = 0;
        if (unit == 1) {
            const void* nl = std::memchr(p, '\n', units);
            i = nl != NULL ? static_cast<UINT>(static_cast<const BYTE*>(nl) - p) : units;
        } else {
            while (i < units && !(p[2 * i] == '\n' && p[2 * i + 1] == 0))
                ++i;
        }
        line.append(reinterpret_cast<const char*>(p), i * unit);
        any = true;
        m_nReadPos += i * unit;
        if (i < units) {
            m_nReadPos += unit; // the '\n'
            ended = true;
        }
    }
    // A line holding just a line feed has set this flag too, and returns TRUE with an empty
    // string.
    if (!any)
        return FALSE;
    // In UTF-16 the carriage return is the byte pair 0D 00, so both bytes must match before two
    // are removed.
    if (m_bText && line.size() >= unit && line[line.size() - unit] == '\r' && (unit == 1 || line.back() == 0))
        line.resize(line.size() - unit);
    if (line.empty())
        return TRUE;
    int n = 0;
    if (m_bUtf16) {
        n = static_cast<int>(line.size() / 2);
        std::memcpy(rString.GetBuffer(n), line.data(), line.size());
    } else {
        n = MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), NULL, 0);
        MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), rString.GetBuffer(n), n);
    }
    rString.ReleaseBuffer(n);
    return TRUE;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    std::wstring text;
    for (LPCTSTR p = lpsz; *p != 0; ++p) {
        if (*p == '\n' && m_bText)
            text += L'\r';
        text += *p;
    }
    if (text.empty())
        return;
    DropReadAhead();
    if (m_bUtf16) {
        CFile::Write(text.data(), static_cast<UINT>(text.size() * sizeof(wchar_t)));
        return;
    }
    // The first call only measures, as a character may take more than one byte in the ANSI code
    // page.
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), NULL, 0, NULL, NULL);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, NULL, NULL);
    CFile::Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Buffered bytes come first, then the file: with 10 unread and 25 requested, 10 are copied and 15
// read.
UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    UINT n = Unread() < nCount ? Unread() : nCount;
    if (n != 0) {
        std::memcpy(lpBuf, m_readAhead.data() + m_nReadPos, n);
        m_nReadPos += n;
    }
    if (n < nCount)
        n += CFile::Read(static_cast<BYTE*>(lpBuf) + n, nCount - n);
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // The position test below needs the real file position to equal the caller's, so the buffer is
    // given up first.
    DropReadAhead();
    // A mark written at the start makes the following lines UTF-16.
    if (nCount >= 2 && std::memcmp(lpBuf, kBom, 2) == 0 && CFile::GetPosition() == 0)
        m_bUtf16 = TRUE;
    CFile::Write(lpBuf, nCount);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    DropReadAhead();
    return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    DropReadAhead();
    CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetPosition() const
{
    return CFile::GetPosition() - Unread();
}

void CStdioFile::Close()
{
    m_nReadPos = m_nReadLen = 0;
    m_bUtf16 = FALSE;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nReadPos = m_nReadLen = 0;
    m_bUtf16 = FALSE;
    CFile::Abort();
}

// With the file at 4096 and 4000 bytes unread, this seeks back by 4000 to 96, the position the
// caller sees.
void CStdioFile::DropReadAhead()
{
    if (Unread() != 0)
        CFile::Seek(-static_cast<LONGLONG>(Unread()), current);
    m_nReadPos = m_nReadLen = 0;
}
