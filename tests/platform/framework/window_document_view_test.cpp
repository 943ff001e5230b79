/*
 * Exercises the ties between documents, views and the frame that hosts them, using a view that
 * logs the callbacks it receives. The first three tests work on plain objects without windows:
 * list membership, update broadcasts and titles derived from paths. The last two create a frame
 * window with child views, so that painting and activation run through real windows. Both of those
 * clear the logs after creation, so the expected lists hold just what the step under test caused.
 */
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records what the framework calls on it.
class LogView : public CView
{
public:
    std::vector<std::string> calls;
    // Starts as an address no view can have, so that an update with a null sender can be told from
    // no update at all. The pointer is compared, not dereferenced. The hint starts at -1 for the
    // same reason.
    CView* lastSender = reinterpret_cast<CView*>(1);
    LPARAM lastHint = -1;
    CView* activated = nullptr;
    CView* deactivated = nullptr;

    BOOL Create(CWnd* pParent)
    {
        // Qualified with CWnd because this one-argument Create hides the inherited ones.
        return CWnd::Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), pParent, 1);
    }
    void OnPrepareDC(CDC*, CPrintInfo*) override { calls.push_back("prepare"); }
    void OnDraw(CDC*) override { calls.push_back("draw"); }

protected:
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        // The same callback serves both directions, so the flag separates them in the log while
        // the two pointers keep the pair of views the frame passed.
        calls.push_back(bActivate ? "activate" : "deactivate");
        activated = pActivateView;
        deactivated = pDeactiveView;
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override
    {
        calls.push_back("update");
        lastSender = pSender;
        lastHint = lHint;
    }
};

std::vector<CView*> Views(const CDocument& doc)
{
    std::vector<CView*> views;
    // GetNextView returns the view at pos and moves pos on, so the loop needs no step of its own.
    // An empty list starts at NULL and gives an empty vector.
    for (POSITION pos = doc.GetFirstViewPosition(); pos != NULL;)
        views.push_back(doc.GetNextView(pos));
    return views;
}
}

TEST(DocumentView, ViewsJoinAndLeaveTheirDocument)
{
    CDocument doc;
    CDocument other;
    // Outlives b, which sits in the inner block, and is destroyed before both documents.
    LogView a;
    {
        LogView b;
        doc.AddView(&a);
        doc.AddView(&b);
        doc.AddView(&a); // already there
        EXPECT_EQ((std::vector<CView*>{&a, &b}), Views(doc));
        EXPECT_EQ(&doc, b.GetDocument());

        // Joining the second document takes the view out of the first: doc goes from {a, b} to {b}
        // without a call of RemoveView.
        other.AddView(&a); // a view has one document
        EXPECT_EQ((std::vector<CView*>{&b}), Views(doc));
        EXPECT_EQ(&other, a.GetDocument());
    }
    EXPECT_TRUE(Views(doc).empty()) << "a destroyed view leaves the list";

    other.RemoveView(&a);
    EXPECT_EQ(nullptr, a.GetDocument());
    EXPECT_TRUE(Views(other).empty());

    // On the heap so that the document can go while its view is still alive, the reverse of what
    // happened to b.
    auto* pDoc = new CDocument;
    pDoc->AddView(&a);
    delete pDoc;
    EXPECT_EQ(nullptr, a.GetDocument()) << "no dangling document";
}

TEST(DocumentView, UpdateAllViewsSkipsTheSender)
{
    CDocument doc;
    LogView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.UpdateAllViews(&a, 7);
    EXPECT_TRUE(a.calls.empty());
    ASSERT_EQ(1u, b.calls.size());
    EXPECT_EQ(&a, b.lastSender);
    EXPECT_EQ(7, b.lastHint);

    // The initial update arrives with a null sender and hint 0. Both differ from the values logged
    // or preset before, so the checks prove that OnUpdate ran.
    a.OnInitialUpdate();
    EXPECT_EQ(nullptr, a.lastSender);
    EXPECT_EQ(0, a.lastHint);
}

TEST(DocumentView, TitleFollowsThePathName)
{
    CDocument doc;
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());

    // The title is what follows the last backslash or, in D:plan.fod, the drive colon. The
    // extension stays, and a bare name is its own title.
    const struct
    {
        LPCTSTR path;
        LPCTSTR title;
    } cases[] = {
        {L"C:\\work\\plan.fod", L"plan.fod"},
        {L"plan.fod", L"plan.fod"},
        {L"D:plan.fod", L"plan.fod"},
    };
    for (const auto& c : cases)
    {
        doc.SetPathName(c.path);
        EXPECT_EQ(CString(c.path), doc.GetPathName());
        EXPECT_EQ(CString(c.title), doc.GetTitle()) << CStringA(c.path).GetString();
    }
}

TEST(DocumentView, PaintPreparesThenDraws)
{
    CFrameWnd frame;
    // The frame has to be visible, since a child of a hidden window gets no paint message.
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr));
    LogView view;
    ASSERT_TRUE(view.Create(&frame));
    view.calls.clear();
    view.Invalidate();
    // Sends WM_PAINT straight to the window procedure, so both calls are logged before the check
    // without a message loop.
    view.UpdateWindow();
    EXPECT_EQ((std::vector<std::string>{"prepare", "draw"}), view.calls);

    CDocument doc;
    // The frame is not given doc itself; the active view is its link to the document.
    doc.AddView(&view);
    frame.SetActiveView(&view);
    EXPECT_EQ(&frame, view.GetParentFrame());
    EXPECT_EQ(&doc, frame.GetActiveDocument());
    EXPECT_EQ(&frame, frame.GetActiveFrame());
}

TEST(DocumentView, FrameTellsTheOldViewBeforeTheNewOneAndAGoingViewLeavesSilently)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    LogView a, b;
    ASSERT_TRUE(a.Create(&frame));
    ASSERT_TRUE(b.Create(&frame));
    a.calls.clear();
    b.calls.clear();

    frame.SetActiveView(&a);
    EXPECT_EQ(std::vector<std::string>{"activate"}, a.calls);
    EXPECT_EQ(&a, a.activated);
    EXPECT_EQ(nullptr, a.deactivated);
    frame.SetActiveView(&a); // unchanged: nobody is told
    EXPECT_EQ(1u, a.calls.size());

    // In a switch from a to b both views are passed the same pair, the new view first and the old
    // one second. The flag is FALSE for a and TRUE for b.
    frame.SetActiveView(&b);
    EXPECT_EQ((std::vector<std::string>{"activate", "deactivate"}), a.calls);
    EXPECT_EQ(&b, a.activated);
    EXPECT_EQ(&a, a.deactivated);
    EXPECT_EQ(std::vector<std::string>{"activate"}, b.calls);
    EXPECT_EQ(&a, b.deactivated);

    // Recording only, as a view going away does.
    frame.SetActiveView(nullptr, FALSE);
    // Still the one call from b's activation; a deactivation would have made it two.
    EXPECT_EQ(1u, b.calls.size());
    EXPECT_EQ(nullptr, frame.GetActiveView());

    frame.SetActiveView(&b);
    b.calls.clear();
    // Destroying the active view's window has to clear the frame's pointer, or the frame would go
    // on using a view that is gone.
    b.DestroyWindow();
    EXPECT_EQ(nullptr, frame.GetActiveView());
    EXPECT_TRUE(b.calls.empty());
    a.DestroyWindow();
    frame.DestroyWindow();
}
