// The page navigator pane in the real desk bar, driven by its commands and
// real mouse messages on its thumbnails.
#include "PanesTestSupport.h"

#include "ScratchFolder.h"
#include "engine/model/FOFormProperties.h"
#include "engine/ui/FOColorPaletteWnd.h"
#include "engine/shapes/FOPageProperties.h"
#include "framework/MessageBox.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/res/NavPanesRes.h"

using namespace panestest;

namespace {

// Fixture for the pane inside the real bar. Pages 1000, 1001 and 1002 come with the document; the
// tests treat 1000 as the screen page and the other two as boards. A test opens the pane with
// Pane(), picks a page with Click() or a command, and then compares what the pane shows with what
// the document manager holds.
class NavigatorPane : public PaneTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because Page() goes through doc.
        PaneTest::SetUp();
        // The tests' tools know no working monitor to size the pages by.
        for (int id : {1000, 1001, 1002})
            Page(id)->SetCanvasRect(CRect(0, 0, 320, 200));
    }
    CNavPaneTab* Pane()
    {
        // A bar that could not be shown comes back as null and is passed on, so each test asserts
        // on the pane before using it.
        CDlgControl* bar = ShowPane(PaneNavigator);
        return bar ? &bar->GetNavigatorPane() : nullptr;
    }
    // The cast gives null for an id that is gone, which is how a test proves a removal. Elsewhere
    // the result is dereferenced at once, so the id must exist there.
    CExtDataModel* Page(int id) { return dynamic_cast<CExtDataModel*>(doc->GetManager()->FindPageById(id)); }
    // A real click on the page's thumbnail.
    void Click(CNavPaneTab* pane, int id)
    {
        // The rectangle is read at the moment of the click and its centre is used as client
        // coordinates of the thumbnail window. The callers open the pane first.
        const CRect rc = Page(id)->GetPageProperties()->GetPageRect();
        const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
        pane->GetThumbnails().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        pane->GetThumbnails().SendMessage(WM_LBUTTONUP, 0, at);
        // Lets queued messages run, so that the caller sees the state after the click.
        deskbartest::PumpTranslated(20);
    }
    int CurrentId() { return doc->GetManager()->GetCurrentPage()->GetPageId(); }
};

} // namespace

TEST_F(NavigatorPane, OnlyTheScreenPageShowsNoThumbnailAndDisablesRemoveAndBackground)
{
    // Takes both boards away, leaving 1000 as the one page before the pane is opened.
    for (int id : {1001, 1002}) {
        CFOMultiPageModel* page = doc->GetManager()->FindPageById(id);
        // RemovePage must hand back a page, not null. The page object outlives its removal from
        // the manager, so the pointer is still good for DeletePage.
        ASSERT_NE(nullptr, doc->GetManager()->RemovePage(page));
        page->DeletePage();
    }
    doc->GetManager()->FindPageById(1000)->SetSelected(TRUE);
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    VqNavPaneWnd& thumbs = pane->GetThumbnails();
    // Forces the pending paint now; otherwise the pixels read below could predate the drawing.
    thumbs.UpdateWindow();
    CRect client;
    thumbs.GetClientRect(&client);
    HDC dc = ::GetDC(thumbs.GetSafeHwnd());
    int painted = 0;
    // Samples a grid of every seventh pixel inside a small margin. With a client height of 100, y
    // runs 2, 9, ... 93, which is 14 rows. Counting the odd pixels, rather than stopping at the
    // first, lets a failure tell how much was painted.
    for (int y = 2; y < client.Height() - 2; y += 7)
        for (int x = 2; x < client.Width() - 20; x += 7)
            painted += ::GetPixel(dc, x, y) != CFONavPaneWnd::kBackColor;
    ::ReleaseDC(thumbs.GetSafeHwnd(), dc);
    EXPECT_EQ(0, painted);
    // The hit test has to agree with the picture: no page lies under a point inside the pane.
    EXPECT_EQ(nullptr, thumbs.PageAt(CPoint(60, 60)));
    EXPECT_FALSE(ButtonEnabled(pane->GetToolBar(), ID_NAV_REMOVE_PAGE));
    EXPECT_FALSE(ButtonEnabled(pane->GetToolBar(), ID_NAV_BACKGROUND));
    EXPECT_TRUE(ButtonEnabled(pane->GetToolBar(), ID_NAV_ADD_PAGE));
    EXPECT_TRUE(ButtonEnabled(pane->GetToolBar(), ID_NAV_EXPORT));
}

