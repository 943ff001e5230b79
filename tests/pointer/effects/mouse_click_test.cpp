// The mouse-click effect under real clicks: rings of the click radius at the
// click, the sound through the wave-sound call, colours by button.
#include "EffectTestSupport.h"

using namespace effecttest;

TEST(ClickRings, RingsShrinkBy15WhileWiderThan50)
{
    struct Case
    {
        int radius;
        std::vector<int> widths;
    } cases[] = {
        {30, {60, 30}}, {20, {40}}, {15, {30}}, {100, {200, 170, 140, 110, 80, 50}}, {26, {52, 22}},
    };
    for (const Case& c : cases) {
        const int side = CDrawClickWnd::SideForRadius(c.radius);
        EXPECT_EQ(static_cast<int>(2 * c.radius * 1.2), side);
        std::vector<int> widths;
        for (const CRect& ring : CDrawClickWnd::BuildRings(side, c.radius)) {
            widths.push_back(ring.Width());
            EXPECT_EQ(side / 2, (ring.left + ring.right) / 2);
        }
        EXPECT_EQ(c.widths, widths) << c.radius;
    }
    EXPECT_EQ(72, CDrawClickWnd::SideForRadius(30));
}

TEST_F(Effects, ClickShowsRingsAtTheClickWithItsSound)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    Option().m_bExpandClicks = 0;
    ASSERT_TRUE(m_main->ToggleMouseClicks());
    CDrawClickWnd& rings = Fx().m_clicks.Window();
    BYTE alpha = 0;
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(rings.GetSafeHwnd(), &key, &alpha, &flags));
    EXPECT_EQ(RGB(255, 255, 255), key);
    EXPECT_EQ(50 * 255 / 100, alpha);
    EXPECT_EQ(static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA), flags);

    MoveTo(500, 400);
    Xdotool(L"click 1");
    ASSERT_TRUE(PumpUntil(10000, [&] { return ::IsWindowVisible(rings.GetSafeHwnd()) != FALSE; }));
    RECT rect = WindowRect(rings.GetSafeHwnd());
    EXPECT_EQ(72, rect.right - rect.left);
    EXPECT_EQ(500, (rect.left + rect.right) / 2);
    EXPECT_EQ(400, (rect.top + rect.bottom) / 2);
    ASSERT_EQ(2u, rings.GetRings().size());
    EXPECT_EQ(60, rings.GetRings()[0].Width());
    EXPECT_EQ(30, rings.GetRings()[1].Width());
    EXPECT_TRUE(rings.IsLeftPen());
    // The outer ring in red on the screen, the colour key clear inside it.
    COLORREF ring = 0;
    PumpUntil(10000, [&] { return GetRValue(ring = ScreenPixel(rect.left + 6, (rect.top + rect.bottom) / 2)) > 200; });
    EXPECT_GT(GetRValue(ring), 200) << std::hex << ring;
    EXPECT_LT(GetGValue(ring), 60) << std::hex << ring;
    EXPECT_EQ(RGB(255, 255, 255), ScreenPixel(500 + 20, 400));
    // The sound went to the system through the wave-sound call.
    EXPECT_EQ(CString(L"MouseClick"), rings.GetLastSound());
    EXPECT_TRUE(rings.GetLastSoundPlayed());
    // Without the animation the rings go after a second.
    EXPECT_TRUE(PumpUntil(10000, [&] { return !::IsWindowVisible(rings.GetSafeHwnd()); }));

    // A right click uses the right colour; a sound file of one's own plays.
    const std::wstring wav = (LPCWSTR)m_folder.Path(L"click.wav");
    {
        // 0.05 s of 8-bit mono silence.
        const DWORD samples = 400;
        const DWORD header[] = {0x46464952, 36 + samples, 0x45564157, 0x20746d66, 16, 0x00010001, 8000, 8000,
                                0x00080001, 0x61746164, samples};
        HANDLE file = ::CreateFileW(wav.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, header, sizeof header, &written, nullptr);
        std::vector<BYTE> silence(samples, 0x80);
        ::WriteFile(file, silence.data(), samples, &written, nullptr);
        ::CloseHandle(file);
    }
    Option().m_strClickSound = wav.c_str();
    Option().m_bExpandClicks = 1;
    Option().m_nClickRadius = 100;
    m_main->ApplyClickOptions();
    MoveTo(600, 300);
    Xdotool(L"click 3");
    ASSERT_TRUE(PumpUntil(10000, [&] { return ::IsWindowVisible(rings.GetSafeHwnd()) != FALSE; }));
    EXPECT_FALSE(rings.IsLeftPen());
    EXPECT_EQ(6u, rings.GetRings().size());
    EXPECT_EQ(CString(wav.c_str()), rings.GetLastSound());
    EXPECT_TRUE(rings.GetLastSoundPlayed());
    // The animation steps outwards every half second.
    const int step = rings.GetAnimationStep();
    EXPECT_TRUE(PumpUntil(10000, [&] { return rings.GetAnimationStep() != step; }));

    // Right clicks without their own colour show nothing; off hides.
    m_main->ToggleMouseClicks();
    EXPECT_FALSE(::IsWindowVisible(rings.GetSafeHwnd()));
    m_main->ToggleMouseClicks();
    Option().m_bRightClickColor = 0;
    Xdotool(L"click 3");
    // xdotool has ended: rings shown wrongly for the click would come within
    // this pause; none cannot fail the check.
    PumpFor(500);
    EXPECT_FALSE(::IsWindowVisible(rings.GetSafeHwnd()));
}
