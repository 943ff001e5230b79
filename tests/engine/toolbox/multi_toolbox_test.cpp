// The multi-page tool box in a real window: headers stacked around the open
// page, clicks on headers, closing pages, the context menu's state and the
// view modes.
#include "ScratchFolder.h"
#include "ToolBoxTestSupport.h"

#include "engine/res/ToolBoxRes.h"
#include "engine/toolbox/FOMultiToolBoxWnd.h"

using namespace tbtest;

namespace {
// A tool box whose file dialogs the test answers.
class AnsweredToolBox : public CFOMultiToolBoxWnd
{
public:
    CString m_strAnswer; // empty: cancelled
    // The open and save commands ask for their path through these two overrides, so no modal
    // dialog waits for a user. Both give the same answer, which a test sets before it sends the
    // command.
    BOOL AskOpenPath(CString& strPath) override { return Answer(strPath); }
    BOOL AskSavePath(CString& strPath) override { return Answer(strPath); }

private:
    BOOL Answer(CString& strPath)
    {
        strPath = m_strAnswer;
        return !m_strAnswer.IsEmpty();
    }
};

// Puts the tool box as a child into a visible popup window and gives it a client area of exactly
// 150 x 200, so that tests can state layout rectangles as plain numbers.
class MultiToolBox : public ToolBoxTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it starts the engine and installs the message box hook
        // before any window exists.
        ToolBoxTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 40, 40, 500, 400,
                                    nullptr, nullptr));
        ASSERT_TRUE(m_box.CreateChild(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 200), &m_host, 1232));
        // A client area of 150 x 200.
        CRect rc(0, 0, 150, 200);
        ::AdjustWindowRectEx(&rc, m_box.GetStyle(), FALSE, m_box.GetExStyle());
        // The adjusted rectangle may start at negative coordinates, so only its width and height
        // are used. Without the adjustment, any borders would be taken out of the 150 x 200.
        m_box.MoveWindow(0, 0, rc.Width(), rc.Height());
        CRect rcClient;
        m_box.GetClientRect(&rcClient);
        ASSERT_EQ(CRect(0, 0, 150, 200), rcClient);
    }
    void TearDown() override
    {
        // The child goes before its host, and the hook is removed last, so a message box raised
        // while the windows close is still answered.
        m_box.DestroyWindow();
        m_host.DestroyWindow();
        ToolBoxTest::TearDown();
    }
    // Adds pages titled from "Page 0" and fixes the header height at 21, which the expected
    // rectangles are built on. Setting the height is a plain assignment, so tests that read
    // rectangles activate a page first.
    void AddPages(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            CString str;
            str.Format(L"Page %d", i);
            ASSERT_NE(nullptr, m_box.AddPage(str, TRUE));
        }
        for (int i = 0; i < n; ++i)
            m_box.GetPage(i)->m_nHeaderHeight = 21;
    }
    // Builds and prepares a new menu for each question, so the state returned reflects the pages
    // as they are now.
    UINT MenuState(UINT nId)
    {
        CMenu* pPopup = m_box.CreateContextMenu();
        m_box.PrepareContextMenu(pPopup);
        return pPopup->GetMenuState(nId, MF_BYCOMMAND);
    }

    CWnd m_host;
    AnsweredToolBox m_box;
    ScratchFolder m_folder;
};
}

TEST_F(MultiToolBox, HeadersAboveTheOpenPageStayAtTheTop)
{
    AddPages(3);
    m_box.ActivatePage(1);
    EXPECT_EQ(1, m_box.GetOpenPage());
    // Headers up to the open page stack from the top, 0 to 21 and 21 to 42. The header after it
    // sits at the bottom, from 200 - 21 = 179, and the content takes what lies between, 42 to 179.
    EXPECT_EQ(CRect(0, 179, 150, 200), m_box.GetPage(2)->GetHeaderRect());
    EXPECT_EQ(CRect(0, 42, 150, 179), m_box.GetPage(1)->GetContentRect());
    EXPECT_EQ(CRect(0, 21, 150, 42), m_box.GetPage(1)->GetHeaderRect());
    EXPECT_EQ(CRect(0, 0, 150, 21), m_box.GetPage(0)->GetHeaderRect());
    // The page window fills the open page's content.
    CRect rc;
    m_box.GetPageWnd()->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates; they must be made relative to the tool box
    // before the comparison.
    m_box.ScreenToClient(&rc);
    EXPECT_EQ(CRect(0, 42, 150, 179), rc);
    EXPECT_EQ(m_box.GetPage(1), m_box.GetPageWnd()->GetPage());
}

