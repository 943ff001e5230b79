// The shapes-and-gallery bar over folders of the test's own: shape pages in
// the order of their stored captions, gallery pages with exactly their
// folders' pictures, gallery files left as they were, the next picture.
#include "ScratchFolder.h"
#include "tests/engine/controls/ScratchLanguage.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "framework/MessageBox.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ImageBoxItem.h"
#include "whiteboard/app/MainFrame.h"
#include "whiteboard/deskbar/DeskBarParts.h"
#include "whiteboard/deskbar/ToolBoxViewBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class ShapesGalleryBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOInit();
        g_pDrawToolBarLink = &DrawToolBarPart();
        // Message boxes are answered with OK at once, so one raised while loading cannot hold up
        // the run waiting for a user.
        AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
        ::CreateDirectoryW(Data(L""), nullptr);
        ::CreateDirectoryW(Data(L"\\shapes"), nullptr);
        ::CreateDirectoryW(Gallery(L""), nullptr);
        m_pBar.reset(new OToolBoxViewBar);
        ASSERT_TRUE(m_pBar->Create(nullptr));
    }
    void TearDown() override
    {
        // The bar goes first, while the link and the message box hook it may still need are in
        // place.
        m_pBar.reset();
        g_pDrawToolBarLink = nullptr;
        AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK());
    }
    // The rest is appended as it stands: an empty text gives the folder itself, and a name inside
    // it has to bring its own leading backslash.
    CString Data(LPCTSTR rest) { return m_folder.Path(L"data") + rest; }
    CString Gallery(LPCTSTR rest) { return m_folder.Path(L"gallery") + rest; }
    void WritePage(const CString& strPath, LPCTSTR caption, int nItems = 0)
    {
        CFOToolBoxPage page;
        page.SetCaption(caption);
        for (int i = 0; i < nItems; ++i)
        {
            CFOToolBoxItem* pItem = new CFOToolBoxItem;
            // A caption that no picture in these tests has, so an item read from a page file would
            // stand out among those made from pictures.
            pItem->m_strCaption = L"Stored";
            page.m_items.AddTail(pItem);
        }
        ASSERT_TRUE(page.SaveToFile(strPath));
    }
    std::vector<CString> Captions(int nPage)
    {
        std::vector<CString> captions;
        CFOToolBoxPage* pPage = m_pBar->GetToolBox().GetPage(nPage);
        for (POSITION pos = pPage->m_items.GetHeadPosition(); pos;)
            captions.push_back(pPage->m_items.GetNext(pos)->GetCaption());
        // Sorted so that the comparisons do not depend on the order in which the items were added
        // to the page.
        std::sort(captions.begin(), captions.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        return captions;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the bar that
    // was loaded from it.
    ScratchFolder m_folder;
    std::unique_ptr<OToolBoxViewBar> m_pBar;
};
}

TEST_F(ShapesGalleryBar, ShapePagesComeSortedByStoredCaptionWithoutDuplicates)
{
    WritePage(Data(L"\\shapes\\a.trs"), L"Zeta");
    // Two files share the caption "Alpha" and must give one page. In file order "Zeta" would come
    // first, so the checks below also show that the caption decides the order.
    WritePage(Data(L"\\shapes\\b.trs"), L"Alpha", 2);
    WritePage(Data(L"\\shapes\\c.trs"), L"Alpha", 1);
    // Three bytes are no stored page and the next file has another extension, so of five files
    // only two pages remain.
    WriteWholeFile(Data(L"\\shapes\\d.trs"), {1, 2, 3});
    WriteWholeFile(Data(L"\\shapes\\e.txt"), {});
    m_pBar->LoadFolders(Data(L""), Gallery(L""));
    OFOMultiToolBoxWnd& box = m_pBar->GetToolBox();
    ASSERT_EQ(2, box.GetPageCount());
    EXPECT_STREQ(L"Alpha", box.GetPage(0)->GetCaption());
    EXPECT_STREQ(L"Zeta", box.GetPage(1)->GetCaption());
    EXPECT_EQ(0, box.GetOpenPage());
}

