// The skinned dialog: bold fonts from the dialog font, control colours by
// identifier before kind before every control, shared brushes, background
// fills and fonts given to the controls a key names.
#include "foundation/SkinDialog.h"
#include "framework/DC.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace {

const UINT kDialog = 3000;
const int kFirstStatic = 3001, kSecondStatic = 3002, kButton = 3003, kEdit = 3004, kList = 3005,
          kListView = 3006;

// Opens the dialog template modeless and lets a test ask it for control colours and fonts
// directly, without waiting for a paint. The control identifiers above must match that template.
class SkinnedDialog : public CSkinDialog
{
public:
    SkinnedDialog() : CSkinDialog(kDialog) {}
    BOOL Open()
    {
        if (!Create(kDialog))
            return FALSE;
        // Not activated: Wine waits seconds for a window manager to let go
        // of an activated window when it is destroyed.
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return TRUE;
    }
    ~SkinnedDialog() override
    {
        // The handle is null when Open failed, and then there is nothing to destroy.
        if (m_hWnd)
            DestroyWindow();
    }
    using CSkinDialogBase::SetControlSkin;

    // No focus for the first control: that would activate the dialog.
    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        return FALSE;
    }

    struct Colours
    {
        // Belongs to the dialog, which may hand the same brush to several controls, so tests must
        // not delete it.
        HBRUSH brush;
        COLORREF text;
        int bkMode;
    };
    // What the dialog answers when the control asks for its colours.
    Colours Ask(int id, UINT message = WM_CTLCOLORSTATIC)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        // Known starting values: a colour or mode that still reads like this afterwards was not
        // touched by whatever answered the message.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        Colours c;
        // Sends what a control sends its parent before painting: the DC in wParam and the
        // control's window in lParam. The brush comes back as the result, while text colour and
        // background mode are left in the DC.
        c.brush = (HBRUSH)SendMessage(message, (WPARAM)dc, (LPARAM)::GetDlgItem(m_hWnd, id));
        c.text = GetTextColor(dc);
        c.bkMode = GetBkMode(dc);
        DeleteDC(dc);
        return c;
    }
    HFONT FontOf(int id) { return (HFONT)SendDlgItemMessage(id, WM_GETFONT); }
};

COLORREF BrushColour(HBRUSH brush)
{
    // Zeroed first, so a null brush reads as colour 0, which equals none of the test colours
    // below.
    LOGBRUSH lb = {};
    GetObjectW(brush, sizeof(lb), &lb);
    return lb.lbColor;
}

LONG FontHeight(const CFont& font)
{
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    return lf.lfHeight;
}

void Pump()
{
    PumpRounds(20, 10);
}

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255),
               kYellow = RGB(255, 255, 0);

} // namespace

TEST(SkinDialog, BoldFontsGrowFromTheDialogFont)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    LOGFONTW dialogFont = {};
    GetObjectW((HFONT)dialog.SendMessage(WM_GETFONT), sizeof(dialogFont), &dialogFont);
    // An 8-point dialog font on a 96 dpi display.
    ASSERT_EQ(-11, dialogFont.lfHeight);
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11 pixels. A negative height means
    // character height, so a larger font has a lower number: the text font is one pixel larger
    // than the dialog's, the title font four.
    EXPECT_EQ(-11, FontHeight(dialog.m_fontLabel));
    EXPECT_EQ(-12, FontHeight(dialog.m_fontText));
    EXPECT_EQ(-15, FontHeight(dialog.m_fontTitle));
    LOGFONTW lf = {};
    dialog.m_fontTitle.GetLogFont(&lf);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_STREQ(dialogFont.lfFaceName, lf.lfFaceName);
}

