// The paths the panes take from an open dialog's result and from a drop.
#include "PanesTestSupport.h"

#include "whiteboard/deskbar/FileChoice.h"

using namespace panestest;

namespace {
// The count passed is size() + 1, so it takes in the string's own terminator: "C:\music\one.mp3"
// plus its embedded null is 17 characters, passed as 18, and ends in the two nulls that close such
// a list.
std::vector<std::wstring> Split(const std::wstring& result)
{
    std::vector<std::wstring> out;
    for (const CString& path : SplitOpenFileNames(result.c_str(), result.size() + 1))
        out.push_back(static_cast<LPCWSTR>(path));
    return out;
}
} // namespace

TEST(FileChoice, SplitsASingleFileOrAFolderWithNames)
{
    using namespace std::string_literals;
    // The s suffix keeps embedded nulls, where a plain literal would be cut at the first one.
    EXPECT_EQ((std::vector<std::wstring>{}), Split(L""s));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\music\\one.mp3"}), Split(L"C:\\music\\one.mp3\0"s));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\music\\one.mp3", L"C:\\music\\two.wav"}),
              Split(L"C:\\music\0one.mp3\0two.wav\0"s));
    // A drive root already ends in a backslash, so joining must not add a second.
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\one.mp3", L"C:\\two.wav"}), Split(L"C:\\\0one.mp3\0two.wav\0"s));
}

TEST(FileChoice, AChoiceLongerThanAPathKeepsEveryFile)
{
    // Far more than 260 characters in all: every name arrives.
    std::wstring result = L"C:\\a folder with a long name\\and another one";
    result.push_back(0);
    std::vector<std::wstring> expected;
    for (int i = 0; i < 200; ++i) {
        const std::wstring name = L"piece number " + std::to_wstring(i) + L".mp3";
        result += name;
        result.push_back(0);
        expected.push_back(L"C:\\a folder with a long name\\and another one\\" + name);
    }
    EXPECT_EQ(expected, Split(result));
}

TEST(FileChoice, DroppedPathsOfAnyLengthArriveInOrder)
{
    // 3 + 300 + 9 makes 312 characters, beyond MAX_PATH.
    const CString deep = CString(L"C:\\") + CString(L'x', 300) + L"\\file.txt";
    HDROP drop = MakeDrop({L"C:\\one.txt", deep, L"C:\\a folder"});
    const std::vector<CString> paths = DroppedPaths(drop);
    // The handle is released before the checks, so the paths must be copies.
    DragFinish(drop);
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ(CString(L"C:\\one.txt"), paths[0]);
    EXPECT_EQ(deep, paths[1]);
    EXPECT_EQ(CString(L"C:\\a folder"), paths[2]);
}

TEST(PaneMenus, MusicAndTasksPopUpsCarryTheirCommands)
{
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(353));
    ASSERT_NE(nullptr, menu);
    // Separators have ID 0 and are skipped; a missing popup gives an empty list, which fails the
    // comparison.
    auto ids = [&](int pos) {
        std::vector<UINT> out;
        HMENU popup = GetSubMenu(menu, pos);
        for (int i = 0; popup && i < GetMenuItemCount(popup); ++i)
            if (GetMenuItemID(popup, i) != 0)
                out.push_back(GetMenuItemID(popup, i));
        return out;
    };
    // Positions count from zero, and item order matters too.
    EXPECT_EQ((std::vector<UINT>{33795, 33796, 34049}), ids(8));
    EXPECT_EQ((std::vector<UINT>{33792, 33794, 33793, 34050}), ids(9));
    // A loaded menu attached to no window must be destroyed by its loader; its popups go with it.
    DestroyMenu(menu);
}