TEST_F(ShapesGalleryBar, GalleryPagesShowExactlyTheirPictures)
{
    ::CreateDirectoryW(Gallery(L"\\Animals"), nullptr);
    ::CreateDirectoryW(Gallery(L"\\Plain"), nullptr);
    WritePage(Gallery(L"\\Animals\\gallery.trs"), L"Zoo", 1);
    // Read before the bar loads the folder, for comparison after the bar has been destroyed.
    const std::vector<BYTE> stored = ReadWholeFile(Gallery(L"\\Animals\\gallery.trs"));
    // Three of these count: cat, dog and one. The text file is no picture, and root.png lies in no
    // subfolder and so belongs to no page.
    for (LPCTSTR name : {L"\\Animals\\cat.png", L"\\Animals\\dog.jpeg", L"\\Animals\\notes.txt", L"\\Plain\\one.BMP",
                         L"\\root.png"})
        WriteWholeFile(Gallery(name), {0});
    m_pBar->LoadFolders(Data(L""), Gallery(L""));
    OFOMultiToolBoxWnd& box = m_pBar->GetToolBox();
    ASSERT_EQ(2, box.GetPageCount());
    // The order of the gallery pages is not assumed. With two pages, the other one is at 1 - nZoo.
    int nZoo = box.GetPage(0)->GetCaption() == L"Zoo" ? 0 : 1;
    EXPECT_STREQ(L"Zoo", box.GetPage(nZoo)->GetCaption());
    EXPECT_STREQ(L"Plain", box.GetPage(1 - nZoo)->GetCaption());
    EXPECT_EQ((std::vector<CString>{L"cat", L"dog"}), Captions(nZoo));
    EXPECT_EQ((std::vector<CString>{L"one"}), Captions(1 - nZoo));
    CImageBoxItem* pItem = dynamic_cast<CImageBoxItem*>(box.GetPage(1 - nZoo)->m_items.GetHead());
    ASSERT_NE(nullptr, pItem);
    // The path is kept relative to the gallery folder, with the name's case as on disk.
    EXPECT_STREQ(L"Plain\\one.BMP", pItem->m_strImageFile);
    EXPECT_EQ(kGalleryPictureType, pItem->m_nType);
    EXPECT_EQ(3, m_pBar->GetGalleryPictures().GetSize());
    // The page took its caption from the file but shows pictures in place of the stored item. That
    // difference must not mark it as modified.
    EXPECT_FALSE(box.GetPage(nZoo)->m_bModified);

    // Closing the program leaves the gallery's file as it was.
    m_pBar.reset();
    EXPECT_EQ(stored, ReadWholeFile(Gallery(L"\\Animals\\gallery.trs")));
}

