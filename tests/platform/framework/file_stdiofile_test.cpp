// CStdioFile: lines in ANSI and UTF-16, line ends, mixed binary access.
#include "ScratchFolder.h"
#include "framework/StdioFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes raw bytes to a scratch file, reads them back as lines through CStdioFile, and does the
// reverse for output. Files starting with the bytes FF FE are handled as UTF-16 and others as
// ANSI; text mode turns CR LF into a line end and back, while binary mode leaves the CR alone.
// Bytes and Utf16WithBom build the exact content for both directions, and ReadLines collects what
// ReadString yields until it fails.
std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

std::vector<BYTE> Utf16WithBom(const std::wstring& text)
{
    std::vector<BYTE> bytes = {0xFF, 0xFE};
    for (wchar_t c : text) {
        // Low byte first, matching the FF FE mark: 0x20AC becomes AC 20.
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

std::vector<CString> ReadLines(LPCTSTR path, UINT extraFlags = 0)
{
    std::vector<CString> lines;
    CStdioFile file(path, CFile::modeRead | extraFlags);
    CString line;
    while (file.ReadString(line))
        lines.push_back(line);
    // The failing call must clear the string, or a caller would see the last line twice.
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(file.ReadString(line)); // stays at the end
    return lines;
}

} // namespace

TEST(StdioFile, ReadsLinesOfEveryEnding)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("lines.txt"));
    const std::string longLine(5000, 'x'); // longer than the read-ahead
    const struct
    {
        std::vector<BYTE> content;
        std::vector<CString> lines;
    } cases[] = {
        {Bytes(""), {}},
        {Bytes("one"), {_T("one")}},
        {Bytes("one\n"), {_T("one")}},
        {Bytes("one\r\ntwo\nthree"), {_T("one"), _T("two"), _T("three")}},
        {Bytes("\n\r\n\n"), {_T(""), _T(""), _T("")}},
        {Bytes("a\rb\r\n"), {_T("a\rb")}}, // a lone CR is text
        {Bytes(longLine + "\r\nend"), {CString(longLine.c_str()), _T("end")}},
        {Bytes("caf\xE9\r\n"), {_T("caf\x00E9")}}, // ANSI code page 1252
        {Utf16WithBom(L"one\r\ntwo\n\x20AC three"), {_T("one"), _T("two"), _T("\x20AC three")}},
        {Utf16WithBom(L"\x0A0D\r\n"), {_T("\x0A0D")}}, // a 0A byte inside a character is no line end
        {Utf16WithBom(L""), {}},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        // Every case reuses one path, which works because ReadLines has closed its file by the
        // time it returns.
        WriteWholeFile(path, c.content);
        EXPECT_EQ(ReadLines(path), c.lines);
    }
}

TEST(StdioFile, BinaryModeKeepsCarriageReturns)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("binary.txt"));
    WriteWholeFile(path, Bytes("a\r\nb"));
    // Only the LF ends the line here, so the CR stays as its last character.
    std::vector<CString> expected = {_T("a\r"), _T("b")};
    EXPECT_EQ(ReadLines(path, CFile::typeBinary), expected);
}

TEST(StdioFile, WritesAnsiWithCrLf)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("out.txt"));
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(_T("first\n"));
        file.WriteString(_T("caf\x00E9"));
        // The line end opens this string and closes the line begun by the call before, so the
        // translation may not depend on where calls split the text.
        file.WriteString(_T("\nlast"));
    }
    EXPECT_EQ(ReadWholeFile(path), Bytes("first\r\ncaf\xE9\r\nlast"));
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString(_T("a\nb"));
    }
    EXPECT_EQ(ReadWholeFile(path), Bytes("a\nb"));
}

TEST(StdioFile, WritesUtf16AfterAByteOrderMark)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("wide.txt"));
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
        const BYTE bom[2] = {0xFF, 0xFE};
        // The mark goes in as plain bytes, and the WriteString after it has to notice it and
        // switch to two-byte characters.
        file.Write(bom, 2);
        file.WriteString(_T("\x20AC\n"));
    }
    EXPECT_EQ(ReadWholeFile(path), Utf16WithBom(L"\x20AC\r\n"));
    {
        // Appending to a UTF-16 file continues in UTF-16.
        CStdioFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        // No mark is written this time; the encoding has to come from the one already at the start
        // of the file.
        file.SeekToEnd();
        file.WriteString(_T("z"));
    }
    EXPECT_EQ(ReadWholeFile(path), Utf16WithBom(L"\x20AC\r\nz"));
}

TEST(StdioFile, LinesAndBinaryAccessShareOnePosition)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("mixed.txt"));
    WriteWholeFile(path, Bytes("head\r\nBODY\r\ntail\r\n"));
    CStdioFile file(path, CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, _T("head"));
    // Four letters and CR LF make 6, however far the file has read ahead.
    EXPECT_EQ(file.GetPosition(), 6u);
    char body[4];
    ASSERT_EQ(file.Read(body, 4), 4u);
    EXPECT_EQ(std::string(body, 4), "BODY");
    // BODY ended at 10; skipping its CR LF gives 12, where "tail" begins.
    file.Seek(2, CFile::current);
    file.Write("TAIL", 4); // overwrites at the true position
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    ASSERT_TRUE(file.ReadString(line));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, _T("TAIL"));
}
