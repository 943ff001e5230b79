// Which object stands for a window: permanent objects from Create, Attach
// and SubclassWindow; temporary ones for foreign windows; clean-up when the
// window or the object goes.
#include "WindowTestSupport.h"

#include "framework/StdControls.h"

#include <gtest/gtest.h>

namespace {

// Uses the plain system call, so the framework has no object for the window. Whoever calls this
// has to destroy the window, unless an attached object does.
HWND CreateForeign(LPCWSTR cls = L"STATIC")
{
    return ::CreateWindowExW(0, cls, L"foreign", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
}

// Frees itself when its window is gone and reports that through the caller's flag, as the object
// cannot be asked afterwards. It must therefore be made with new.
class CSelfDeleting : public CWnd
{
public:
    explicit CSelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { *m_deleted = true; }

protected:
    void PostNcDestroy() override { delete this; }

private:
    // Belongs to the test and must outlive the object, since the destructor writes through it.
    bool* m_deleted;
};

// Counts the clicks of a system button it subclassed.
class CCountingButton : public CButton
{
public:
    int downs = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt)
    {
        ++downs;
        // Passes the click on, so that the system button still tracks its pressed state.
        CButton::OnLButtonDown(nFlags, pt);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingButton, CButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

} // namespace

TEST(HandleMap, NullGivesNull)
{
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);
    CWnd* volatile none = nullptr; // as a caller holding a NULL pointer
    EXPECT_EQ(none->GetSafeHwnd(), nullptr);
}

TEST(HandleMap, ForeignWindowGetsOneTemporaryObject)
{
    // Starts from an empty temporary map, so that the count of 1 further down comes from this
    // window alone.
    CWnd::DeleteTempMap();
    HWND hForeign = CreateForeign();
    ASSERT_NE(hForeign, nullptr);
    // The permanent lookup creates nothing; it is FromHandle that makes an object for an unknown
    // window.
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    CWnd* pTemp = CWnd::FromHandle(hForeign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hForeign);
    // The second lookup finds the object made by the first, which is why the count stays at 1.
    EXPECT_EQ(CWnd::FromHandle(hForeign), pTemp);
    EXPECT_EQ(qvwnd::TemporaryWindowCount(), 1u);

    // pTemp is dead after this call; from here the test uses just the raw handle.
    CWnd::DeleteTempMap();
    EXPECT_EQ(qvwnd::TemporaryWindowCount(), 0u);
    EXPECT_TRUE(::IsWindow(hForeign)) << "deleting the object leaves the window alone";
    ::DestroyWindow(hForeign);
}

TEST(HandleMap, AttachDetach)
{
    HWND hForeign = CreateForeign();
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hForeign));
        EXPECT_EQ(CWnd::FromHandle(hForeign), &wnd);
        CWnd second;
        EXPECT_FALSE(second.Attach(hForeign)) << "one object per window";
        // Detach gives up the window, so wnd's destructor leaves it alone. The next block omits
        // the Detach, and there the window goes with the object.
        EXPECT_EQ(wnd.Detach(), hForeign);
        EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    }
    EXPECT_TRUE(::IsWindow(hForeign));
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hForeign));
    } // an attached object destroys its window
    EXPECT_FALSE(::IsWindow(hForeign));
}

TEST(HandleMap, SubclassedWindowRunsTheMapAndCanBeReleased)
{
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP | BS_PUSHBUTTON, 50, 50, 60, 24,
                                     nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hButton, nullptr);
    // Kept to prove that the release restores exactly the procedure that was there before.
    const LONG_PTR original = ::GetWindowLongPtrW(hButton, GWLP_WNDPROC);
    CCountingButton button;
    ASSERT_TRUE(button.SubclassWindow(hButton));
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), &button);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Ends the press begun by the message before, so the pushed state has to be clear again.
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(button.downs, 1);
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u) << "the button's own procedure still runs";

    EXPECT_EQ(button.UnsubclassWindow(), hButton);
    EXPECT_EQ(::GetWindowLongPtrW(hButton, GWLP_WNDPROC), original);
    ::SendMessageW(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Still 1: after the release the message went to the system button without passing the map.
    EXPECT_EQ(button.downs, 1);
    ::DestroyWindow(hButton);
}

