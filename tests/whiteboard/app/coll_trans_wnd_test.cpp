// The collection window: made hidden over the working monitor, almost
// transparent and topmost; a second creation only changes the owner; what
// reaches it goes on to the owner view, drops included.
#include "engine/view/FODrawView.h"
#include "framework/FrameWnd.h"
#include "whiteboard/app/CollTransWnd.h"
#include "whiteboard/app/WorkMonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the collection window with real Win32 windows and checks how it is made, where it lies
// and what it passes on. An Owner supplies a popup frame with a child view that records each drag
// call and the last point, and the window under test is created with that view as its owner. Key
// messages and drop-target calls go in at the window, and what comes out is read from the view's
// message queue and its record.
class DropLogView : public CFODrawView
{
public:
    std::vector<std::string> calls;
    CPoint last;
    DWORD OnDragEnter(IDataObject*, DWORD, CPoint point) override
    {
        calls.push_back("enter");
        last = point;
        return DROPEFFECT_COPY;
    }
    DWORD OnDragOver(IDataObject*, DWORD, CPoint point) override
    {
        calls.push_back("over");
        last = point;
        return DROPEFFECT_COPY;
    }
    void OnDragLeave() override { calls.push_back("leave"); }
    BOOL OnDrop(IDataObject*, DWORD, CPoint point) override
    {
        calls.push_back("drop");
        last = point;
        return TRUE;
    }
};

class TestCollWnd : public CCollTransWnd
{
public:
    IDropTarget* Target() { return &m_dropTarget; }
};

struct Owner
{
    CFrameWnd frame;
    DropLogView view;
    // The popup frame has no border, so the view's client origin lies at (x, 50) on the screen.
    // The drop points expected below rest on this.
    bool Make(int x)
    {
        return frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP, x, 50, 300, 200, nullptr, nullptr) &&
               view.Create(&frame, CRect(0, 0, 300, 200), 1);
    }
    // The view is a child of the frame and goes first, since destroying the frame would take the
    // view's window with it. The handle checks cover a Make that stopped halfway.
    ~Owner()
    {
        if (view.m_hWnd)
            view.DestroyWindow();
        if (frame.m_hWnd)
            frame.DestroyWindow();
    }
};

} // namespace

TEST(CollTransWnd, IsMadeHiddenOverTheMonitorAndKeptOnTheSecondCreation)
{
    Owner first, second;
    ASSERT_TRUE(first.Make(10));
    ASSERT_TRUE(second.Make(20));
    TestCollWnd wnd;
    ASSERT_TRUE(wnd.Create(&first.view));
    const HWND made = wnd.m_hWnd;
    ASSERT_NE(nullptr, made);
    EXPECT_FALSE(::IsWindowVisible(made));
    const DWORD exStyle = wnd.GetExStyle();
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(made, nullptr, &alpha, &flags));
    EXPECT_EQ(5, alpha);
    EXPECT_EQ((DWORD)LWA_ALPHA, flags);
    CRect rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(GetWorkMonitorRect(), rc);

    ::SetWindowPos(made, nullptr, 5, 5, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window was just shrunk to 10 by 10, so there is something to put right. The size in the
    // message is not what counts: the expected place is again GetWorkMonitorRect.
    wnd.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800));
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(GetWorkMonitorRect(), rc);

    ASSERT_TRUE(wnd.Create(&second.view));
    EXPECT_EQ(made, wnd.m_hWnd);
    EXPECT_EQ(&second.view, wnd.GetOwnerView());
}

TEST(CollTransWnd, HandsInputAndDropsToTheOwnerView)
{
    Owner owner;
    ASSERT_TRUE(owner.Make(100));
    TestCollWnd wnd;
    ASSERT_TRUE(wnd.Create(&owner.view));

    MSG msg = {wnd.m_hWnd, WM_KEYDOWN, 'P', 0x190001};
    wnd.PreTranslateMessage(&msg);
    MSG posted = {};
    // The filter on the view's handle finds the key only if it was posted there. A key sent
    // directly would never be in the queue.
    ASSERT_TRUE(::PeekMessageW(&posted, owner.view.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ((WPARAM)'P', posted.wParam);
    EXPECT_EQ((LPARAM)0x190001, posted.lParam);

    IDropTarget* target = wnd.Target();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // With the frame at (100, 50), the screen point (130, 80) becomes (30, 30) in the view. Of the
    // offered copy and move, the view's answer, copy, must come back in effect.
    EXPECT_EQ(S_OK, target->DragEnter(nullptr, 0, POINTL{130, 80}, &effect));
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, effect);
    EXPECT_EQ(CPoint(30, 30), owner.view.last) << "in the view's own client points";
    EXPECT_EQ(S_OK, target->DragOver(0, POINTL{140, 90}, &effect));
    EXPECT_EQ(S_OK, target->DragLeave());
    EXPECT_EQ(S_OK, target->DragEnter(nullptr, 0, POINTL{130, 80}, &effect));
    EXPECT_EQ(S_OK, target->Drop(nullptr, 0, POINTL{150, 100}, &effect));
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "leave", "enter", "drop"}), owner.view.calls);
    EXPECT_EQ(CPoint(50, 50), owner.view.last);
}