TEST(SkinDialog, IdentifierWinsOverKindAndKindOverEveryControl)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    // Taken before any style is set, to show at the end that the answer really changed.
    const HBRUSH plain = dialog.Ask(kSecondStatic).brush;

    // Three overlapping styles: the first static matches all of them, the second static the kind
    // and the general one, and the edit, button and list box only the general one.
    dialog.SetControlSkin(SkinAllControls, kYellow, nullptr, RGB(0, 0, 1));
    dialog.SetControlSkin(SkinStatics, kGreen, nullptr, kBlue);
    dialog.SetControlSkin(kFirstStatic, kRed, nullptr, RGB(255, 255, 255));

    const struct { int id; UINT message; COLORREF brush; COLORREF text; } cases[] = {
        {kFirstStatic, WM_CTLCOLORSTATIC, kRed, RGB(255, 255, 255)},
        {kSecondStatic, WM_CTLCOLORSTATIC, kGreen, kBlue},
        {kEdit, WM_CTLCOLOREDIT, kYellow, RGB(0, 0, 1)},
        {kButton, WM_CTLCOLORBTN, kYellow, RGB(0, 0, 1)},
        {kList, WM_CTLCOLORLISTBOX, kYellow, RGB(0, 0, 1)},
    };
    for (const auto& c : cases) {
        SkinnedDialog::Colours got = dialog.Ask(c.id, c.message);
        EXPECT_EQ(c.brush, BrushColour(got.brush)) << c.id;
        EXPECT_EQ(c.text, got.text) << c.id;
        // Ask sets OPAQUE beforehand, so the dialog itself must have switched the mode. The text
        // then lets the brush colour show through.
        EXPECT_EQ(TRANSPARENT, got.bkMode) << c.id;
    }
    EXPECT_NE(plain, dialog.Ask(kSecondStatic).brush);

    // The statics' kind style also paints them on the display. Read through
    // the control's own DC: other tests' windows may cover it on the screen.
    dialog.Invalidate();
    // UpdateWindow paints the dialog at once, and the pump gives the static the chance to handle
    // its own paint before the pixel is read.
    dialog.UpdateWindow();
    Pump();
    const HWND hStatic = dialog.GetDlgItem(kSecondStatic)->GetSafeHwnd();
    CRect r;
    ::GetClientRect(hStatic, &r);
    HDC dc = ::GetDC(hStatic);
    // The right and bottom edges lie outside the rectangle, so subtracting 2 gives a point just
    // inside the corner.
    EXPECT_EQ(kGreen, GetPixel(dc, r.right - 2, r.bottom - 2));
    ::ReleaseDC(hStatic, dc);
}

TEST(SkinDialog, AStyleWithoutBackgroundOnlyColoursTheText)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    // What the framework answers for controls without a style.
    const SkinnedDialog::Colours plain = dialog.Ask(kFirstStatic);
    // The button gets no style in this test, so its answer at the end must equal this one.
    const SkinnedDialog::Colours plainButton = dialog.Ask(kButton, WM_CTLCOLORBTN);

    dialog.SetControlSkin(kFirstStatic, kSkinNoColor, nullptr, RGB(255, 0, 0));
    SkinnedDialog::Colours got = dialog.Ask(kFirstStatic);
    // With kSkinNoColor as background, brush and background mode stay as they were without a
    // style, and only the text colour changes.
    EXPECT_EQ(plain.brush, got.brush);
    EXPECT_EQ(RGB(255, 0, 0), got.text);
    EXPECT_EQ(plain.bkMode, got.bkMode);

    // Without a text colour the framework's stays.
    dialog.SetControlSkin(kSecondStatic, kRed, nullptr, kSkinNoColor);
    got = dialog.Ask(kSecondStatic);
    // The reference is the first static's answer from before its style, which serves for the
    // second because both are statics.
    EXPECT_EQ(plain.text, got.text);
    EXPECT_EQ(kRed, BrushColour(got.brush));

    got = dialog.Ask(kButton, WM_CTLCOLORBTN);
    EXPECT_EQ(plainButton.brush, got.brush);
    EXPECT_EQ(plainButton.text, got.text);
}

TEST(SkinDialog, StylesOfOneBackgroundColourShareABrush)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    dialog.SetControlSkin(kFirstStatic, kRed, nullptr, kSkinNoColor);
    dialog.SetControlSkin(kSecondStatic, kRed, nullptr, kBlue);
    dialog.SetControlSkin(kButton, kGreen, nullptr, kBlue);
    // Compares handles, not colours: equal background colours must yield the very same brush even
    // though the text colours differ.
    EXPECT_EQ(dialog.Ask(kFirstStatic).brush, dialog.Ask(kSecondStatic).brush);
    EXPECT_NE(dialog.Ask(kFirstStatic).brush, dialog.Ask(kButton, WM_CTLCOLORBTN).brush);
    // Replacing a style keeps the brushes made before.
    dialog.SetControlSkin(kSecondStatic, kGreen, nullptr, kBlue);
    // The second static has moved from red to green and now gets the brush already used for the
    // button, so brushes are found by colour and not by control.
    EXPECT_EQ(dialog.Ask(kSecondStatic).brush, dialog.Ask(kButton, WM_CTLCOLORBTN).brush);
}