TEST_F(ShapesGalleryBar, PicturesAreKnownByTheirExtensionsFirstThreeLetters)
{
    // The extension is cut to three letters and compared without regard to case: "jpeg" becomes
    // "jpe", "tiff" becomes "tif" and "pngx" becomes "png". A name without an extension is not a
    // picture.
    const struct
    {
        LPCTSTR name;
        BOOL known;
    } cases[] = {{L"a.jpeg", TRUE}, {L"a.JPG", TRUE}, {L"a.tiff", TRUE}, {L"a.txt", FALSE},
                 {L"a", FALSE},     {L"a.nef", TRUE}, {L"a.pngx", TRUE}, {L"a.doc", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.known, OToolBoxViewBar::IsGalleryPicture(c.name)) << c.name;
}

TEST_F(ShapesGalleryBar, NextGalleryPicturePassesOverMissingFiles)
{
    ::CreateDirectoryW(Gallery(L"\\G"), nullptr);
    for (LPCTSTR name : {L"\\G\\A.bmp", L"\\G\\B.bmp", L"\\G\\C.bmp"})
        WriteWholeFile(Gallery(name), {0});
    m_pBar->LoadFolders(Data(L""), Gallery(L""));
    ASSERT_EQ(3, m_pBar->GetGalleryPictures().GetSize());
    ::DeleteFileW(Gallery(L"\\G\\C.bmp"));
    // C was deleted after loading, so the list still holds A, B and C. B follows A directly; after
    // B the missing C is passed over and the search wraps round to A, with "g\b.BMP" matched in
    // spite of its case.
    EXPECT_STREQ(L"G\\B.bmp", m_pBar->GetNextGalleryImage(L"G\\A.bmp"));
    EXPECT_STREQ(L"G\\A.bmp", m_pBar->GetNextGalleryImage(L"g\\b.BMP"));
    // A deleted picture still has its place in the list, so the search goes on from there. A name
    // that was never listed gives an empty result, and an empty name gives the first picture.
    EXPECT_STREQ(L"G\\A.bmp", m_pBar->GetNextGalleryImage(L"G\\C.bmp"));
    EXPECT_STREQ(L"", m_pBar->GetNextGalleryImage(L"G\\X.bmp"));
    EXPECT_STREQ(L"G\\A.bmp", m_pBar->GetNextGalleryImage(L""));
}

namespace {
// Only the working monitor, as the tools controller reports it.
class WorkMonitorOnly : public IToolsLink
{
public:
    // Changed between cases, so one object can stand for several monitors in turn.
    RECT work = {0, 0, 0, 0};
    RECT GetWorkMonitorRect() override { return work; }
};
} // namespace

TEST_F(ShapesGalleryBar, ADisplayChangeMovesTheBarBackOntoTheWorkingMonitor)
{
    // The bar is 220 x 480.
    const struct
    {
        RECT monitor;
        POINT at;
        POINT expected;
    } cases[] = {
        {{0, 0, 800, 600}, {100, 100}, {100, 100}},     // inside: stays
        {{0, 0, 800, 600}, {700, 100}, {580, 100}},     // off the right edge
        {{0, 0, 800, 600}, {100, 500}, {100, 120}},     // off the bottom
        {{0, 0, 800, 600}, {700, 500}, {580, 120}},     // both
        {{0, 0, 150, 400}, {50, 30}, {0, 0}},           // larger than the monitor: its corner
        {{-800, 0, 0, 600}, {-100, 50}, {-220, 50}},    // left of the primary: stays on it
        {{-800, 0, 0, 600}, {-300, 50}, {-300, 50}},
    };
    WorkMonitorOnly tools;
    IToolsLink* pSaved = g_pToolsLink;
    // The global now points at a local object and must be put back before the test returns. The
    // loop uses EXPECT, which carries on after a failure, so the restoring line is still reached.
    g_pToolsLink = &tools;
    CRect rcBar;
    m_pBar->GetWindowRect(&rcBar);
    for (const auto& c : cases) {
        tools.work = c.monitor;
        m_pBar->SetWindowPos(nullptr, c.at.x, c.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The message names 800 x 600 in every case, even for the 150 x 400 monitor, so the
        // expected places follow the link's rectangle and not the message.
        m_pBar->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
        CRect rc;
        m_pBar->GetWindowRect(&rc);
        // The bar is pulled back just far enough: 800 - 220 = 580 across and 600 - 480 = 120 down.
        // On the left monitor, whose right edge is 0, that gives -220. Where the bar does not fit,
        // the monitor's top left corner wins.
        EXPECT_EQ(c.expected.x, rc.left) << c.at.x << "," << c.at.y;
        EXPECT_EQ(c.expected.y, rc.top) << c.at.x << "," << c.at.y;
        // The bar is only moved, even when it is larger than the monitor.
        EXPECT_EQ(rcBar.Size(), rc.Size());
    }
    g_pToolsLink = pSaved;
}

TEST_F(ShapesGalleryBar, TheFrameCaptionsTheBarFromTheLanguageAndPlacesItByTheWorkingMonitor)
{
    ScratchLanguage language("[Text]\r\n134=Formen, Galerie\r\n");
    ASSERT_NE(0u, language.Language());
    WorkMonitorOnly tools;
    tools.work = RECT{0, 0, 1000, 700};
    IToolsLink* pSaved = g_pToolsLink;
    g_pToolsLink = &tools;
    CMainFrame* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->CreateEx(0, AfxRegisterWndClass(0), L"main frame", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    // The frame makes the bar while its own window is being created, so the link and the language
    // have to be set up before that.
    HWND hBar = pMain->GetShapesBarWnd();
    ASSERT_NE(nullptr, hBar);
    wchar_t caption[64] = {};
    ::GetWindowTextW(hBar, caption, 64);
    EXPECT_STREQ(L"Formen, Galerie", caption);
    CRect rc;
    ::GetWindowRect(hBar, &rc);
    // The bar is 200 x 300 here. Its right edge, 980, is 20 short of the working monitor's right
    // edge at 1000, and its top is 100 below the monitor's.
    EXPECT_EQ(CRect(780, 100, 980, 400), rc);
    EXPECT_FALSE(::IsWindowVisible(hBar)) << "shown only once the frame applies the option";
    // The frame is destroyed while the link still points at a live object; only then is the saved
    // link put back.
    pMain->DestroyWindow();
    g_pToolsLink = pSaved;
}
