// Printing the page and previewing it, through a printer the test puts in
// place: a 2000 x 1000 form printed on 800 x 600 print pages is six sheets,
// in order, each with its header and footer.
#include "ViewTestSupport.h"
#include "TestPrinter.h"

#include "engine/view/FOPrintPreviewWnd.h"
#include "framework/MessageBox.h"

#include <set>

using namespace viewtest;

namespace {

// One print page of 800 x 600 page units, whatever the paper.
class CPagedView : public CFODrawView
{
public:
    // A fixed size makes the page count independent of the printer: 2000 / 800 rounds up to three
    // columns and 1000 / 600 to two rows, so six pages.
    CSize GetPrintPageSize() override { return CSize(800, 600); }
};

// The colour of the shape on each print page, in page order.
const COLORREF kPageColours[6] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),
                                  RGB(0, 200, 200), RGB(200, 0, 200), RGB(200, 200, 0)};

// Callback for EnumThreadWindows; lParam carries the address of the caller's pointer.
// FromHandlePermanent finds only windows that already have a lasting CWnd object, and dynamic_cast
// turns null or another class into null, so those windows are passed over.
BOOL CALLBACK FindPreview(HWND hWnd, LPARAM lParam)
{
    if (auto* p = dynamic_cast<CFOPrintPreviewWnd*>(CWnd::FromHandlePermanent(hWnd)))
    {
        *reinterpret_cast<CFOPrintPreviewWnd**>(lParam) = p;
        // FALSE ends the enumeration at the first preview found.
        return FALSE;
    }
    return TRUE;
}

// Returns null when the thread has no preview. The pointer is borrowed and dangles once the
// preview is destroyed, so look the window up again after a click that may close it.
CFOPrintPreviewWnd* OpenPreview()
{
    CFOPrintPreviewWnd* p = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPreview, reinterpret_cast<LPARAM>(&p));
    return p;
}

class PrintTest : public ViewFixture<CPagedView>
{
protected:
    void SetUp() override
    {
        // The printer goes into place before the base fixture and the page are set up.
        // CPrinterScope is given a bare pointer, so the printer has to outlive it.
        m_pPrinter.reset(new CTestPrinter(TRUE));
        m_pInPlace.reset(new CPrinterScope(m_pPrinter.get()));
        ViewFixture<CPagedView>::SetUp();
        m_page.SetHeaderText(0, L"Page &p");
        m_page.SetFooterText(2, L"End of page &p");
        for (int i = 0; i < 6; ++i)
        {
            // Puts one 200 x 150 shape inside each print page. For i = 4 that is column 1, row 1:
            // x = 900, y = 700, within the page that starts at (800, 600).
            const int x = (i % 3) * 800 + 100;
            const int y = (i / 3) * 600 + 100;
            AddRect(CRect(x, y, x + 200, y + 150), kPageColours[i]);
        }
        m_page.LoadDefaultPrinter();
        // Cleared after the page is filled, so that a set flag later can only come from the
        // command under test.
        m_page.SetModifiedFlag(FALSE);
        // Answers message boxes in place of a user, who would otherwise have to close them, and
        // keeps their texts for the tests. The lambda holds this, so TearDown has to take it out.
        AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
            m_messages.push_back(lpszText);
            return IDOK;
        });
    }
    void AttachPage() override
    {
        m_page.SetCanvasRect(CRect(0, 0, 2000, 1000));
        ViewFixture<CPagedView>::AttachPage();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves its test early and can leave the preview open; it has to go while
        // the view and the page still exist.
        if (CFOPrintPreviewWnd* p = OpenPreview())
            p->DestroyWindow();
        AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK());
        ViewFixture<CPagedView>::TearDown();
        // Reverse order of SetUp: the scope goes first, while the printer it points to is still
        // alive.
        m_pInPlace.reset();
        m_pPrinter.reset();
    }
    // Sheet i shows page colour i and no other page's.
    void ExpectPageOrder(const std::vector<int>& pages)
    {
        // Stops this helper before a sheet that was not printed is indexed.
        ASSERT_EQ(m_pPrinter->sheets.size(), pages.size());
        // Page numbers count from 1 and colours from 0. With pages {2, 3}, sheet 0 must show
        // colour 1 and lack the other five.
        for (size_t i = 0; i < pages.size(); ++i)
            for (int n = 0; n < 6; ++n)
                EXPECT_EQ(m_pPrinter->HasColour(i, kPageColours[n]), n == pages[i] - 1)
                    << "sheet " << i << ", colour of page " << n + 1;
    }
    static bool HasInk(const std::vector<COLORREF>& pixels)
    {
        for (COLORREF c : pixels)
            if (c != kWhite)
                return true;
        return false;
    }
    // Whether the area of the window shows the colour.
    static bool Shows(CWnd& wnd, const CRect& rc, COLORREF cr)
    {
        // Paints what is still pending, so that the pixels read belong to the current state; rc is
        // in client coordinates.
        wnd.UpdateWindow();
        CClientDC dc(&wnd);
        for (COLORREF c : Grab(dc.GetSafeHdc(), rc))
            if (c == cr)
                return true;
        return false;
    }
    static void Click(CWnd& wnd, int nId)
    {
        HWND hButton = ::GetDlgItem(wnd.m_hWnd, nId);
        ASSERT_NE(hButton, nullptr);
        ::SendMessageW(hButton, BM_CLICK, 0, 0);
        // Handles what the click posted before the caller looks at the result. The window itself
        // may be gone by then, as after the Close button.
        Pump();
    }

    std::unique_ptr<CTestPrinter> m_pPrinter;
    std::unique_ptr<CPrinterScope> m_pInPlace;
    std::vector<std::wstring> m_messages;
};

} // namespace

