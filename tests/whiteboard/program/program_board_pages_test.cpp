// The real Quorvin's board pages, driven by the frame's page commands and the
// messages keys and scroll bars send: every page switch shows the new page
// from its top left, Remove Page asks before a page and its drawings go, and
// an added page is named as the page box numbers it.
#include "QuorvinProcess.h"
#include "SavedStrokes.h"
#include "StartedQuorvin.h"


#include <gtest/gtest.h>

#include <map>


namespace {

const UINT kNextPage = 34136;
const UINT kPreviousPage = 34137;
const UINT kAddPage = 41067;
const UINT kRemovePage = 41068;
const UINT kFileSave = 57603;
const int kPageCombo = 34142;
const UINT kZoom200 = 41129;

int ComboCount(HWND frame)
{
    return static_cast<int>(::SendMessageW(::GetDlgItem(frame, kPageCombo), CB_GETCOUNT, 0, 0));
}

int ComboSelection(HWND frame)
{
    return static_cast<int>(::SendMessageW(::GetDlgItem(frame, kPageCombo), CB_GETCURSEL, 0, 0));
}

class QuorvinBoardPages : public StartedQuorvinBoard
{
protected:
    // The view's 200 % zoom, so that the board scrolls; then the messages the
    // vertical scroll bar sends for clicks below its thumb.
    void ScrollDown()
    {
        ::PostMessageW(view, WM_COMMAND, kZoom200, 0);
        for (int i = 0; i < 3; ++i)
            ::PostMessageW(view, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    void Answer(int button)
    {
        HWND box = quorvin.WaitForDialog();
        ASSERT_NE(nullptr, box) << "no question asked";
        ::PostMessageW(box, WM_COMMAND, button, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    }

};

} // namespace

// The identifier of the page at a position of the saved profile's list (0
// the screen page); -1 when there is none.
int PageIdAt(const CString& profile, int position)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return -1;
    const CFOPageList& pages = doc.GetManager()->GetPages();
    int i = 0;
    for (POSITION pos = pages.GetHeadPosition(); pos; ++i) {
        CFOMultiPageModel* page = pages.GetNext(pos);
        if (i == position)
            return page->GetPageId();
    }
    return -1;
}

// The top of the last free line drawn on a page of the saved profile, in
// page units; -1 without one.
int StrokeTop(const CString& profile, int pageId)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return -1;
    CFOMultiPageModel* page = doc.GetManager()->FindPageById(pageId);
    CFOFreeLineShape* last = nullptr;
    for (POSITION pos = page ? page->GetShapes().GetHeadPosition() : nullptr; pos;)
        if (CFOFreeLineShape* line = dynamic_cast<CFOFreeLineShape*>(page->GetShapes().GetNext(pos)))
            last = line;
    int top = -1;
    for (int i = 0; last && i < last->GetPointCount(); ++i)
        if (top < 0 || last->GetPoint(i).y < top)
            top = last->GetPoint(i).y;
    return top;
}

TEST_F(QuorvinBoardPages, EveryPageSwitchShowsThePageFromItsTopLeft)
{
    struct Switch
    {
        const char* name;
        UINT command;
        int button; // the answer to a question, 0 for none
        int pages;  // board pages in the combo afterwards
    };
    const Switch switches[] = {
        {"Next Page", kNextPage, 0, 2},
        {"Add Page", kAddPage, 0, 3},
        {"Previous Page", kPreviousPage, 0, 3},
        {"Remove Page", kRemovePage, IDYES, 2},
    };
    ::PostMessageW(view, WM_KEYDOWN, 'P', 1);
    ::PostMessageW(view, WM_KEYUP, 'P', 0xC0000001);
    int y = 100;
    std::map<int, int> strokesOn;
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        ScrollDown();
        const int before = ComboSelection(frame);
        ::PostMessageW(frame, WM_COMMAND, s.command, 0);
        if (s.button)
            Answer(s.button);
        // A removal may leave the next page at the same place in the combo.
        ASSERT_TRUE(WaitUntil([&] {
            return ComboCount(frame) == s.pages && (s.command == kRemovePage || ComboSelection(frame) != before);
        })) << "the page did not change";
        // A stroke near the top of what the view shows lands near the top of
        // the page (at 100 % or at the 200 % zoom, whichever the switch
        // kept), not as far down as the last page was scrolled.
        ::PostMessageW(view, WM_KEYDOWN, 'P', 1);
        ::PostMessageW(view, WM_KEYUP, 'P', 0xC0000001);
        ASSERT_TRUE(PostStroke(view, 100, 300, y)) << "the view took no stroke";
        ::SendMessageW(frame, WM_COMMAND, kFileSave, 0);
        const int pageId = PageIdAt(Profile(), ComboSelection(frame) + 1);
        EXPECT_TRUE(WaitUntil([&] { return StrokesOnPage(Profile(), pageId) == strokesOn[pageId] + 1; }))
            << "no stroke saved";
        ++strokesOn[pageId];
        const int top = StrokeTop(Profile(), pageId);
        EXPECT_TRUE(abs(top - y) <= 4 || abs(top - y / 2) <= 4)
            << "drawn at " << y << " on the screen, the stroke lies at " << top << " on the page";
        y += 20;
    }
}

