/*
 * Loads icons from files and from the program's resources into CFOImageIcon and checks the drawn
 * pixels. IconFile builds a complete one-image icon in memory, which the file tests write to a
 * scratch folder whole or with one detail damaged. ExpectIconOver is shared by the file and
 * resource tests, so both sources must give the same picture.
 */
#include "engine/base/FOImageIcon.h"
#include "ScratchFolder.h"

#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"
#include "tests/engine/shapes/pictures/PictureTestRes.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kGreenish = RGB(10, 200, 30);

// The 2 x 2 test icon as make_test_pictures.py writes it.
std::vector<BYTE> IconFile(WORD type = 1)
{
    // The header height is 4 for a 2-pixel icon because it counts the colour rows and the mask
    // rows together. Rows run bottom-up in blue, green, red, alpha order: green and blue, then a
    // transparent pixel and red. In the mask, 0x80 marks the leftmost pixel of the upper row.
    Bytes image = InfoHeader(2, 4, 32);
    image.Raw("\x00\xFF\x00\xFF\xFF\x00\x00\xFF", 8).Raw("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8);
    image.Raw("\x00\x00\x00\x00", 4).Raw("\x80\x00\x00\x00", 4);
    Bytes file;
    file.Word(0).Word(type).Word(1);
    // The image starts at 22, after the 6-byte file header and this 16-byte entry.
    file.Byte(2).Byte(2).Byte(0).Byte(0).Word(1).Word(32).DWord(static_cast<DWORD>(image.size())).DWord(22);
    return file.Append(image.b).b;
}

void ExpectIconOver(CFOImageIcon& icon, COLORREF background)
{
    ASSERT_EQ(2, icon.GetWidth());
    ASSERT_EQ(2, icon.GetHeight());
    Canvas canvas(4, 4);
    // The canvas is not given the background colour, so finding it at (0, 0) shows that loading
    // already filled the transparent pixel with it.
    icon.Draw(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(background, canvas.at(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(1, 0));
    EXPECT_EQ(RGB(0, 255, 0), canvas.at(0, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(1, 1));
}
}

TEST(CFOImageIcon, IconFilesDrawOverTheBackground)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"test.ico");
    WriteWholeFile(path, IconFile());
    CFOImageIcon icon;
    ASSERT_TRUE(icon.LoadIconFile(path, kGreenish));
    ExpectIconOver(icon, kGreenish);
}

TEST(CFOImageIcon, DamagedIconFilesAreRefused)
{
    const std::vector<BYTE> good = IconFile();
    struct Case { const char* what; std::vector<BYTE> bytes; };
    // The width matters at offset 4: the image count is a WORD, and a DWORD written there would
    // also overwrite the first entry's width and height.
    auto patched = [&](size_t at, DWORD v, int width) {
        std::vector<BYTE> b(good);
        if (width == 2)
            PatchWord(b, at, static_cast<WORD>(v));
        else
            PatchDWord(b, at, v);
        return b;
    };
    // The good file has 22 + 64 = 86 bytes. Forty entries would need 6 + 40 * 16 = 646. Offsets 14
    // and 18 are the entry's image size and position, and 22 is the first field of the image's own
    // header. Dropping 4 bytes removes one mask row.
    const Case cases[] = {
        {"a cursor file", IconFile(2)},
        {"no images", patched(4, 0, 2)},
        {"more entries than the file holds", patched(4, 40, 2)},
        {"image beyond the file", patched(18, 500, 4)},
        {"image size beyond the file", patched(14, 5000, 4)},
        {"no bitmap header (a PNG image)", patched(22, 0x474E5089, 4)},
        {"mask cut short", std::vector<BYTE>(good.begin(), good.end() - 4)},
        {"empty file", {}},
    };
    ScratchFolder scratch;
    const CString path = scratch.Path(L"damaged.ico");
    for (const Case& c : cases)
    {
        WriteWholeFile(path, c.bytes);
        // A new object for each case, so HasBits tells about this load and not an earlier one.
        CFOImageIcon icon;
        EXPECT_FALSE(icon.LoadIconFile(path, kGreenish)) << c.what;
        EXPECT_FALSE(icon.HasBits()) << c.what;
    }
    CFOImageIcon icon;
    EXPECT_FALSE(icon.LoadIconFile(scratch.Path(L"missing.ico"), kGreenish));
}

TEST(CFOImageIcon, ResourcesOfTheProgram)
{
    CFOImageIcon icon;
    ASSERT_TRUE(icon.LoadIconResource(IDI_TEST_ICON, kGreenish));
    ExpectIconOver(icon, kGreenish);
    EXPECT_FALSE(icon.LoadIconResource(29999, kGreenish));

    CFOImageIcon bitmap;
    ASSERT_TRUE(bitmap.LoadBitmapResource(MAKEINTRESOURCE(IDB_TEST_BITMAP)));
    EXPECT_EQ(3, bitmap.GetWidth());
    EXPECT_EQ(24, bitmap.GetBitsPerPixel());
    Canvas canvas(4, 4);
    bitmap.Draw(canvas.dc(), 0, 0, 3, 2, 0, 0, 3, 2, SRCCOPY);
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(2, 0));
    // The last pixel of the second row would come out wrong if the padding of the 9-byte rows were
    // miscounted.
    EXPECT_EQ(RGB(128, 128, 128), canvas.at(2, 1));
    // A failed load after a good one drops the earlier picture, so callers cannot count on it
    // still being there.
    EXPECT_FALSE(bitmap.LoadBitmapResource(L"NO_SUCH_BITMAP"));
    EXPECT_FALSE(bitmap.HasBits());
}
