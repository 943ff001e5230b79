// The kit's tool tip over a real window, shown by the pointer resting on a
// tool: the icon hook's picture, the title and the description as its
// parameters ask, read back from the screen; and a tip at the screen's
// corner stays on the screen.
#include "WindowTestSupport.h"

#include "framework/BCGPToolTipCtrl.h"
#include "framework/DC.h"
#include "tests/support/InputWait.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kIconColour = RGB(220, 20, 20);

// A tip whose tools all have a red 32 x 32 icon and one description.
class RedIconTip : public CBCGPToolTipCtrl
{
public:
    using CBCGPToolTipCtrl::CBCGPToolTipCtrl;
    int shows = 0;
    CSize GetIconSize() override { return CSize(32, 32); }
    BOOL OnDrawIcon(CDC* pDC, CRect rect) override
    {
        pDC->FillSolidRect(&rect, kIconColour);
        return TRUE;
    }

protected:
    void OnShow(NMHDR* pNMHDR, LRESULT* pResult) override
    {
        ++shows;
        SetDescription(L"A description long enough to wrap onto a second line of the tip");
        CBCGPToolTipCtrl::OnShow(pNMHDR, pResult);
    }
};

struct Look
{
    int width = 0, height = 0;
    bool icon = false;      // the icon's colour in the tip's top-left corner
    bool separator = false; // a one-colour row across the tip
};

// The client pixels of a shown tip, as the screen has them.
Look LookOf(HWND hTip)
{
    CRect rc;
    ::GetClientRect(hTip, &rc);
    CPoint origin(0, 0);
    ::ClientToScreen(hTip, &origin);
    HDC screen = ::GetDC(nullptr);
    Look look;
    look.width = rc.Width();
    look.height = rc.Height();
    look.icon = ::GetPixel(screen, origin.x + 20, origin.y + 20) == kIconColour;
    const COLORREF back = ::GetSysColor(COLOR_INFOBK);
    for (int y = 1; y < rc.Height() - 1 && !look.separator; ++y) {
        const COLORREF c = ::GetPixel(screen, origin.x + rc.Width() / 2, origin.y + y);
        bool line = c != back && c != kIconColour;
        for (int x = rc.Width() / 4; x < rc.Width() * 3 / 4 && line; x += 2)
            line = ::GetPixel(screen, origin.x + x, origin.y + y) == c;
        look.separator = line;
    }
    ::ReleaseDC(nullptr, screen);
    return look;
}

class ToolTipKitTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TestApp().onAppPreTranslate = nullptr;
        if (m_tip.GetSafeHwnd())
            m_tip.DestroyWindow();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }

    // A host with one tool over its whole client area; the pointer rests on
    // it until the tip shows.
    HWND ShowTip(const CBCGPToolTipParams& params, const CRect& hostRect)
    {
        if (!m_host.CreateEx(WS_EX_TOPMOST, nullptr, L"tip host", WS_POPUP | WS_VISIBLE, hostRect.left, hostRect.top,
                             hostRect.Width(), hostRect.Height(), nullptr, nullptr))
            return nullptr;
        m_tip.SetParams(&params);
        if (!m_tip.Create(&m_host, TTS_ALWAYSTIP))
            return nullptr;
        const CRect tool(0, 0, hostRect.Width(), hostRect.Height());
        m_tip.AddTool(&m_host, L"Title of the tool", &tool, 7);
        m_tip.Activate(TRUE);
        TestApp().onAppPreTranslate = [this](MSG* pMsg) {
            if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST && m_tip.GetSafeHwnd())
                m_tip.RelayEvent(pMsg);
        };
        m_tip.shows = 0;
        // Two moves, so the host sees the pointer arrive even where the last
        // case left it.
        const CPoint centre = hostRect.CenterPoint();
        for (const CPoint& at : {CPoint(centre.x - 5, centre.y), centre}) {
            ::SetCursorPos(at.x, at.y);
            INPUT in = {};
            in.type = INPUT_MOUSE;
            in.mi.dwFlags = MOUSEEVENTF_MOVE;
            ::SendInput(1, &in, sizeof in);
            PumpUntil([&] {
                POINT p;
                ::GetCursorPos(&p);
                return p.x == at.x && p.y == at.y && NoInputQueued();
            });
        }
        if (!PumpUntil([this] { return m_tip.shows > 0 && m_tip.IsWindowVisible(); }))
            return nullptr;
        // Drawn, and on the screen: its background shows inside its border.
        const COLORREF back = ::GetSysColor(COLOR_INFOBK);
        PumpUntil([&] {
            CRect rc;
            ::GetClientRect(m_tip.GetSafeHwnd(), &rc);
            CPoint corner(2, rc.Height() - 3);
            ::ClientToScreen(m_tip.GetSafeHwnd(), &corner);
            HDC screen = ::GetDC(nullptr);
            const COLORREF seen = ::GetPixel(screen, corner.x, corner.y);
            ::ReleaseDC(nullptr, screen);
            return !::GetUpdateRect(m_tip.GetSafeHwnd(), nullptr, FALSE) && seen == back;
        });
        return m_tip.GetSafeHwnd();
    }

    CWnd m_host;
    RedIconTip m_tip;
};

} // namespace