TEST_F(QuorvinBoardPages, RemovePageAsksAndNoKeepsThePageAndItsDrawings)
{
    ::PostMessageW(frame, WM_COMMAND, kNextPage, 0); // 1001 -> 1002
    ASSERT_TRUE(WaitUntil([&] { return ComboSelection(frame) == 1; }));
    // P arms the pen.
    ::PostMessageW(view, WM_KEYDOWN, 'P', 1);
    ::PostMessageW(view, WM_KEYUP, 'P', 0xC0000001);
    ASSERT_TRUE(PostStroke(view, 100, 300, 200)) << "the view took no stroke";
    ASSERT_EQ(2, ComboCount(frame));

    ::PostMessageW(frame, WM_COMMAND, kRemovePage, 0);
    Answer(IDNO);
    ::SendMessageW(frame, WM_COMMAND, kFileSave, 0);
    EXPECT_EQ(2, ComboCount(frame)) << "No removed the page";
    EXPECT_TRUE(WaitUntil([&] { return StrokesOnPage(Profile(), 1002) == 1; })) << "No lost the drawing";

    ::PostMessageW(frame, WM_COMMAND, kRemovePage, 0);
    Answer(IDYES);
    EXPECT_TRUE(WaitUntil([&] { return ComboCount(frame) == 1; })) << "Yes kept the page";
    ::SendMessageW(frame, WM_COMMAND, kFileSave, 0);
    EXPECT_TRUE(WaitUntil([&] { return StrokesOnPage(Profile(), 1002) == 0; }));
}

TEST_F(QuorvinBoardPages, AnAddedPageIsNamedByTheNumberThePageBoxShowsForIt)
{
    HWND combo = ::GetDlgItem(frame, kPageCombo);
    for (int added = 0; added < 2; ++added)
        ::SendMessageW(frame, WM_COMMAND, kAddPage, 0);
    ::SendMessageW(frame, WM_COMMAND, kFileSave, 0);
    ASSERT_TRUE(WaitUntil([&] { return StrokesOnPage(Profile(), 1001) == 0; })) << "nothing saved";
    CSkelvinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Profile()));
    const CFOPageList& pages = doc.GetManager()->GetPages();
    ASSERT_EQ(static_cast<INT_PTR>(ComboCount(frame)) + 1, pages.GetCount());
    int position = 0;
    for (POSITION pos = pages.GetHeadPosition(); pos; ++position) {
        CFOMultiPageModel* page = pages.GetNext(pos);
        if (position < 3)
            continue; // the screen page and the two boards a first start makes
        wchar_t shown[16] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, position - 1, reinterpret_cast<LPARAM>(shown));
        EXPECT_EQ(CString(L"Page") + shown, page->GetCaption()) << "page " << position;
    }
}
