// What the build puts beside the programs: the pointer program's pointer
// pictures, whose names say where each one points, the whiteboard's starter
// gallery and its tool-box pages.
#include "tests/whiteboard/content/ContentPaths.h"
#include "tests/whiteboard/content/StarterPages.h"

#include "ScratchFolder.h"

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives bare names without their folder, so callers put the path in front again. With folders set
// it lists only directories, otherwise only files; no match gives an empty list.
std::vector<CString> FilesIn(const CString& pattern, bool folders = false)
{
    std::vector<CString> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = ::FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const bool folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Skipping names that start with a dot drops the "." and ".." entries, which would
        // otherwise count as folders.
        if (folder == folders && fd.cFileName[0] != L'.')
            names.push_back(fd.cFileName);
    } while (::FindNextFileW(h, &fd));
    ::FindClose(h);
    return names;
}

// The hot spot as the pointer program reads it from a picture's name: the
// number after the last minus sign (not the first character), else -1.
int HotSpotOf(const CString& fileName)
{
    // "arrow-12.png" becomes "arrow-12", the minus is found at 5, and the rest reads as 12.
    CString title = fileName.Left(fileName.ReverseFind(L'.'));
    const int minus = title.ReverseFind(L'-');
    if (minus <= 0)
        return -1;
    const CString digits = title.Mid(minus + 1);
    // SpanIncluding returns the leading run of digits, which equals the whole text only if nothing
    // else is in it: "3b" gives "3" and is refused. The empty text after a closing minus needs its
    // own check, as it would equal its own span.
    if (digits.IsEmpty() || digits.SpanIncluding(L"0123456789") != digits)
        return -1;
    return _wtoi(digits);
}

// GDI+ has to run before the first Bitmap is made and until the last is gone. The tests keep their
// bitmaps local to the body, so they are destroyed before TearDown shuts it down.
class GdiPlus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }
    ULONG_PTR m_token = 0;
};

} // namespace

TEST_F(GdiPlus, PointerPicturesPointWhereTheirNamesSay)
{
    const CString folder = FolderOf(UnixToWindows(TESSALEX_EXE)) + L"\\model\\pointer";
    const std::vector<CString> names = FilesIn(folder + L"\\*.png");
    ASSERT_GE(names.size(), 4u) << "no pointer pictures in " << CStringA(folder).GetString();
    int pointing = 0;
    for (const CString& name : names) {
        Gdiplus::Bitmap picture(folder + L"\\" + name);
        ASSERT_EQ(Gdiplus::Ok, picture.GetLastStatus()) << CStringA(name).GetString();
        const int w = static_cast<int>(picture.GetWidth()), h = static_cast<int>(picture.GetHeight());
        const int n = HotSpotOf(name);
        // The one number serves as both x and y, so it has to fit the shorter side: in 32 by 32,
        // 31 passes and 32 doesn't. The -1 passes too.
        ASSERT_LT(n, std::min(w, h)) << CStringA(name).GetString();
        // Without a number the picture points with its middle, at 16,16 for 32 by 32.
        const int x = n < 0 ? w / 2 : n, y = n < 0 ? h / 2 : n;
        Gdiplus::Color c;
        ASSERT_EQ(Gdiplus::Ok, picture.GetPixel(x, y, &c));
        // The pointer's own point is drawn: the picture does not float
        // beside the place it stands for.
        EXPECT_GT(c.GetAlpha(), 128) << CStringA(name).GetString() << " at " << x << "," << y;
        // Around it the screen shows through.
        Gdiplus::Color corner;
        ASSERT_EQ(Gdiplus::Ok, picture.GetPixel(w - 1, 0, &corner));
        EXPECT_EQ(0, corner.GetAlpha()) << CStringA(name).GetString();
        if (n >= 0)
            ++pointing;
    }
    // Pictures that all point with their middle would pass the loop; this asks for at least two
    // whose names carry a number.
    EXPECT_GE(pointing, 2);
}

TEST_F(GdiPlus, TheGalleryShipsFoldersOfPictures)
{
    const CString gallery = FolderOf(UnixToWindows(QUORVIN_EXE)) + L"\\Gallery";
    const std::vector<CString> folders = FilesIn(gallery + L"\\*", true);
    ASSERT_GE(folders.size(), 3u);
    for (const CString& folder : folders) {
        const std::vector<CString> pictures = FilesIn(gallery + L"\\" + folder + L"\\*.png");
        // A folder with too few pictures is reported without ending the test, so the others are
        // still checked.
        EXPECT_GE(pictures.size(), 3u) << CStringA(folder).GetString();
        for (const CString& name : pictures) {
            Gdiplus::Bitmap picture(gallery + L"\\" + folder + L"\\" + name);
            EXPECT_EQ(Gdiplus::Ok, picture.GetLastStatus()) << CStringA(name).GetString();
            EXPECT_EQ(96u, picture.GetWidth()) << CStringA(name).GetString();
        }
    }
}

TEST(InstalledContent, TheToolBoxPagesLieInTheDataFolder)
{
    const CString shapes = FolderOf(UnixToWindows(QUORVIN_EXE)) + L"\\shapes";
    const CString shipped = UnixToWindows(QV_CONTENT_DIR) + L"\\shapes";
    // The names come from the table that WritePages uses, so a page added there fails here until
    // its file is shipped and installed.
    for (const starter::Page& page : starter::Pages()) {
        const CString name = CString(page.file) + L".trs";
        const std::vector<BYTE> installed = ReadWholeFile(shapes + L"\\" + name);
        // Two empty results would compare equal below, so the installed file must be shown to have
        // content first.
        EXPECT_FALSE(installed.empty()) << CStringA(name).GetString();
        EXPECT_TRUE(installed == ReadWholeFile(shipped + L"\\" + name)) << CStringA(name).GetString();
    }
}
