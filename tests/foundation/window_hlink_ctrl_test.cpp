// The hyperlink control on a real static control, with a recorder in the
// shell's place: colours by state, hover and capture, clicks.
#include "foundation/HLinkCtrl.h"

#include "foundation/ShellOpen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the parent window as well, so that a test can check on whose behalf the link asked for the
// page to be opened.
struct Opened
{
    std::wstring target;
    HWND parent;
    ShellOpenWay way;
};
std::vector<Opened> g_opened;
// What the recorder answers, in place of the shell's success or failure. SetUp puts it back to
// TRUE, since a test may leave it FALSE.
BOOL g_accept = TRUE;
// Counts calls of the control's click callback, which are separate from openings: a click on an
// empty target counts here without reaching the recorder.
int g_clicks = 0;

BOOL RecordOpen(HWND parent, LPCWSTR target, ShellOpenWay way)
{
    g_opened.push_back({target, parent, way});
    return g_accept;
}

void CountClick()
{
    ++g_clicks;
}

const COLORREF kLink = RGB(0, 0, 255);
const COLORREF kVisited = RGB(128, 0, 128);
const COLORREF kHover = RGB(255, 0, 0);

// The parent is a plain CWnd. MFC hands the colour request sent to it back to the subclassed
// static, so the link chooses its own colour and no dialog class is needed.
class HLinkCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_accept = TRUE;
        g_clicks = 0;
        m_previous = SetShellOpenFunc(&RecordOpen);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Links", WS_POPUP, 0, 0, 300, 200,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        // Tests that loop over cases destroy the link themselves and leave no handle. Otherwise it
        // goes before its parent and while the recorder is still installed.
        if (m_link.GetSafeHwnd())
            m_link.DestroyWindow();
        m_parent.DestroyWindow();
        SetShellOpenFunc(m_previous);
    }

    // Creates an ordinary static and then subclasses it, the way a control from a dialog template
    // becomes a link. One CWnd can hold one window, so the previous link must be destroyed before
    // another call.
    void MakeLink(DWORD style = SS_LEFT)
    {
        HWND h = CreateWindowExW(0, L"STATIC", L"Our site", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 20,
                                 m_parent.GetSafeHwnd(), (HMENU)100, nullptr, nullptr);
        ASSERT_NE(nullptr, h);
        ASSERT_TRUE(m_link.SubclassWindow(h));
        m_link.SetLinkUrl(L"http://example.org/");
        m_link.m_pfnClick = &CountClick;
    }

    // The text colour and font the parent gives the control when it paints.
    COLORREF TextColour(bool* underlined = nullptr)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        // A colour that no state uses, so a control that leaves the context alone can be told from
        // a link.
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(m_parent.GetSafeHwnd(), WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)m_link.GetSafeHwnd());
        const COLORREF colour = GetTextColor(dc);
        if (underlined) {
            LOGFONTW lf = {};
            // The font is read from the context while it still exists; the control has selected it
            // there while answering the colour request.
            GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(lf), &lf);
            *underlined = lf.lfUnderline != 0;
        }
        DeleteDC(dc);
        return colour;
    }

    void MouseMove(int x, int y)
    {
        // The position is relative to the control. A negative value travels as a 16-bit word, so
        // -5 arrives as 0xFFFB and has to be read as signed.
        SendMessageW(m_link.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    void Click()
    {
        SendMessageW(m_link.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }

    ShellOpenFunc m_previous = nullptr;
    CWnd m_parent;
    CHLinkCtrl m_link;
};

} // namespace

TEST_F(HLinkCtrlTest, PaintsItsTextUnderlinedInTheColourOfItsState)
{
    MakeLink();
    const struct { int state; COLORREF colour; } cases[] = {
        {CHLinkCtrl::StateLink, kLink},
        {CHLinkCtrl::StateVisited, kVisited},
        {CHLinkCtrl::StateHover, kHover},
    };
    for (const auto& kase : cases) {
        // Set directly, so the colours are tested apart from the mouse handling that normally
        // changes the state.
        m_link.m_nState = kase.state;
        bool underlined = false;
        EXPECT_EQ(kase.colour, TextColour(&underlined)) << kase.state;
        EXPECT_TRUE(underlined) << kase.state;
    }
    // Without this style a static lets mouse messages pass through to its parent. MakeLink does
    // not ask for it, so the control must have added it.
    EXPECT_TRUE(m_link.GetStyle() & SS_NOTIFY);

    m_link.m_nState = CHLinkCtrl::StateLink;
    m_link.SetLinkColor(RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), TextColour());
}