TEST_F(NavigatorPane, AddRenameAndRemoveKeepTheFramesPageListInStep)
{
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    // Counted from here: the new profile refreshed the list once already.
    frame.pageListRefreshes = 0;
    pane->SendMessage(WM_COMMAND, ID_NAV_ADD_PAGE);
    // Three pages from the fixture plus the new one.
    ASSERT_EQ(4, doc->GetManager()->GetPageCount());
    // The pane and the document manager each keep a notion of the current page; the new page must
    // be current in both.
    CFOMultiPageModel* added = pane->GetCurrentPage();
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(added, doc->GetManager()->GetCurrentPage());
    EXPECT_EQ(1, frame.pageListRefreshes);
    EXPECT_TRUE(doc->IsModified());

    // The hook has to be in place before the command is sent, because the caption dialog is modal
    // and SendMessage does not return until it has closed. IDOK is posted, not sent, so the hook
    // finishes before the dialog handles it.
    CDialog::SetModalTestHook([](CDialog* dlg) {
        HWND edit = ::FindWindowExW(dlg->GetSafeHwnd(), nullptr, L"Edit", nullptr);
        ::SetWindowTextW(edit, L"Agenda");
        dlg->PostMessage(WM_COMMAND, IDOK);
    });
    pane->SendMessage(WM_COMMAND, ID_NAV_PAGE_CAPTION);
    EXPECT_EQ(CString(L"Agenda"), added->GetCaption());
    EXPECT_EQ(2, frame.pageListRefreshes);

    // Removing asks; No keeps the page.
    answer = IDNO;
    pane->SendMessage(WM_COMMAND, ID_NAV_REMOVE_PAGE);
    ASSERT_EQ(1u, boxes.size());
    // Find returns -1 when the text is absent, so this checks that the question names the page by
    // its new caption.
    EXPECT_NE(-1, boxes[0].Find(L"Agenda"));
    EXPECT_EQ(4, doc->GetManager()->GetPageCount());
    answer = IDYES;
    pane->SendMessage(WM_COMMAND, ID_NAV_REMOVE_PAGE);
    EXPECT_EQ(3, doc->GetManager()->GetPageCount());
    EXPECT_EQ(nullptr, doc->GetManager()->FindPageByCaption(L"Agenda"));
    // One refresh each for adding, renaming and the confirmed removal. A refresh on the declined
    // removal would make this 4.
    EXPECT_EQ(3, frame.pageListRefreshes);
}

TEST_F(NavigatorPane, RemovingTheFirstBoardMakesTheScreenPageCurrent)
{
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    Click(pane, 1001);
    ASSERT_EQ(1001, CurrentId());
    EXPECT_TRUE(ButtonEnabled(pane->GetToolBar(), ID_NAV_REMOVE_PAGE));
    // Nothing sets answer here, so the removal goes through with the value the fixture starts
    // with.
    pane->SendMessage(WM_COMMAND, ID_NAV_REMOVE_PAGE);
    EXPECT_EQ(nullptr, Page(1001));
    // Page 1002 still exists at this point, yet the current page falls back to 1000, where
    // removing and recolouring are disabled.
    EXPECT_EQ(1000, CurrentId());
    EXPECT_FALSE(ButtonEnabled(pane->GetToolBar(), ID_NAV_REMOVE_PAGE));
    EXPECT_FALSE(ButtonEnabled(pane->GetToolBar(), ID_NAV_BACKGROUND));
}

TEST_F(NavigatorPane, ABackgroundColourOnABoardClearsItsPictureAndLeavesTheScreenPage)
{
    WriteWholeFile(folder.Path(L"board.png"), {0x89, 'P', 'N', 'G'});
    // The board starts in picture mode with a path, so the later checks on mode and path can see a
    // change. The file holds four bytes and no image data.
    Page(1002)->GetBack()->SetBackImage(OBackShape::ModePicture, folder.Path(L"board.png"));
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    Click(pane, 1002);
    // The command just opens the colour popup. The colour itself arrives later as a message of its
    // own.
    pane->SendMessage(WM_COMMAND, ID_NAV_BACKGROUND);
    ASSERT_NE(nullptr, pane->GetColorPopup());
    EXPECT_TRUE(pane->GetColorPopup()->IsWindowVisible());

    const COLORREF green = RGB(10, 200, 30);
    // The message carries the colour in wParam and the id of the command that asked for it in
    // lParam. The pane compares that id, as the 12345 case below shows.
    pane->SendMessage(1244, green, ID_NAV_BACKGROUND);
    EXPECT_EQ(green, Page(1002)->GetFormProperties()->GetPageColor());
    EXPECT_EQ(OBackShape::ModeFill, Page(1002)->GetBack()->GetMode());
    EXPECT_TRUE(Page(1002)->GetBack()->GetImagePath().IsEmpty());
    EXPECT_EQ(green, pane->GetLastColor());
    // The thumbnail shows it at once, though the item was drawn before.
    VqNavPaneWnd& thumbs = pane->GetThumbnails();
    // Something must have been drawn already, or the pixel check below could not tell a refreshed
    // thumbnail from a first drawing.
    EXPECT_LT(0, thumbs.GetDrawnItemCount());
    const CPoint middle = Page(1002)->GetItemPictureRect().CenterPoint();
    HDC dc = ::GetDC(thumbs.GetSafeHwnd());
    // No messages are pumped between sending the colour and this read, so the thumbnail must be
    // repainted before that SendMessage returns.
    const COLORREF shown = ::GetPixel(dc, middle.x, middle.y);
    ::ReleaseDC(thumbs.GetSafeHwnd(), dc);
    EXPECT_EQ(green, shown);

    // Another sender's colour is not the page's.
    pane->SendMessage(1244, RGB(1, 2, 3), 12345);
    EXPECT_EQ(green, Page(1002)->GetFormProperties()->GetPageColor());

    // The screen page keeps its look.
    const COLORREF screenBefore = Page(1000)->GetFormProperties()->GetPageColor();
    const int modeBefore = Page(1000)->GetBack()->GetMode();
    // Turns the pane to the screen page, so the next colour carries the right id and would land on
    // page 1000 if the pane did not refuse it.
    pane->Refresh(1000);
    pane->SendMessage(1244, RGB(200, 0, 0), ID_NAV_BACKGROUND);
    EXPECT_EQ(screenBefore, Page(1000)->GetFormProperties()->GetPageColor());
    EXPECT_EQ(modeBefore, Page(1000)->GetBack()->GetMode());
}

