// CStdioFile: a file read and written as lines of text. Text is in the ANSI
// code page, or UTF-16LE when the file begins with the byte-order mark FF FE
// (or a write puts one at its start). In text mode (the default) a line ends
// with "\r\n" on disk and WriteString turns each "\n" into "\r\n";
// typeBinary keeps the bytes as they are.
#pragma once

#include "framework/File.h"

#include <vector>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Throws CFileException* when the file cannot be opened.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

    // The next line without its end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Close() override;
    void Abort() override;

private:
    // Lines are read ahead in blocks; the file position is behind by the
    // unread part, which is given back before anything else touches the file.
    void DropReadAhead();
    UINT Unread() const { return m_nReadLen - m_nReadPos; }

    BOOL m_bText;
    BOOL m_bUtf16;
    std::vector<BYTE> m_readAhead;
    UINT m_nReadPos;
    UINT m_nReadLen;
};
