/*
 * Checks how a picture kind is chosen from a bare extension and from a whole path, comparing each
 * result with the expected kind constant.
 */
#include "imaging/ImageFormats.h"

#include <gtest/gtest.h>

TEST(ImageFormats, KindFromExtensionJudgesFirstThreeCharactersAnyCase)
{
    // The table expects jpeg and JPE to agree because both come down to jpe, while pn is one
    // character short and stays unknown.
    struct Case { const wchar_t* ext; DWORD kind; } cases[] = {
        {L"png", CXIMAGE_FORMAT_PNG},  {L"PNG", CXIMAGE_FORMAT_PNG},  {L"jpeg", CXIMAGE_FORMAT_JPG},
        {L"JPE", CXIMAGE_FORMAT_JPG},  {L"jfif", CXIMAGE_FORMAT_JPG}, {L"tiff", CXIMAGE_FORMAT_TIF},
        {L"wbmp", CXIMAGE_FORMAT_WBMP}, {L"cur", CXIMAGE_FORMAT_ICO}, {L"emf", CXIMAGE_FORMAT_WMF},
        {L"jng", CXIMAGE_FORMAT_MNG},  {L"j2c", CXIMAGE_FORMAT_JPC}, {L"jp2", CXIMAGE_FORMAT_JP2},
        {L"pgm", CXIMAGE_FORMAT_PNM},  {L"ras", CXIMAGE_FORMAT_RAS}, {L"ska", CXIMAGE_FORMAT_SKA},
        {L"nef", CXIMAGE_FORMAT_RAW},  {L"3fr", CXIMAGE_FORMAT_RAW}, {L"txt", CXIMAGE_FORMAT_UNKNOWN},
        {L"pn", CXIMAGE_FORMAT_UNKNOWN}, {L"", CXIMAGE_FORMAT_UNKNOWN}, {nullptr, CXIMAGE_FORMAT_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, qvimg::FormatFromExtension(c.ext)) << (c.ext ? c.ext : L"(null)");
}

TEST(ImageFormats, KindFromPathTakesTextAfterLastDot)
{
    // The folder and the file name hold dots of their own, so cutting at an earlier one would give
    // the wrong extension.
    EXPECT_EQ(DWORD(CXIMAGE_FORMAT_GIF), qvimg::FormatFromPath(L"C:\\pics.v2\\a.b.gif"));
    EXPECT_EQ(DWORD(CXIMAGE_FORMAT_UNKNOWN), qvimg::FormatFromPath(L"C:\\pics\\noext"));
}
