/*
 * Checks which view and document FOGetActiveView and FOGetActiveDocument report as the main window
 * changes from none to a plain window, a single frame and a multi-document frame. Every test works
 * on real windows, and MainWindow places the one in question in the application's m_pMainWnd. A
 * view counts only once SetActiveView has been called on its frame, and its document is found only
 * if AddView has joined the two. So the tests go in a fixed order: frame, main window, view,
 * document, activation, and look at the answers between the steps.
 */
#include "engine/model/FOActiveView.h"

#include "framework/Document.h"
#include "framework/MDIWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

namespace {
// CView leaves OnDraw pure virtual, so a class with an empty one is needed before a view can be
// created at all.
class PlainView : public CView
{
public:
    // The window is a WS_CHILD, so pParent must already have its own window when this is called.
    BOOL Create(CWnd* pParent)
    {
        return CWnd::Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pParent, 1);
    }
    void OnDraw(CDC*) override {}
};

const DWORD kFrameStyle = WS_OVERLAPPEDWINDOW;

// The application's main window for a scope; gone again before the window
// is destroyed, which would otherwise post a quit to later tests.
class MainWindow
{
public:
    MainWindow(CWinApp& app, CWnd* pWnd) : m_app(app) { m_app.m_pMainWnd = pWnd; }
    ~MainWindow() { m_app.m_pMainWnd = nullptr; }

private:
    CWinApp& m_app;
};

class ActiveView : public ::testing::Test
{
protected:
    // Also takes a CMDIFrameWnd, through its base class. The style has no WS_VISIBLE, so the frame
    // stays hidden while the tests run.
    BOOL CreateFrame(CFrameWnd& frame)
    {
        return frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", kFrameStyle, 0, 0, 300, 200, nullptr, nullptr);
    }

    // The fixture is built anew for each test, so a main window set in one test cannot carry over
    // to the next.
    CWinApp m_app{L"ActiveViewTest"};
};
}

TEST_F(ActiveView, NullWithoutAFrameAsMainWindow)
{
    // Asked before any main window has been set; both calls must cope with that and answer null.
    EXPECT_EQ(nullptr, FOGetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveDocument());

    // A main window that is no frame (a dialog-based program) has no views.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Declared after wnd and therefore destroyed before it, which is the order MainWindow relies
    // on.
    MainWindow main(m_app, &wnd);
    EXPECT_EQ(nullptr, FOGetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveDocument());
}

TEST_F(ActiveView, SingleFrameGivesItsActiveViewAndDocument)
{
    CFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame));
    MainWindow main(m_app, &frame);
    CDocument doc;
    PlainView view;
    ASSERT_TRUE(view.Create(&frame));
    doc.AddView(&view);

    // Being a child window of the frame and listed in the document is not enough.
    EXPECT_EQ(nullptr, FOGetActiveView()) << "no view made active yet";
    EXPECT_EQ(nullptr, FOGetActiveDocument());

    frame.SetActiveView(&view);
    EXPECT_EQ(&view, FOGetActiveView());
    EXPECT_EQ(&doc, FOGetActiveDocument());

    // A destroyed view must not stay the frame's active one.
    view.DestroyWindow();
    // The document object is still alive here, yet it can no longer be reached, as no active view
    // leads to it.
    EXPECT_EQ(nullptr, frame.GetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveDocument());
}

TEST_F(ActiveView, MultiDocumentFrameAsksItsActiveChild)
{
    CMDIFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame));
    ASSERT_NE(nullptr, frame.m_hWndMDIClient);
    MainWindow main(m_app, &frame);

    EXPECT_EQ(nullptr, frame.MDIGetActive());
    // Without a child the frame names itself as the active frame, so a null from MDIGetActive is
    // what tells the two states apart.
    EXPECT_EQ(&frame, frame.GetActiveFrame());
    EXPECT_EQ(nullptr, FOGetActiveView()) << "no children";
    EXPECT_EQ(nullptr, FOGetActiveDocument());

    CMDIChildWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"child", WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 200, 150), &frame));
    // Creating the child is enough to make it the active one; no activating call is made.
    EXPECT_EQ(&child, frame.MDIGetActive());
    EXPECT_EQ(&child, frame.GetActiveFrame());
    EXPECT_EQ(nullptr, FOGetActiveView()) << "the child has no active view yet";
    EXPECT_EQ(nullptr, FOGetActiveDocument());

    CDocument doc;
    PlainView view;
    ASSERT_TRUE(view.Create(&child));
    doc.AddView(&view);
    child.SetActiveView(&view);
    EXPECT_EQ(&view, FOGetActiveView());
    EXPECT_EQ(&doc, FOGetActiveDocument());

    // The view's window is a child of this one and is destroyed along with it.
    child.DestroyWindow();
    EXPECT_EQ(nullptr, frame.MDIGetActive());
    EXPECT_EQ(nullptr, FOGetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveDocument());
}

TEST_F(ActiveView, MultiDocumentFrameOwnViewCountsOnlyForTheView)
{
    // The view looks at the main window first; the document only at its
    // active child, and there is none.
    CMDIFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame));
    MainWindow main(m_app, &frame);
    CDocument doc;
    PlainView view;
    ASSERT_TRUE(view.Create(&frame));
    doc.AddView(&view);
    frame.SetActiveView(&view);

    EXPECT_EQ(&view, FOGetActiveView());
    EXPECT_EQ(nullptr, FOGetActiveDocument());
}
