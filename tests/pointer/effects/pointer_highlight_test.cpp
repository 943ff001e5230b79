// The pointer effect under real pointer moves: the spotlight's hole follows
// the cursor, the highlight and the picture pointer sit at the cursor (the
// picture at the hot spot its file name gives), the size keys grow and
// shrink the current look.
#include "EffectTestSupport.h"

#include <gdiplus.h>

using namespace effecttest;

namespace {

bool InRegionOf(HWND hwnd, int clientX, int clientY)
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(hwnd, region);
    const bool inside = kind != ERROR && ::PtInRegion(region, clientX, clientY);
    ::DeleteObject(region);
    return inside;
}

// A picture file of a plain colour, saved by GDI+ as PNG.
bool SavePng(const std::wstring& path, int width, int height)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) != L"image/png")
            continue;
        Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(255, 0, 0, 255));
        return bitmap.Save(path.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    return false;
}

} // namespace

TEST(PointerHotSpot, TheFileNameGivesTheHotSpotInsideThePicture)
{
    struct Case
    {
        const wchar_t* path;
        int width, height, expected;
    } cases[] = {
        {L"C:\\p\\arrow-4.png", 32, 32, 4},   {L"C:\\p\\arrow.png", 32, 32, -1},
        {L"C:\\p\\-4.png", 32, 32, -1},       {L"C:\\p\\arrow-.png", 32, 32, -1},
        {L"C:\\p\\a-b-7.png", 32, 32, 7},     {L"C:\\p\\hand-48.png", 48, 48, 48},
        {L"C:\\p\\hand-100.png", 48, 48, 47}, {L"C:\\p\\wide-100.png", 64, 16, 15},
        {L"C:\\p\\wide-30.png", 64, 16, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CBitmapPointWnd::HotSpotFromName(c.path, c.width, c.height)) << c.path;
}

TEST_F(Effects, SpotlightHoleFollowsThePointerAndTheSizeKeysResizeIt)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    MoveTo(400, 300);
    ASSERT_TRUE(m_main->TogglePointer(PointerSpotlight));
    HWND spot = Fx().m_pointer.Spotlight().GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(spot));
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(spot, nullptr, &alpha, &flags));
    EXPECT_EQ(50 * 255 / 100, alpha);
    EXPECT_TRUE(flags & LWA_ALPHA);
    // A circle of 300: the hole around the pointer, dimmed outside it.
    EXPECT_FALSE(InRegionOf(spot, 400, 300));
    EXPECT_FALSE(InRegionOf(spot, 400 + 140, 300));
    EXPECT_TRUE(InRegionOf(spot, 400 + 160, 300));
    EXPECT_EQ(300, Fx().m_pointer.Spotlight().GetSpotRect().Height());

    MoveTo(800, 500);
    EXPECT_TRUE(PumpUntil(10000, [&] { return !InRegionOf(spot, 800, 500) && InRegionOf(spot, 400, 300); }));
    // Dimmed in black where the spot is not, the desk's white in it.
    EXPECT_TRUE(ShowsWithin(RGB(0, 0, 0), 100, 100));
    EXPECT_TRUE(ShowsWithin(RGB(255, 255, 255), 800, 500));

    // Hot key 2 grows the spot by 10 each way.
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeySizeIncrease, 0);
    EXPECT_EQ(310, Option().m_nSpotlightWidth);
    EXPECT_EQ(310, Fx().m_pointer.Spotlight().GetSpotRect().Width());
    EXPECT_FALSE(InRegionOf(spot, 800 + 152, 500));
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeySizeDecrease, 0);
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeySizeDecrease, 0);
    EXPECT_EQ(290, Option().m_nSpotlightWidth);
    EXPECT_TRUE(InRegionOf(spot, 800 + 148, 500));

    // An ellipse takes the height; a rectangle is cut square.
    Option().m_nSpotlightShape = 2;
    Option().m_nSpotlightHeight = 100;
    m_main->ApplyPointerOptions();
    EXPECT_FALSE(InRegionOf(spot, 800 + 140, 500 + 45));
    EXPECT_TRUE(InRegionOf(spot, 800, 500 + 60));

    EXPECT_FALSE(m_main->TogglePointer(PointerSpotlight));
    EXPECT_FALSE(::IsWindowVisible(spot));
}

TEST_F(Effects, HighlightAndPicturePointerFollowTheCursor)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    MoveTo(300, 300);
    ASSERT_TRUE(m_main->TogglePointer(PointerHighlight));
    HWND bitmap = Fx().m_pointer.BitmapOverlay().GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(bitmap));
    EXPECT_TRUE(::GetWindowLongW(bitmap, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    RECT rect = WindowRect(bitmap);
    EXPECT_EQ(130, rect.right - rect.left); // a circle: the width both ways
    EXPECT_EQ(130, rect.bottom - rect.top);
    MoveTo(600, 400);
    PumpUntil(10000, [&] {
        rect = WindowRect(bitmap);
        return (rect.left + rect.right) / 2 == 600 && (rect.top + rect.bottom) / 2 == 400;
    });
    EXPECT_EQ(600, (rect.left + rect.right) / 2);
    EXPECT_EQ(400, (rect.top + rect.bottom) / 2);
    // Red at 25 percent in the middle (without a compositor the layered
    // pixel is shown as it is, scaled by its opacity, not blended).
    COLORREF middle = 0;
    PumpUntil(10000, [&] { return GetGValue(middle = ScreenPixel(600 + 20, 400 + 20)) == 0; });
    EXPECT_NEAR(25 * 255 / 100, GetRValue(middle), 3) << std::hex << middle;
    EXPECT_EQ(0, GetGValue(middle)) << std::hex << middle;

    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeySizeIncrease, 0);
    rect = WindowRect(bitmap);
    EXPECT_EQ(140, rect.right - rect.left);

    // The picture pointer: "dot-4" has its hot spot at (4, 4).
    const std::wstring png = (LPCWSTR)m_folder.Path(L"dot-4.png");
    ASSERT_TRUE(SavePng(png, 24, 16));
    Option().m_strPointerImage = png.c_str();
    ASSERT_TRUE(m_main->TogglePointer(PointerPicture));
    EXPECT_FALSE(::IsWindowVisible(Fx().m_pointer.Spotlight().GetSafeHwnd()));
    MoveTo(500, 350);
    PumpUntil(10000, [&] {
        rect = WindowRect(bitmap);
        return rect.left == 500 - 4 && rect.top == 350 - 4;
    });
    EXPECT_EQ(500 - 4, rect.left);
    EXPECT_EQ(350 - 4, rect.top);
    EXPECT_EQ(24, rect.right - rect.left);
    EXPECT_EQ(16, rect.bottom - rect.top);
    // The size keys leave a picture alone.
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeySizeIncrease, 0);
    EXPECT_EQ(24, WindowRect(bitmap).right - WindowRect(bitmap).left);

    // An unreadable picture shows nothing.
    Option().m_strPointerImage = m_folder.Path(L"missing.png");
    m_main->ApplyPointerOptions();
    rect = WindowRect(bitmap);
    EXPECT_EQ(0, rect.right - rect.left);
}
