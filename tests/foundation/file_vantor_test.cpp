// Picking parts out of a path.
#include "foundation/FFileVantor.h"

#include <gtest/gtest.h>

#include <string>

TEST(SplitPath, JoinsTheChosenPartsInDriveDirNameExtensionOrder)
{
    // The parts number is a sum of 1 for the drive, 2 for the folder, 4 for the name and 8 for the
    // extension. So 9 joins "C:" and ".exe" with nothing between, and 3 keeps the folder's closing
    // backslash.
    const struct { LPCWSTR path; UINT parts; LPCWSTR expected; } cases[] = {
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 3, L"C:\\Program Files\\Quorvin\\"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 12, L"Quorvin.exe"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 1, L"C:"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 2, L"\\Program Files\\Quorvin\\"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 4, L"Quorvin"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 8, L".exe"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 9, L"C:.exe"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 15, L"C:\\Program Files\\Quorvin\\Quorvin.exe"},
        {L"C:\\Program Files\\Quorvin\\Quorvin.exe", 0, L""},
        // No drive: the drive part is empty.
        {L"\\data\\pages.qvx", 1, L""},
        {L"\\data\\pages.qvx", 3, L"\\data\\"},
        {L"pages.qvx", 2, L""},
        {L"pages.qvx", 12, L"pages.qvx"},
        // The extension is only the last dot's part, and only in the name.
        {L"C:\\a.b\\archive.tar.gz", 4, L"archive.tar"},
        {L"C:\\a.b\\noext", 8, L""},
        {L"C:\\a.b\\noext", 6, L"\\a.b\\noext"},
        {L"", 15, L""},
        {nullptr, 15, L""},
    };
    // One object serves all rows, so a result must not depend on the path split before it.
    CFFileVantor files;
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, files.SplitPath(c.path, c.parts).GetString())
            << (c.path ? c.path : L"(null)") << " parts " << c.parts;
}

TEST(SplitPath, PathsLongerThanAnyFixedBufferAreSplitWhole)
{
    // The folder part has 3 + 1500 + 1 = 1504 characters and the whole path 2708, far beyond
    // MAX_PATH. Comparing both halves in full shows a cut in either.
    std::wstring dir = L"C:\\" + std::wstring(1500, L'd') + L"\\";
    std::wstring name(1200, L'n');
    std::wstring path = dir + name + L".txt";
    CFFileVantor files;
    EXPECT_STREQ(dir.c_str(), files.SplitPath(path.c_str(), 3).GetString());
    EXPECT_STREQ((name + L".txt").c_str(), files.SplitPath(path.c_str(), 12).GetString());
}