TEST(HandleMap, PostNcDestroyMayDeleteTheObject)
{
    bool deleted = false;
    CSelfDeleting* wnd = new CSelfDeleting(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Read beforehand, because wnd has been deleted by the time DestroyWindow returns.
    HWND hWnd = wnd->m_hWnd;
    EXPECT_TRUE(wnd->DestroyWindow());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(HandleMap, FailedCreationCallsPostNcDestroyOnce)
{
    bool deleted = false;
    CSelfDeleting* wnd = new CSelfDeleting(&deleted);
    // The unknown class makes the creation fail without a window, yet PostNcDestroy still runs.
    // The object has thus freed itself, and wnd may be neither used nor deleted after this.
    EXPECT_FALSE(wnd->CreateEx(0, L"NoSuchClassAnywhere", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(deleted);
}

namespace {

// Makes its child while its own creation is still under way.
class CNestingWnd : public CWnd
{
public:
    CWnd child;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        // Returning -1 from OnCreate cancels the parent's creation, so a child that fails makes
        // the test's CreateEx fail too.
        return child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 5, 5), this, 9) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

TEST(HandleMap, ChildCreatedInsideOnCreateIsHookedToo)
{
    CNestingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    // The child's creation starts and ends inside the parent's. Whatever ties a new window to its
    // object must keep the two apart, so each handle has to lead to its own object.
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.child.m_hWnd), &parent.child);
    EXPECT_EQ(parent.child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(9), &parent.child);
}

TEST(HandleMap, WindowOperations)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Title", WS_POPUP | WS_CAPTION, 40, 50, 200, 100, nullptr,
                             nullptr));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"Title");
    EXPECT_EQ(wnd.GetWindowTextLength(), 5);
    CRect rc;
    wnd.GetWindowRect(&rc);
    // Position 40, 50 plus size 200 by 100 gives the right and bottom edges 240 and 150.
    EXPECT_EQ(rc, CRect(40, 50, 240, 150));
    CPoint pt(0, 0);
    wnd.ClientToScreen(&pt);
    // The round trip avoids assuming how far the caption and border shift the client area.
    CPoint back = pt;
    wnd.ScreenToClient(&back);
    EXPECT_EQ(back, CPoint(0, 0));

    // The result tells whether a bit changed, so removing the same style again gives FALSE.
    // SWP_FRAMECHANGED has the system work out the frame anew for the new style.
    EXPECT_TRUE(wnd.ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED));
    EXPECT_EQ(wnd.GetStyle() & WS_CAPTION, 0u);
    EXPECT_FALSE(wnd.ModifyStyle(WS_CAPTION, 0)) << "nothing to change";
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_NE(wnd.GetExStyle() & WS_EX_TOOLWINDOW, 0u);

    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(10, 10, 30, 30), &wnd, 21));
    EXPECT_EQ(child.GetDlgCtrlID(), 21);
    EXPECT_EQ(child.GetTopLevelParent(), &wnd);
    // The number travels as the child's text. The signed flag is needed on both calls, so that
    // -12, passed as unsigned, is written and read back with its minus sign.
    wnd.SetDlgItemInt(21, static_cast<UINT>(-12), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(wnd.GetDlgItemInt(21, &ok, TRUE)), -12);
    EXPECT_TRUE(ok);
    wnd.SetDlgItemText(21, L"abc");
    EXPECT_EQ(wnd.GetDlgItemText(21, text), 3);
    EXPECT_EQ(text, L"abc");
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());

    wnd.CenterWindow();
    wnd.GetWindowRect(&rc);
    // The tolerance of one pixel allows for integer halving.
    EXPECT_NEAR(rc.CenterPoint().x, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    // The work area may leave out a tray.
    EXPECT_NEAR(rc.CenterPoint().y, ::GetSystemMetrics(SM_CYSCREEN) / 2, 30);
}
