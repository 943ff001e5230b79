// The view's commands explain themselves: a frame shows the prompt of the
// menu item under the pointer in its status bar and gives a tool tip the
// command's short text, both from the engine's string of the command.
#include "ViewTestSupport.h"

#include "framework/FrameWnd.h"

#include <commctrl.h>

using namespace viewtest;

namespace {

class PromptFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                     nullptr, nullptr));
        m_hBar = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_frame.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)), nullptr,
                                   nullptr);
        ASSERT_NE(m_hBar, nullptr);
        m_menu.LoadMenu(28046);
    }
    void TearDown() override
    {
        m_menu.DestroyMenu();
        m_frame.DestroyWindow();
    }
    std::wstring StatusText()
    {
        WCHAR text[256] = {};
        ::SendMessageW(m_hBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::wstring Select(UINT nId, UINT nFlags = MF_STRING)
    {
        m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(nId, nFlags),
                            reinterpret_cast<LPARAM>(m_menu.GetSubMenu(0)->GetSafeHmenu()));
        return StatusText();
    }
    std::wstring TipOf(UINT nId)
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_hBar;
        info.hdr.idFrom = nId;
        info.hdr.code = TTN_GETDISPINFOW;
        m_frame.SendMessage(WM_NOTIFY, nId, reinterpret_cast<LPARAM>(&info));
        if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW)
            return info.lpszText;
        return info.szText;
    }

    CFrameWnd m_frame;
    HWND m_hBar = nullptr;
    CMenu m_menu;
};

} // namespace

TEST_F(PromptFrame, TheSelectedItemsPromptShowsInTheStatusBar)
{
    struct Case
    {
        UINT nId;
        const wchar_t* prompt;
    };
    const Case cases[] = {
        {41011, L"Show or hide grid line"},
        {41028, L"Group a list of shape"},
        {41092, L"Move down the selected shape  slightly"},
        {41154, L"Open Append\tOpen Append"}, // a tab, not a line break: no tool tip
        {41094, L"Auto pan"},
        {57643, L"Undos the last action"},
        {57644, L"Redos the previously undone action"},
        {57605, L""}, // no string
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.nId), c.prompt) << c.nId;
    // A pop-up or separator shows nothing; a closed menu the idle text.
    Select(41011);
    EXPECT_EQ(Select(0, MF_POPUP), L"");
    Select(41011);
    m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(StatusText(), L"");
}

TEST_F(PromptFrame, AToolTipGetsTheCommandsShortText)
{
    struct Case
    {
        UINT nId;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {41011, L"Grid"},         {41091, L" Nudge Top"},   {41127, L"100%"},  {41148, L"Zoom Within Rect"},
        {57643, L"Undo"},         {41125, L""},             {41154, L""},      {41131, L"Make Link"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TipOf(c.nId), c.tip) << c.nId;
}