TEST_F(ToolTipKitTest, ParametersChooseWhatTheTipDraws)
{
    struct Case
    {
        const char* name;
        BOOL icon, description, separator;
        bool iconShown, separatorShown;
    };
    const Case cases[] = {
        {"all", TRUE, TRUE, TRUE, true, true},
        {"no icon", FALSE, TRUE, TRUE, false, true},
        {"no description", TRUE, FALSE, TRUE, true, false},
        {"no line", TRUE, TRUE, FALSE, true, false},
    };
    Look full, noDescription;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBCGPToolTipParams params;
        params.m_bDrawIcon = c.icon;
        params.m_bDrawDescription = c.description;
        params.m_bDrawSeparator = c.separator;
        HWND hTip = ShowTip(params, CRect(200, 200, 320, 260));
        ASSERT_NE(nullptr, hTip) << "no tip shown";
        const Look look = LookOf(hTip);
        EXPECT_EQ(c.iconShown, look.icon);
        EXPECT_EQ(c.separatorShown, look.separator);
        if (c.icon && c.description && c.separator)
            full = look;
        if (!c.description)
            noDescription = look;
        // Wide enough for the title beside the icon, the description wrapped
        // at the given width.
        EXPECT_GE(look.width, c.icon ? 32 : 0);
        EXPECT_LE(look.width, 200 + 2 * 6 + 32 + 6);
        TearDown();
    }
    // The description's lines add to the tip's height.
    EXPECT_GT(full.height, noDescription.height + 20);
}

TEST_F(ToolTipKitTest, ATipAtTheScreensCornerStaysOnTheScreen)
{
    MONITORINFO mi = {sizeof mi};
    ::GetMonitorInfoW(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect work = mi.rcWork;
    HWND hTip = ShowTip(CBCGPToolTipParams(), CRect(work.right - 40, work.bottom - 30, work.right, work.bottom));
    ASSERT_NE(nullptr, hTip) << "no tip shown";
    CRect rc;
    ::GetWindowRect(hTip, &rc);
    // Sized for the icon and the description, not for one line of text.
    EXPECT_GE(rc.Height(), 32 + 2 * 4 + 20);
    EXPECT_GE(rc.left, work.left);
    EXPECT_GE(rc.top, work.top);
    EXPECT_LE(rc.right, work.right);
    EXPECT_LE(rc.bottom, work.bottom);
    // Above the pointer, not over it.
    POINT pointer;
    ::GetCursorPos(&pointer);
    EXPECT_LT(rc.bottom, pointer.y);
}
