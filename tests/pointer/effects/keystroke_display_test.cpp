// The keystroke display: the held combination with the system's key names
// in the band at the bottom of the working monitor; filters and hide rules.
#include "EffectTestSupport.h"

using namespace effecttest;

namespace {

CString TextOf(std::initializer_list<int> held)
{
    BYTE state[256] = {};
    for (int code : held)
        state[code] = 0x80;
    return CKeystrokesImplement::BuildKeyText(state);
}

} // namespace

TEST_F(Effects, KeyTextFollowsTheFilterAndTheHideRules)
{
    const int ctrl = 29, rightCtrl = 157, shift = 42, alt = 56, win = 219, a = 30, k = 37, f10 = 68, f11 = 87;
    CTessalyOption& option = Option();
    struct Case
    {
        int filter, hide;
        std::initializer_list<int> held;
        const wchar_t* expected;
    } cases[] = {
        {0, 0, {ctrl, shift, k}, L"Control + Shift + K"},
        {0, 0, {rightCtrl}, L"Control"},
        {0, 0, {win, alt, a}, L"Alt + Win + A"},
        {0, 0, {a}, L"A"},
        {1, 0, {a}, L""},
        {1, 0, {ctrl, a}, L"Control + A"},
        {2, 0, {ctrl}, L"Control"},
        {2, 0, {ctrl, a}, L""},
        // The program's own keystroke key (F10) is hidden, the clear key
        // (Ctrl+F11) is not compared.
        {0, 1, {f10}, L""},
        {0, 0, {f10}, L"F10"},
        {0, 1, {ctrl, f11}, L"Control + F11"},
    };
    for (const Case& c : cases) {
        option.m_nKeystrokeFilter = c.filter;
        option.m_nKeystrokeHide = c.hide;
        EXPECT_EQ(CString(c.expected), TextOf(c.held)) << c.expected;
    }
    // A custom combination is hidden only while its bit is set.
    CHotKey ctrlA;
    ctrlA.Set(1, 0, 0, 1, 'A', 0, 0);
    option.AddHiddenCombo(ctrlA);
    option.m_nKeystrokeFilter = 0;
    option.m_nKeystrokeHide = 2;
    EXPECT_EQ(CString(), TextOf({ctrl, a}));
    option.m_nKeystrokeHide = 1;
    EXPECT_EQ(CString(L"Control + A"), TextOf({ctrl, a}));
    // Home has the extended bit; the keypad's 7 does not.
    EXPECT_NE(CKeystrokesImplement::KeyName(199), CKeystrokesImplement::KeyName(71));
}

TEST_F(Effects, HeldCtrlShiftKShowsInTheBottomBand)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    ASSERT_TRUE(m_main->ToggleKeystrokes());
    CKeyPressShowWnd& band = Fx().m_keystrokes.Window();
    MoveTo(400, 300);
    Xdotool(L"keydown ctrl keydown shift keydown k");
    const bool shown = PumpUntil(10000, [&] { return band.GetText() == L"Control + Shift + K"; });
    Xdotool(L"keyup k keyup shift keyup ctrl");
    ASSERT_TRUE(shown) << band.GetText().GetString();
    EXPECT_TRUE(::IsWindowVisible(band.GetSafeHwnd()));
    RECT rect = WindowRect(band.GetSafeHwnd());
    RECT monitor = {};
    m_main->GetMonitorRect(*reinterpret_cast<CRect*>(&monitor));
    EXPECT_EQ(monitor.bottom, rect.bottom);
    EXPECT_EQ(monitor.left, rect.left);
    EXPECT_EQ(monitor.right, rect.right);
    EXPECT_EQ(band.GetBandHeight(), rect.bottom - rect.top);
    EXPECT_GT(band.GetBandHeight(), 72);
    BYTE alpha = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(band.GetSafeHwnd(), nullptr, &alpha, nullptr));
    EXPECT_EQ(70 * 255 / 100, alpha);
    // Black band, red letters somewhere across its middle.
    EXPECT_EQ(RGB(0, 0, 0), ScreenPixel(rect.left + 5, rect.top + 5));
    bool red = false;
    const int y = (rect.top + rect.bottom) / 2;
    for (int x = rect.left; x < rect.right && !red; x += 2)
        red = ScreenPixel(x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(red);
    // Gone after the fade-out time (2 s).
    EXPECT_TRUE(PumpUntil(10000, [&] { return !::IsWindowVisible(band.GetSafeHwnd()); }));
}
