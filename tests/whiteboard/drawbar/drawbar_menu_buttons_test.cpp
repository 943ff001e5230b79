// The buttons the main frame puts on the drawing tool bar's tool bars when
// they load: which kind each one is and which menu it carries, and that the
// program's own menu buttons never drop their menu while the kit's do.
#include "DrawBarFixture.h"

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "whiteboard/app/FoToolbarMenuButton.h"
#include "whiteboard/app/MainFrame.h"

#include <string>

namespace drawbartest {
namespace {

enum class Kind
{
    ProgramMenu,
    KitMenu,
    Slider,
};

struct Expected
{
    CBCGPToolBar& (*bar)(CDlgDrawtoolsBar&);
    UINT command;
    Kind kind;
    std::vector<UINT> items; // the menu's commands, 0 a separator
    int image;
};

CBCGPToolBar& Tools(CDlgDrawtoolsBar& bar) { return bar.DrawToolsBar(); }
CBCGPToolBar& Format(CDlgDrawtoolsBar& bar) { return bar.FormatBar(); }
CBCGPToolBar& Attention2(CDlgDrawtoolsBar& bar) { return bar.AttentionBar2(); }

const Expected kExpected[] = {
    {&Tools, 32776, Kind::ProgramMenu, {32776}, 6},
    {&Tools, 32786, Kind::KitMenu, {ID_BRUSH_HIGHLIGHTER, ID_BRUSH_UPWARD, ID_BRUSH_DOWNWARD, ID_BRUSH_CROSS}, 5},
    {&Attention2, 32775, Kind::KitMenu, {34098, 41148, 0, 41127, 41132, 41133, 41094}, 2},
    {&Attention2, ID_SCREEN_CAPTURE, Kind::KitMenu, {34075, 34076, 34077}, 3},
    {&Format, ID_LINE_WIDTH, Kind::ProgramMenu, {ID_LINE_WIDTH}, 0},
    {&Format, ID_LINE_TYPE, Kind::ProgramMenu, {ID_LINE_TYPE}, 1},
    {&Format, ID_TRANSPARENCY_SLIDER, Kind::Slider, {}, -1},
};

std::vector<UINT> MenuCommands(HMENU hMenu)
{
    std::vector<UINT> ids;
    for (int i = 0; hMenu && i < ::GetMenuItemCount(hMenu); ++i)
        ids.push_back(::GetMenuItemID(hMenu, i));
    return ids;
}

// Watches for a menu window while a press runs: one that opens is counted
// and closed at once, so that a test never waits in a menu's own loop.
class MenuWatch
{
public:
    MenuWatch()
    {
        s_opened = 0;
        m_timer = ::SetTimer(nullptr, 0, 100, &MenuWatch::Tick);
    }
    ~MenuWatch() { ::KillTimer(nullptr, m_timer); }
    static int Opened() { return s_opened; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hMenu = ::FindWindowW(L"#32768", nullptr);
        if (hMenu && ::IsWindowVisible(hMenu)) {
            ++s_opened;
            ::EndMenu();
        }
    }
    static inline int s_opened = 0;
    UINT_PTR m_timer = 0;
};

// A press and release of the left button on the drop arrow of a button.
void ClickArrow(CBCGPToolBar& bar, UINT nID)
{
    CRect rc;
    bar.GetItemRect(bar.CommandToIndex(nID), &rc);
    const CPoint pt(rc.right - CBCGPToolbarMenuButton::kArrowWidth / 2, rc.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

TEST_F(DrawBar, TheMainFramesResetPutsEveryListedButtonInPlace)
{
    Options().m_nTransparency = 35;
    CMainFrame* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->CreateEx(0, AfxRegisterWndClass(0), L"main frame", WS_POPUP, 0, 0, 200, 100, nullptr,
                                nullptr));
    g_pMainFrameLink = pMain;
    ASSERT_TRUE(g_pDrawToolBarLink->Create(pMain));
    CDlgDrawtoolsBar& bar = *GetDrawToolBar();
    for (const Expected& e : kExpected) {
        CBCGPToolBar& toolBar = e.bar(bar);
        CBCGPToolbarButton* pButton = toolBar.GetButton(toolBar.CommandToIndex(e.command));
        ASSERT_NE(nullptr, pButton) << e.command;
        EXPECT_EQ(&toolBar, pButton->m_pToolBar) << e.command;
        if (e.kind == Kind::Slider) {
            auto* pSlider = dynamic_cast<CBCGPSliderButton*>(pButton);
            ASSERT_NE(nullptr, pSlider) << e.command;
            EXPECT_EQ(70, pSlider->GetWidth());
            EXPECT_EQ(0, pSlider->GetRangeMin());
            EXPECT_EQ(100, pSlider->GetRangeMax());
            EXPECT_EQ(35, pSlider->GetValue());
            continue;
        }
        const bool bProgram = dynamic_cast<CFoToolbarMenuButton*>(pButton) != nullptr;
        EXPECT_EQ(e.kind == Kind::ProgramMenu, bProgram) << e.command;
        EXPECT_NE(nullptr, dynamic_cast<CBCGPToolbarMenuButton*>(pButton)) << e.command;
        EXPECT_EQ(e.items, MenuCommands(pButton->GetDropMenu())) << e.command;
        EXPECT_EQ(e.image, pButton->m_iImage) << e.command;
    }
    // The pop-ups are the buttons' own copies: the frame's menu keeps its.
    EXPECT_EQ((std::vector<UINT>{32776}), MenuCommands(pMain->GetPopupMenu(13)));
    EXPECT_EQ(18, bar.DrawToolsBar().GetCount()) << "nothing added, nothing lost";

    bar.SendMessage(WM_CLOSE);
    pMain->DestroyWindow();
    g_pMainFrameLink = &m_barFrame;
}

TEST_F(DrawBar, AResetReplacesOnlyOnLiveBarsOfItsResource)
{
    const UINT kLineIDs[] = {ID_LINE_WIDTH, ID_LINE_TYPE, ID_TRANSPARENCY_SLIDER};
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAIN_POPUP));
    ASSERT_NE(nullptr, hMenu);

