/*
 * Gives log tests a temporary folder and reads back what was logged. LogFiles lists the Log
 * subfolder of a base folder, ReadLog turns the single file there into text with plain "\n" line
 * ends, and Records cuts such text into messages without their time prefixes. A TempFolder removes
 * its folder and contents when it is destroyed.
 */
#include "LogTestSupport.h"

#include "ScratchFolder.h"

#include <atomic>
#include <cwctype>

namespace logtest {

namespace {
std::atomic<int> s_folderCount{0};
}

TempFolder::TempFolder()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring base(temp, n);
    // GetTempPathW ends its path with a backslash, and the name added below brings its own.
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    m_path = base + L"\\qvtest-" + std::to_wstring(GetCurrentProcessId()) + L"-"
             + std::to_wstring(++s_folderCount);
    RemoveTree(m_path.c_str());
    CreateDirectoryW(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path.c_str());
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring TodaySuffix()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[32];
    swprintf(text, 32, L"_%04d-%02d-%02d.log", now.wYear, now.wMonth, now.wDay);
    return text;
}

std::vector<std::wstring> LogFiles(const std::wstring& base)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((base + L"\\Log\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return names;
}

std::wstring ReadLog(const std::wstring& base)
{
    std::vector<std::wstring> names = LogFiles(base);
    // An empty result stands for no file, several files, a file that cannot be opened and an empty
    // one alike.
    if (names.size() != 1)
        return std::wstring();
    // Sharing for writing lets the file be read while a logger still holds it open.
    HANDLE file = CreateFileW((base + L"\\Log\\" + names[0]).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::wstring();
    // All bytes are gathered before decoding, since a UTF-8 character may be split between two
    // chunks.
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got)
        bytes.append(chunk, got);
    CloseHandle(file);

    std::wstring text;
    if (!bytes.empty()) {
        int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
        text.resize(n);
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), &text[0], n);
    }
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a "\r" directly before "\n" is dropped. One standing alone stays in the text.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        plain += text[i];
    }
    return plain;
}

namespace {
bool IsTimePrefix(const std::wstring& s, size_t at)
{
    // Each d stands for any digit and the rest must match exactly, with the closing space as the
    // ninth character. The ranges of hours and minutes are not checked.
    static const wchar_t pattern[] = L"dd:dd:dd ";
    if (at + 9 > s.size())
        return false;
    for (size_t i = 0; i < 9; ++i) {
        wchar_t c = s[at + i];
        if (pattern[i] == L'd' ? !iswdigit(c) : c != pattern[i])
            return false;
    }
    return true;
}
} // namespace

std::vector<std::wstring> Records(const std::wstring& content)
{
    std::vector<std::wstring> records;
    size_t at = 0;
    while (at < content.size()) {
        if (!IsTimePrefix(content, at)) {
            // Text that does not start with a time is kept whole under a marker, so that a
            // comparison fails visibly, and the cutting stops there.
            records.push_back(L"<no time prefix>" + content.substr(at));
            break;
        }
        size_t start = at + 9;
        size_t end = start;
        // The record ends at the last "\n" before the next time prefix.
        for (;;) {
            size_t nl = content.find(L'\n', end);
            if (nl == std::wstring::npos) {
                records.push_back(L"<no line end>" + content.substr(start));
                return records;
            }
            end = nl + 1;
            // A message may hold line ends itself, so a "\n" closes the record only before a time
            // prefix or the end of the text: "12:00:00 a\nb\n12:00:01 c\n" gives "a\nb" and "c".
            if (end >= content.size() || IsTimePrefix(content, end))
                break;
        }
        // end lies one past the closing "\n", which is left out of the record.
        records.push_back(content.substr(start, end - 1 - start));
        at = end;
    }
    return records;
}

} // namespace logtest
