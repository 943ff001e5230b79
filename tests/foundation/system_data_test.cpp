// The process's cached system data: colours and tints, the halftone palette,
// fonts, line brushes and the version text.
#include "foundation/SystemData.h"

#include <gtest/gtest.h>

namespace {

// Checks the one g_SystemData object of the process, mostly by asking Windows for the same values
// and comparing. SetVersion is fed made-up version records, so the naming of old systems can be
// tested on any machine. The object is shared by all these tests: the version test therefore puts
// the real version back, and the brush test counts on nobody having made the line brushes before
// it.
OSVERSIONINFOEXW Version(DWORD platform, DWORD major, DWORD minor, DWORD build, LPCWSTR sp)
{
    OSVERSIONINFOEXW v = {};
    v.dwOSVersionInfoSize = sizeof(v);
    v.dwPlatformId = platform;
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    v.dwBuildNumber = build;
    wcscpy(v.szCSDVersion, sp);
    return v;
}

LOGFONTW LogFont(const CFont& font)
{
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    return lf;
}

} // namespace

TEST(SystemData, VersionTextAndFlagsFollowThePlatform)
{
    // One bit per flag, so a single comparison catches a flag that is missing as well as one set
    // by mistake.
    enum { Win32s = 1, Nine = 2, W98 = 4, After95 = 8, NT = 16, NT4 = 32, W2000 = 64, XP = 128 };
    const struct { OSVERSIONINFOEXW v; LPCWSTR text; int flags; } cases[] = {
        {Version(VER_PLATFORM_WIN32_NT, 6, 1, 7601, L"Service Pack 1"),
         L"Windows NT v.6.1 (build 7601) Service Pack 1", NT},
        {Version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, L"Service Pack 3"),
         L"Windows XP v.5.1 (build 2600) Service Pack 3", NT | XP},
        {Version(VER_PLATFORM_WIN32_NT, 5, 0, 2195, L""), L"Windows 2000 v.5.0 (build 2195) ", NT | W2000},
        {Version(VER_PLATFORM_WIN32_NT, 4, 0, 1381, L"Service Pack 6"),
         L"Windows NT v.4.0 (build 1381) Service Pack 6", NT | NT4},
        {Version(VER_PLATFORM_WIN32_NT, 5, 2, 3790, L""), L"Windows NT v.5.2 (build 3790) ", NT},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950, L""), L"Windows 95 v.4.0 (build 950) ", Nine},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1998, L" A "),
         L"Windows 98 v.4.10 (build 1998)  A ", Nine | W98 | After95},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 5, 0, 1, L""), L"Windows 98 or later v.5.0 (build 1) ",
         Nine | After95},
        {Version(VER_PLATFORM_WIN32s, 3, 10, 0, L""), L"Win32s v.3.10 (build 0) ", Win32s},
    };
    SystemData& data = g_SystemData;
    // A copy, not a reference, because SetVersion overwrites osVersion in the loop.
    const OSVERSIONINFOEXW real = data.osVersion;
    for (const auto& c : cases) {
        data.SetVersion(c.v);
        EXPECT_STREQ(c.text, data.strVersion.GetString());
        const int flags = (data.bWin32s ? Win32s : 0) | (data.bWin9x ? Nine : 0) | (data.bWin98 ? W98 : 0)
                          | (data.bNewerThanWin95 ? After95 : 0) | (data.bWinNT ? NT : 0)
                          | (data.bWinNT4 ? NT4 : 0) | (data.bWin2000 ? W2000 : 0) | (data.bWinXP ? XP : 0);
        EXPECT_EQ(c.flags, flags) << c.text;
        EXPECT_EQ(c.v.dwBuildNumber, data.osVersion.dwBuildNumber);
    }
    // The test of the running system reads the same object and would otherwise find the last
    // made-up version.
    data.SetVersion(real);
}

TEST(SystemData, TheRunningSystemIsDescribed)
{
    // Wine reports Windows 7: major 6, so the NT name and no 2000/XP flag.
    EXPECT_EQ(0, g_SystemData.strVersion.Find(L"Windows NT v.6."));
    EXPECT_TRUE(g_SystemData.bWinNT);
    EXPECT_FALSE(g_SystemData.bWinXP);
    EXPECT_GT(g_SystemData.nBitsPerPixel, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), g_SystemData.cxScreen);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), g_SystemData.cxVScroll);
}

