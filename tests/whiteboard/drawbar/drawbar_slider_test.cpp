// The transparency slider of the drawing tool bar, owned by the real main
// frame: a change on the slider becomes the transparency option, and the
// options shown again move the slider without a command.
#include "DrawBarFixture.h"

#include "whiteboard/app/MainFrame.h"

namespace drawbartest {
namespace {

TEST_F(DrawBar, TheSliderSetsTheTransparencyThroughTheMainFrame)
{
    Options().m_nTransparency = 40;
    CMainFrame* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->CreateEx(0, AfxRegisterWndClass(0), L"main frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr));
    g_pMainFrameLink = pMain;
    ASSERT_TRUE(g_pDrawToolBarLink->Create(pMain));
    CDlgDrawtoolsBar& bar = *GetDrawToolBar();
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    CBCGPToolBar& format = bar.FormatBar();
    auto* pSlider = dynamic_cast<CBCGPSliderButton*>(format.GetButton(format.CommandToIndex(ID_TRANSPARENCY_SLIDER)));
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ(pMain->GetSafeHwnd(), pSlider->GetNotifyWnd()) << "the frame hears the slider, not the bar";
    EXPECT_EQ(70, pSlider->GetWidth());
    EXPECT_EQ(100, pSlider->GetRangeMax());
    EXPECT_EQ(40, CBCGPSliderButton::GetPos(ID_TRANSPARENCY_SLIDER));

    // The keyboard on the slider, as a drag would: the option follows.
    ::SendMessageW(pSlider->GetHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(41, Options().m_nTransparency);
    ::SendMessageW(pSlider->GetHwnd(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(100, Options().m_nTransparency);

    // Keys of the view changed it elsewhere: the slider shows it again.
    Options().m_nTransparency = 15;
    g_pDrawToolBarLink->SyncWithOptions();
    EXPECT_EQ(15, CBCGPSliderButton::GetPos(ID_TRANSPARENCY_SLIDER));
    EXPECT_EQ(15, Options().m_nTransparency);

    bar.SendMessage(WM_CLOSE);
    pMain->DestroyWindow();
    g_pMainFrameLink = &m_barFrame;
}

} // namespace
} // namespace drawbartest