TEST(SkinDialog, FontsGoToTheControlsTheKeyNames)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    // The font the edit box has before any style, used below to tell which controls were left
    // alone.
    const HFONT original = dialog.FontOf(kEdit);

    dialog.SetControlSkin(SkinStatics, kSkinNoColor, &dialog.m_fontLabel, kSkinNoColor);
    // No messages are pumped in between, so SetControlSkin itself must hand the font to the
    // controls before it returns.
    EXPECT_EQ(dialog.m_fontLabel.GetSafeHandle(), dialog.FontOf(kFirstStatic));
    EXPECT_EQ(dialog.m_fontLabel.GetSafeHandle(), dialog.FontOf(kSecondStatic));
    EXPECT_EQ(original, dialog.FontOf(kEdit));
    EXPECT_EQ(original, dialog.FontOf(kButton));

    dialog.SetControlSkin(kFirstStatic, kSkinNoColor, &dialog.m_fontTitle, kSkinNoColor);
    // A key that is an identifier changes that one control, and the other static keeps the font
    // given to its kind.
    EXPECT_EQ(dialog.m_fontTitle.GetSafeHandle(), dialog.FontOf(kFirstStatic));
    EXPECT_EQ(dialog.m_fontLabel.GetSafeHandle(), dialog.FontOf(kSecondStatic));

    // A class outside the named kinds.
    dialog.SetControlSkin(SkinOthers, kSkinNoColor, &dialog.m_fontText, kSkinNoColor);
    // The list view falls under SkinOthers, whereas the list box has a kind of its own and keeps
    // its font.
    EXPECT_EQ(dialog.m_fontText.GetSafeHandle(), dialog.FontOf(kListView));
    EXPECT_EQ(original, dialog.FontOf(kList));

    // Unlike colours, fonts follow the latest call: the first static loses the title font it was
    // given by identifier.
    dialog.SetControlSkin(SkinAllControls, kSkinNoColor, &dialog.m_fontText, kSkinNoColor);
    for (int id : {kFirstStatic, kSecondStatic, kButton, kEdit, kList, kListView})
        EXPECT_EQ(dialog.m_fontText.GetSafeHandle(), dialog.FontOf(id)) << id;
}

TEST(SkinDialog, BackgroundFillsPaintInTheOrderAdded)
{
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Open());
    CRect client;
    dialog.GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with that could not show the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);

    // Without fills the framework erases with the dialog's own colour.
    dialog.SendMessage(WM_ERASEBKGND, (WPARAM)dc);
    const COLORREF face = GetPixel(dc, client.right - 2, client.bottom - 2);

    // Identifier 0 fills the whole client area, and a control's identifier fills that control's
    // rectangle. The yellow comes second because the blue would otherwise cover it.
    dialog.AddBackgroundFill(0, kBlue);
    dialog.AddBackgroundFill(kButton, kYellow);
    dialog.AddBackgroundFill(9999, kRed); // no such control: skipped
    EXPECT_TRUE(dialog.SendMessage(WM_ERASEBKGND, (WPARAM)dc));
    EXPECT_EQ(kBlue, GetPixel(dc, client.right - 2, client.bottom - 2));
    CRect button;
    dialog.GetDlgItem(kButton)->GetWindowRect(&button);
    // The window rectangle is in screen coordinates, while the DC is drawn in the dialog's client
    // coordinates.
    dialog.ScreenToClient(&button);
    EXPECT_EQ(kYellow, GetPixel(dc, button.left + 1, button.top + 1));
    // Two pixels left of the button the blue remains, so the second fill stops at the control's
    // edge.
    EXPECT_EQ(kBlue, GetPixel(dc, button.left - 2, button.top + 1));
    // If the dialog's own colour were blue, the checks above would prove nothing about the fill.
    EXPECT_NE(face, kBlue);

    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