TEST_F(PrintTest, PrintsSixSheetsInOrderWithHeaderAndFooterAfterTheDialog)
{
    ASSERT_GT(View().GetPrintPageCount(), 0);
    Command(57607);
    EXPECT_EQ(m_pPrinter->nDialogs, 1);
    EXPECT_EQ(m_pPrinter->nDialogMin, 1u);
    EXPECT_EQ(m_pPrinter->nDialogMax, 6u);
    EXPECT_EQ(m_pPrinter->nDocs, 1);
    EXPECT_EQ(m_pPrinter->nEnded, 1);
    ExpectPageOrder({1, 2, 3, 4, 5, 6});
    ASSERT_GT(m_pPrinter->cy, 700) << "the sheet is too short for the footer band";
    // A set keeps equal pixel rows once, so two sheets with the same page number would leave fewer
    // than six entries.
    std::set<std::vector<COLORREF>> headers;
    for (size_t i = 0; i < m_pPrinter->sheets.size(); ++i)
    {
        const std::vector<COLORREF> header = m_pPrinter->Rows(i, 0, 20);
        EXPECT_TRUE(HasInk(header)) << "sheet " << i;
        headers.insert(header);
        EXPECT_TRUE(HasInk(m_pPrinter->Rows(i, m_pPrinter->cy - 60, m_pPrinter->cy))) << "sheet " << i;
    }
    // "Page 1" to "Page 6": every header differs.
    EXPECT_EQ(headers.size(), 6u);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintTest, PrintDirectSkipsTheDialogAndTheDialogsRangeAndCancelAreKept)
{
    Command(57608);
    EXPECT_EQ(m_pPrinter->nDialogs, 0);
    ExpectPageOrder({1, 2, 3, 4, 5, 6});

    // The test printer adds to its sheets from job to job, so they are emptied before the next
    // order check.
    m_pPrinter->sheets.clear();
    m_pPrinter->nFrom = 2;
    m_pPrinter->nTo = 3;
    Command(57607);
    ExpectPageOrder({2, 3});

    m_pPrinter->sheets.clear();
    m_pPrinter->bAccept = FALSE;
    Command(57607);
    // The count runs on through the test: none for the direct print, one for the range, one for
    // the cancelled dialog.
    EXPECT_EQ(m_pPrinter->nDialogs, 2);
    EXPECT_TRUE(m_pPrinter->sheets.empty());
    EXPECT_TRUE(m_messages.empty()) << "a cancelled dialog says nothing";
}