TEST(SystemData, ColoursAndTints)
{
    const SystemData& d = g_SystemData;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), d.clrBtnFace);
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), d.clrBtnDkShadow);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), d.clrGrayText);
    EXPECT_EQ(RGB(0, 0, 255), d.clrMarker);
    // A COLORREF holds blue in the high byte: 0xE8E4E4 is red E4, green E4, blue E8, a slightly
    // bluish grey.
    EXPECT_EQ(0xE8E4E4u, d.clrLightTint1);
    EXPECT_EQ(0xF1EFEFu, d.clrLightTint2);
    EXPECT_EQ(0xE9E9E9u, d.clrLightTint3);

    const COLORREF w = GetSysColor(COLOR_WINDOW), i = GetSysColor(COLOR_INFOBK), f = d.clrBtnFace;
    // Three parts window colour to one part tooltip colour, for each channel in whole numbers: 255
    // and 225 give (765 + 225) / 4 = 247.
    EXPECT_EQ(RGB((3 * GetRValue(w) + GetRValue(i)) / 4, (3 * GetGValue(w) + GetGValue(i)) / 4,
                  (3 * GetBValue(w) + GetBValue(i)) / 4),
              d.clrInfoTint);
    // Multiplying before dividing keeps the precision; a face value of 240 gives 175 red, 182
    // green and 213 blue.
    EXPECT_EQ(RGB(GetRValue(f) * 73 / 100, GetGValue(f) * 76 / 100, GetBValue(f) * 89 / 100), d.clrFaceTint);
}

TEST(SystemData, HalftonePaletteRunsRedThenGreenThenBlue)
{
    // 7 red levels times 6 green times 6 blue make 252 entries, at index red * 36 + green * 6 +
    // blue. Green and blue go up in steps of 51, red by 255 / 6 cut to a whole number: levels 3, 4
    // and 2 sit at index 134 and give 127, 204, 102.
    ASSERT_EQ(252, g_SystemData.palHalftone.GetEntryCount());
    PALETTEENTRY e[252];
    ASSERT_EQ(252u, g_SystemData.palHalftone.GetPaletteEntries(0, 252, e));
    auto rgb = [&](int i) { return RGB(e[i].peRed, e[i].peGreen, e[i].peBlue); };
    EXPECT_EQ(RGB(0, 0, 0), rgb(0));
    EXPECT_EQ(RGB(0, 0, 255), rgb(5));
    EXPECT_EQ(RGB(0, 51, 0), rgb(6));
    EXPECT_EQ(RGB(42, 0, 0), rgb(36));
    EXPECT_EQ(RGB(127, 204, 102), rgb(3 * 36 + 4 * 6 + 2));
    EXPECT_EQ(RGB(255, 255, 255), rgb(251));
}

TEST(SystemData, FontsAreMadeFromTheMenuFont)
{
    NONCLIENTMETRICSW metrics = {};
    // Windows uses cbSize to tell which layout of the structure the caller has, so it must be set
    // before the call.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);

    LOGFONTW regular = LogFont(g_SystemData.fontRegular);
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, regular.lfFaceName);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, regular.lfHeight);

    LOGFONTW bold = LogFont(g_SystemData.fontBold);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(regular.lfHeight, bold.lfHeight);
    EXPECT_EQ(0, bold.lfUnderline);

    // A positive height measures the whole character cell; a negative one would measure the
    // characters alone.
    EXPECT_EQ(7, LogFont(g_SystemData.fontSmall).lfHeight);

    LOGFONTW vert = LogFont(g_SystemData.fontVert);
    EXPECT_STREQ(L"Arial", vert.lfFaceName);
    // Angles are in tenths of a degree, counter-clockwise, so 2700 makes the text run downwards.
    EXPECT_EQ(2700, vert.lfEscapement);
    EXPECT_EQ(900, vert.lfOrientation);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, vert.lfHeight);
}

TEST(SystemData, LineBrushesPaintLinesOnEveryOtherRowOrColumn)
{
    // The brushes are made on request only. This check holds just once per process, before the
    // first CreateLineBrushes call.
    EXPECT_EQ(nullptr, g_SystemData.brHorzLines.GetSafeHandle());
    g_SystemData.CreateLineBrushes();
    ASSERT_NE(nullptr, g_SystemData.brHorzLines.GetSafeHandle());
    ASSERT_NE(nullptr, g_SystemData.brVertLines.GetSafeHandle());

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen and not the new memory context, which starts out with a monochrome
    // bitmap and would give a monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    // The old bitmap is kept so that it can be selected again at the end; a bitmap still selected
    // into a context cannot be deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r = {0, 0, 8, 8};

    FillRect(dc, &r, (HBRUSH)g_SystemData.brHorzLines.GetSafeHandle());
    // Neighbouring rows must differ, one row must have the same colour along its length, and the
    // row two further down must match again, even in an odd column.
    EXPECT_NE(GetPixel(dc, 0, 0), GetPixel(dc, 0, 1));
    EXPECT_EQ(GetPixel(dc, 0, 0), GetPixel(dc, 7, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), GetPixel(dc, 3, 2));

    FillRect(dc, &r, (HBRUSH)g_SystemData.brVertLines.GetSafeHandle());
    // The same check turned by 90 degrees: columns 0 and 1 differ, a column is even from top to
    // bottom, and columns 1 and 3 match.
    EXPECT_NE(GetPixel(dc, 0, 0), GetPixel(dc, 1, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), GetPixel(dc, 0, 7));
    EXPECT_EQ(GetPixel(dc, 1, 0), GetPixel(dc, 3, 5));

    // Making them again replaces them.
    g_SystemData.CreateLineBrushes();
    EXPECT_NE(nullptr, g_SystemData.brHorzLines.GetSafeHandle());

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