TEST_F(MultiToolBox, ClickingHeadersOpensEnabledPagesOnly)
{
    AddPages(3);
    m_box.ActivatePage(0);
    // With page 0 open this header lies at the bottom, 179 to 200. Once clicked it moves up to 42
    // to 63, below the other two, and its content reaches down to 200.
    const CRect rc2 = m_box.GetPage(2)->GetHeaderRect();
    m_box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc2.left + 20, rc2.top + 5));
    EXPECT_EQ(2, m_box.GetOpenPage());
    EXPECT_EQ(CRect(0, 42, 150, 63), m_box.GetPage(2)->GetHeaderRect());
    EXPECT_EQ(CRect(0, 63, 150, 200), m_box.GetPage(2)->GetContentRect());

    m_box.GetPage(1)->SetEnabled(FALSE);
    // The rectangle is read again because opening page 2 moved this header to the top; the old
    // position would miss it.
    const CRect rc1 = m_box.GetPage(1)->GetHeaderRect();
    m_box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc1.left + 20, rc1.top + 5));
    EXPECT_EQ(2, m_box.GetOpenPage());
}

TEST_F(MultiToolBox, CloseIsDisabledWithOnePage)
{
    AddPages(1);
    EXPECT_TRUE(MenuState(ID_FO_TOOLBOX_CLOSE) & MF_GRAYED);
    EXPECT_TRUE(MenuState(ID_FO_TOOLBOX_SAVE) & MF_GRAYED); // the page has no file yet
    AddPages(1);
    EXPECT_FALSE(MenuState(ID_FO_TOOLBOX_CLOSE) & MF_GRAYED);
    // The current view mode is checked.
    CMenu* pPopup = m_box.CreateContextMenu();
    m_box.PrepareContextMenu(pPopup);
    EXPECT_TRUE(pPopup->GetMenuState(ID_FO_VIEW_ICONS_NAMES, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MultiToolBox, ClosingPagesKeepsTheOpenPage)
{
    AddPages(4);
    m_box.ActivatePage(2);
    // Indexes shift when an earlier page is closed, so the open page is followed by its pointer:
    // closing page 0 turns index 2 into 1 while the page stays the same.
    CFOToolBoxPage* pOpen = m_box.GetPage(2);
    ASSERT_TRUE(m_box.ClosePage(0));
    EXPECT_EQ(3, m_box.GetPageCount());
    EXPECT_EQ(1, m_box.GetOpenPage());
    EXPECT_EQ(pOpen, m_box.GetCurrentPage());
    EXPECT_EQ(pOpen, m_box.GetPageWnd()->GetPage());

    // Closing the open last page opens the one before it.
    m_box.ActivatePage(2);
    ASSERT_TRUE(m_box.ClosePage(2));
    EXPECT_EQ(1, m_box.GetOpenPage());
    EXPECT_EQ(m_box.GetPage(1), m_box.GetPageWnd()->GetPage());
    // An index past the end is refused and leaves the pages alone.
    EXPECT_FALSE(m_box.ClosePage(5));
    EXPECT_EQ(2, m_box.GetPageCount());
}

TEST_F(MultiToolBox, DisablingTheOpenLastPageOpensTheNearestBefore)
{
    AddPages(3);
    m_box.ActivatePage(2);
    // Page 1 is disabled beforehand, so the search backwards from page 2 has to skip it and end at
    // page 0.
    m_box.GetPage(1)->SetEnabled(FALSE);
    EXPECT_TRUE(m_box.DisablePage(2));
    EXPECT_EQ(0, m_box.GetOpenPage());
}

TEST_F(MultiToolBox, NamesOnlyAppliesToEveryPage)
{
    AddPages(2);
    for (int i = 0; i < 2; ++i)
    {
        m_box.GetPage(i)->m_items.AddTail(new CFOToolBoxItem);
        // A face set by hand makes it visible that the command also resets the item font on every
        // page, not just on the open one.
        m_box.GetPage(i)->SetItemFontFace(L"Courier New");
    }
    m_box.SendMessage(WM_COMMAND, ID_FO_VIEW_NAMES_ONLY, 0);
    EXPECT_EQ(FO_TOOLBOX_NAMES_ONLY, m_box.GetViewMode());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(FO_TOOLBOX_NAMES_ONLY, m_box.GetPage(i)->m_items.GetHead()->m_nViewMode);
        EXPECT_STRNE(L"Courier New", m_box.GetPage(i)->GetItemFontFace());
    }
}

TEST_F(MultiToolBox, HotHeaderFollowsTheMouse)
{
    AddPages(3);
    m_box.ActivatePage(0);
    const CRect rc1 = m_box.GetPage(1)->GetHeaderRect();
    const CRect rc2 = m_box.GetPage(2)->GetHeaderRect();
    m_box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc1.left + 5, rc1.top + 5));
    EXPECT_TRUE(m_box.GetPage(1)->m_bHot);
    // The mouse goes straight from one header to the next without a leave message, so the move
    // itself must clear the old hot header.
    m_box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc2.left + 5, rc2.top + 5));
    EXPECT_FALSE(m_box.GetPage(1)->m_bHot);
    EXPECT_TRUE(m_box.GetPage(2)->m_bHot);
    m_box.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_box.GetPage(2)->m_bHot);
}