TEST_F(PrintTest, WithoutAPrinterEachCommandSaysSoAndNothingElseHappens)
{
    CTestPrinter none(FALSE);
    // Takes the place of the fixture's printer until the test ends. Declared after the printer it
    // points to, so it is destroyed before it.
    CPrinterScope inPlace(&none);
    CFODataModel bare;
    bare.SetCanvasRect(CRect(0, 0, 2000, 1000));
    View().SetModel(&bare);
    bare.SetModifiedFlag(FALSE);
    for (UINT nCommand : {57607u, 57608u, 57609u})
    {
        m_messages.clear();
        Command(nCommand);
        Pump();
        ASSERT_EQ(m_messages.size(), 1u) << nCommand;
        EXPECT_NE(m_messages[0].find(L"printer"), std::wstring::npos) << nCommand;
        EXPECT_EQ(none.nDialogs, 0);
        EXPECT_EQ(none.nDocs, 0);
        EXPECT_EQ(OpenPreview(), nullptr);
        EXPECT_FALSE(bare.GetModifiedFlag());
        EXPECT_EQ(bare.GetDevNames(), nullptr);
    }
    // The view outlives the local model, so it gets the fixture's page back before bare is
    // destroyed.
    View().SetModel(&m_page);
}

TEST_F(PrintTest, PreviewStepsZoomsShowsTwoPagesPrintsAndClosesLeavingThePage)
{
    const double dZoom = View().GetZoomScale();
    Command(57609);
    Pump();
    CFOPrintPreviewWnd* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(pPreview->GetPageCount(), 6u);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(m_pPrinter->nDialogs, 0) << "the preview asks nothing";
    EXPECT_TRUE(m_pPrinter->sheets.empty()) << "the preview prints nothing";
    // Kept as the unzoomed size, against which both zoom steps are compared further down.
    CRect sheet = pPreview->GetSheetRect(0);
    ASSERT_FALSE(sheet.IsRectEmpty());
    // An empty rectangle means that the second place shows no sheet.
    EXPECT_TRUE(pPreview->GetSheetRect(1).IsRectEmpty());
    EXPECT_TRUE(Shows(*pPreview, sheet, kPageColours[0]));
    EXPECT_FALSE(Shows(*pPreview, sheet, kPageColours[1]));

    // Next, next, previous.
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_NEXT);
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    EXPECT_TRUE(Shows(*pPreview, sheet, kPageColours[2]));
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_PREV);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    EXPECT_TRUE(Shows(*pPreview, sheet, kPageColours[1]));
    EXPECT_FALSE(Shows(*pPreview, sheet, kPageColours[0]));

    // Two pages side by side: 2 and 3.
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    const CRect left = pPreview->GetSheetRect(0);
    const CRect right = pPreview->GetSheetRect(1);
    ASSERT_FALSE(right.IsRectEmpty());
    EXPECT_LE(left.right, right.left);
    EXPECT_TRUE(Shows(*pPreview, left, kPageColours[1]));
    EXPECT_TRUE(Shows(*pPreview, right, kPageColours[2]));
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);

    // Zoom in enlarges the sheet, zoom out brings it back.
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_ZOOM_IN);
    EXPECT_EQ(pPreview->GetZoom(), 1);
    EXPECT_GT(pPreview->GetSheetRect(0).Width(), sheet.Width());
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_ZOOM_OUT);
    EXPECT_EQ(pPreview->GetSheetRect(0), sheet);

    // Close: back to the view with the page as it was.
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_CLOSE);
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_TRUE(::IsWindow(View().m_hWnd));
    EXPECT_FALSE(m_page.GetModifiedFlag());
    EXPECT_EQ(m_page.GetShapeCount(), 6);
    EXPECT_EQ(m_page.GetUndoCount(), 0);
    EXPECT_EQ(View().GetZoomScale(), dZoom);
    EXPECT_TRUE(m_pPrinter->sheets.empty());

    // Print from the preview: the preview closes and the print dialog runs.
    Command(57609);
    Pump();
    // Close destroyed the first preview, so the old pointer must not be used again.
    pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    Click(*pPreview, CFOPrintPreviewWnd::ID_PREVIEW_PRINT);
    Pump();
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_EQ(m_pPrinter->nDialogs, 1);
    ExpectPageOrder({1, 2, 3, 4, 5, 6});
}