    // No window yet: nothing to replace on.
    CExtToolBar unmade;
    ASSERT_TRUE(unmade.LoadButtons(kLineIDs, 3, IDR_LINEFORMAT_BAR, 0, TRUE));
    EXPECT_EQ(IDR_LINEFORMAT_BAR, unmade.GetResourceID());
    EXPECT_EQ(0, ResetFrameToolbar(IDR_LINEFORMAT_BAR, hMenu, 10));
    EXPECT_EQ(nullptr, dynamic_cast<CBCGPToolbarMenuButton*>(unmade.GetButton(0)));

    // A live bar: only the resource it was loaded from counts; its own load
    // asked the frame already, a second reset makes the same buttons again.
    CExtToolBar live;
    ASSERT_TRUE(live.CreateEx(&m_frame, 0, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 600));
    ASSERT_TRUE(live.LoadButtons(kLineIDs, 3, IDR_LINEFORMAT_BAR, 0, TRUE));
    EXPECT_NE(nullptr, dynamic_cast<CFoToolbarMenuButton*>(live.GetButton(0))) << "the load's own reset";
    EXPECT_EQ(0, ResetFrameToolbar(IDR_DRAWTOOLS_BAR, hMenu, 10));
    EXPECT_EQ(0, ResetFrameToolbar(364, hMenu, 10));
    EXPECT_EQ(3, ResetFrameToolbar(IDR_LINEFORMAT_BAR, hMenu, 10));
    EXPECT_EQ(3, live.GetCount());
    EXPECT_EQ(10, dynamic_cast<CBCGPSliderButton*>(live.GetButton(2))->GetValue());
    live.DestroyWindow();
    ::DestroyMenu(hMenu);
}

TEST_F(DrawBar, AProgramMenuButtonNeverOpensItsMenuButAKitOneDoes)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    CPopupImageTypeWnd& picker = bar.ArrowPicker();
    {
        MenuWatch watch;
        ClickArrow(bar.DrawToolsBar(), 32776);
        Pump();
        EXPECT_EQ(0, MenuWatch::Opened()) << "the line button's arrow";
    }
    EXPECT_TRUE(picker.IsWindowVisible()) << "the arrow sent the command: the arrow-style picker shows";
    picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();

    for (UINT nID : {ID_LINE_WIDTH, ID_LINE_TYPE}) {
        MenuWatch watch;
        ClickArrow(bar.FormatBar(), nID);
        Pump();
        EXPECT_EQ(0, MenuWatch::Opened()) << nID;
    }
    ASSERT_NE(nullptr, bar.LineWidthPopup()) << "the width button's press opened the width picker";
    ASSERT_NE(nullptr, bar.LineTypePopup()) << "the type button's press opened the type picker";

    // The brush is a kit menu button: its arrow opens the brush kinds.
    {
        MenuWatch watch;
        ClickArrow(bar.DrawToolsBar(), 32786);
        Pump();
        EXPECT_EQ(1, MenuWatch::Opened());
    }
    // A program menu button pressed directly on the bar: no menu either.
    CFoToolbarMenuButton button(32776, ::CreatePopupMenu(), 6);
    UINT nCmd = 123;
    EXPECT_FALSE(button.OpenPopupMenu(&bar.DrawToolsBar(), &nCmd));
    EXPECT_EQ(0u, nCmd);
}

TEST(FoToolbarMenuButton, IsStoredAndReadBackAsItsOwnClass)
{
    EXPECT_EQ(VERSIONABLE_SCHEMA | 1u, RUNTIME_CLASS(CFoToolbarMenuButton)->m_wSchema);
    CFoToolbarMenuButton button(ID_LINE_TYPE, nullptr, 1);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&button);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* pRead = ar.ReadObject(RUNTIME_CLASS(CBCGPToolbarButton));
    auto* pButton = dynamic_cast<CFoToolbarMenuButton*>(pRead);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(static_cast<UINT>(ID_LINE_TYPE), pButton->m_nID);
    EXPECT_EQ(1, pButton->m_iImage);
    delete pRead;
}

} // namespace
} // namespace drawbartest