TEST_F(MultiToolBox, SaveAsAndOpenChangeTheCaptionOnlyWhenTheyWork)
{
    AddPages(1);
    CFOToolBoxPage* pPage = m_box.GetPage(0);
    pPage->m_items.AddTail(new CFOToolBoxItem);

    // A folder that does not exist: the failure is said, nothing renamed.
    m_box.m_strAnswer = m_folder.Path(L"missing\\Shapes.trs");
    m_box.SendMessage(WM_COMMAND, ID_FO_TOOLBOX_SAVE_AS, 0);
    EXPECT_STREQ(L"Page 0", pPage->GetCaption());
    // The fixture collects boxes for the whole test, so these counts are running totals: 1 after
    // the failed save, still 1 after the good one, 2 after the damaged file.
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ(L"The tool box file could not be saved.", m_boxes[0]);

    // The answer has no extension: the stored path gains ".trs", while the caption is the bare
    // file name.
    m_box.m_strAnswer = m_folder.Path(L"Shapes");
    m_box.SendMessage(WM_COMMAND, ID_FO_TOOLBOX_SAVE_AS, 0);
    EXPECT_STREQ(L"Shapes", pPage->GetCaption());
    EXPECT_STREQ(m_folder.Path(L"Shapes.trs"), pPage->m_strPath);
    EXPECT_EQ(1u, m_boxes.size());

    // Opening a damaged file keeps the caption and says so.
    WriteWholeFile(m_folder.Path(L"Broken.trs"), {5, 0, 1});
    m_box.m_strAnswer = m_folder.Path(L"Broken.trs");
    m_box.SendMessage(WM_COMMAND, ID_FO_TOOLBOX_OPEN, 0);
    EXPECT_STREQ(L"Shapes", pPage->GetCaption());
    EXPECT_EQ(2u, m_boxes.size());

    m_box.m_strAnswer = m_folder.Path(L"Shapes.trs");
    m_box.SendMessage(WM_COMMAND, ID_FO_TOOLBOX_OPEN, 0);
    EXPECT_STREQ(L"Shapes", pPage->GetCaption());
    // Loading replaces the page's items: the one saved item comes back as one, not added to the
    // one already there.
    EXPECT_EQ(1, pPage->m_items.GetCount());
    EXPECT_EQ(2u, m_boxes.size());
}