TEST_F(NavigatorPane, ExportWithoutExtensionWritesAPngAndAFailedWriteIsFalse)
{
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    Click(pane, 1001);
    Page(1001)->SetCanvasRect(CRect(0, 0, 320, 200));
    ASSERT_TRUE(pane->ExportCurrentPage(folder.Path(L"board")));
    const std::vector<BYTE> bytes = ReadWholeFile(folder.Path(L"board.png"));
    // Stops the test before the indexing below if the file is missing or short. A PNG signature is
    // 8 bytes long.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(0x89, bytes[0]);
    EXPECT_EQ('P', bytes[1]);
    EXPECT_EQ('N', bytes[2]);
    EXPECT_EQ('G', bytes[3]);

    // The missing folder is not created on the way; the export gives false.
    EXPECT_FALSE(pane->ExportCurrentPage(folder.Path(L"no-such-folder\\board.png")));
}

TEST_F(NavigatorPane, DoubleClickSwitchesThePresentationToThePage)
{
    CNavPaneTab* pane = Pane();
    ASSERT_NE(nullptr, pane);
    const CRect rc = Page(1002)->GetPageProperties()->GetPageRect();
    const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    // Sent without the button-down and button-up that come before it in a real double click, so
    // this message alone has to make the page current.
    pane->GetThumbnails().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(1002, CurrentId());
    // Calling back() on an empty list is undefined, hence the assert.
    ASSERT_FALSE(m_tools.calls.empty());
    EXPECT_EQ("page 1002", m_tools.calls.back());
}

namespace {

// The pane with the name "typed" into its save dialog given beforehand.
class ChosenPathPane : public CNavPaneTab
{
public:
    CString chosen;

protected:
    // Stands in for the save dialog. An empty name returns FALSE, the same as pressing Cancel.
    BOOL ChooseExportPath(CString& path) override
    {
        path = chosen;
        return !chosen.IsEmpty();
    }
};

} // namespace

TEST_F(NavigatorPane, ExportCommandWritesAPngAndReportsAFailedWrite)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 500,
                              nullptr, nullptr));
    // This pane lives in a plain host window instead of the bar, because the override needs a pane
    // class of the test's own.
    ChosenPathPane pane;
    ASSERT_TRUE(pane.CreatePane(&host, CRect(0, 0, 280, 460)));
    pane.ShowWindow(SW_SHOW);
    pane.LoadFromDocument(doc.get());
    pane.Refresh(1001);

    pane.chosen = folder.Path(L"typed");
    pane.SendMessage(WM_COMMAND, ID_NAV_EXPORT);
    EXPECT_GE(ReadWholeFile(folder.Path(L"typed.png")).size(), 8u);
    EXPECT_TRUE(boxes.empty());

    // A name that cannot be written (a folder has it): the pane says the
    // page was not written.
    ASSERT_TRUE(CreateDirectoryW(folder.Path(L"taken.png"), nullptr));
    // The extension is already there, so the name stays as it is and collides with the folder.
    pane.chosen = folder.Path(L"taken.png");
    pane.SendMessage(WM_COMMAND, ID_NAV_EXPORT);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(-1, boxes[0].Find(L"taken.png"));

    // Cancel writes nothing and says nothing.
    pane.chosen.Empty();
    pane.SendMessage(WM_COMMAND, ID_NAV_EXPORT);
    // Still the one box from the failed write; a second would mean that Cancel had reported
    // something.
    EXPECT_EQ(1u, boxes.size());
    pane.DestroyWindow();
    host.DestroyWindow();
}