TEST_F(HLinkCtrlTest, OnlyTextStaticsBecomeLinks)
{
    // The kind of static sits in the low bits of the style. SS_NOPREFIX lies outside them, so a
    // text static that carries it must still be recognised.
    const struct { const char* name; DWORD style; bool link; } cases[] = {
        {"left", SS_LEFT, true},
        {"centre", SS_CENTER, true},
        {"right", SS_RIGHT, true},
        {"left without prefix", SS_LEFT | SS_NOPREFIX, true},
        {"icon", SS_ICON, false},
        {"frame", SS_BLACKFRAME, false},
        {"separator", SS_ETCHEDHORZ, false},
    };
    for (const auto& kase : cases) {
        MakeLink(kase.style);
        // A static that is no link may have any other colour; only the link blue would be wrong
        // for it.
        EXPECT_EQ(kase.link, TextColour() == kLink) << kase.name;
        EXPECT_TRUE(m_link.GetStyle() & SS_NOTIFY) << kase.name;
        m_link.DestroyWindow();
    }
}

TEST_F(HLinkCtrlTest, HoverCapturesTheMouseUntilThePointerLeaves)
{
    MakeLink();
    MouseMove(5, 5);
    EXPECT_EQ(CHLinkCtrl::StateHover, m_link.m_nState);
    // Without the capture, moves outside the control would go to other windows and it would not
    // learn that the pointer has left.
    EXPECT_EQ(m_link.GetSafeHwnd(), GetCapture());
    EXPECT_EQ(kHover, TextColour());

    // Five pixels left of the control, which only a window holding the capture would be told
    // about.
    MouseMove(-5, 5);
    EXPECT_EQ(CHLinkCtrl::StateLink, m_link.m_nState);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(kLink, TextColour());
}

TEST_F(HLinkCtrlTest, AClickOpensTheTargetAndLeavesTheLinkVisited)
{
    MakeLink();
    MouseMove(5, 5);
    Click();
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_EQ(L"http://example.org/", g_opened[0].target);
    EXPECT_EQ(m_parent.GetSafeHwnd(), g_opened[0].parent);
    EXPECT_EQ(ShellOpenInternetShortcut, g_opened[0].way);
    EXPECT_EQ(1, g_clicks);
    // Still over the link: hover colour until the pointer leaves.
    EXPECT_EQ(kHover, TextColour());
    // The control is 200 wide, so x = 300 is outside. Leaving drops the hover state and brings out
    // the visited one that the click set.
    MouseMove(300, 5);
    EXPECT_EQ(CHLinkCtrl::StateVisited, m_link.m_nState);
    EXPECT_EQ(kVisited, TextColour());
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(HLinkCtrlTest, ATargetThatDoesNotOpenLeavesTheStateAlone)
{
    // In the first case the recorder is called and answers FALSE; in the second the empty target
    // never gets that far. Both still run the click callback once.
    const struct { const char* name; const wchar_t* target; BOOL accept; size_t opened; } cases[] = {
        {"refused", L"http://example.org/", FALSE, 1},
        {"empty", L"", TRUE, 0},
    };
    for (const auto& kase : cases) {
        g_opened.clear();
        g_clicks = 0;
        g_accept = kase.accept;
        MakeLink();
        m_link.SetLinkUrl(kase.target);
        Click();
        EXPECT_EQ(kase.opened, g_opened.size()) << kase.name;
        EXPECT_EQ(1, g_clicks) << kase.name;
        // No move came before the click, so there was no hover state, and the unvisited one must
        // be what remains.
        EXPECT_EQ(CHLinkCtrl::StateLink, m_link.m_nState) << kase.name;
        m_link.DestroyWindow();
    }
}

TEST_F(HLinkCtrlTest, ShowsItsTextAndTheHandCursor)
{
    MakeLink();
    m_link.SetLinkText(L"Visit us");
    wchar_t text[64] = {};
    GetWindowTextW(m_link.GetSafeHwnd(), text, 64);
    EXPECT_STREQ(L"Visit us", text);

    // TRUE tells Windows that the cursor has been set and stops further handling, which could
    // otherwise put the arrow back.
    EXPECT_EQ(TRUE, SendMessageW(m_link.GetSafeHwnd(), WM_SETCURSOR, (WPARAM)m_link.GetSafeHwnd(),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // System cursors are shared, so loading the hand again yields the same handle and the two can
    // be compared.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
}
