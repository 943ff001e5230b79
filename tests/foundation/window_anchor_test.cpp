// Anchored dialog controls follow the edges of a real window on the display
// when it is resized.
#include "foundation/DlgItemResizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registered again by each AnchorWindow. From the second time on the call fails because the class
// exists, and the windows simply use the first registration.
const wchar_t kParentClass[] = L"QvAnchorParent";

// The rectangle is in client coordinates of the parent, as left, top, right, bottom; the
// constructor turns it into a position and a size.
struct Control
{
    int id;
    UINT flags;
    RECT rect;
};

// A top-level window with a 400 x 300 client area and buttons as controls.
class AnchorWindow
{
public:
    explicit AnchorWindow(const std::vector<Control>& controls)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kParentClass;
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        RegisterClassW(&wc);
        // A popup without border or caption has a client area as large as the window, so 400 x 300
        // here is what the controls are laid out in.
        m_hWnd = CreateWindowExW(0, kParentClass, L"anchors", WS_POPUP | WS_CLIPCHILDREN, 50, 50, 400, 300,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        for (const Control& c : controls)
            CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, c.rect.left, c.rect.top,
                            c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, m_hWnd,
                            (HMENU)(INT_PTR)c.id, wc.hInstance, nullptr);
        // Shown without activation: Wine waits seconds for a window manager
        // to let go of an activated window when it is destroyed.
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // Destroying the parent destroys its buttons too, so they need no cleanup of their own.
    ~AnchorWindow() { DestroyWindow(m_hWnd); }

    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    // Sets the window size, which equals the client size as long as the window has no frame. It
    // moves no control; the tests call Resize for that.
    void SetClientSize(int w, int h)
    {
        SetWindowPos(m_hWnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT RectOf(int id) const
    {
        RECT r;
        GetWindowRect(Item(id), &r);
        // GetWindowRect answers in screen coordinates. Mapping both corners into the parent makes
        // the result comparable with the rectangles in the tests, wherever the window stands.
        MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&r, 2);
        return r;
    }
    // Looks at the control's own bit, the one hiding and showing change, whatever the state of the
    // parent.
    bool Visible(int id) const { return (GetWindowLongPtrW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }

    HWND m_hWnd;
};

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual)
{
    if (EqualRect(&expected, &actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.left << "," << expected.top << "," << expected.right << ","
           << expected.bottom << ") got (" << actual.left << "," << actual.top << "," << actual.right
           << "," << actual.bottom << ")";
}

} // namespace

TEST(Anchoring, ControlsFollowTheEdgesTheirBitsName)
{
    const std::vector<Control> controls = {
        {1, AnchorLeft | AnchorTop, {10, 10, 110, 40}},
        {2, AnchorRight | AnchorBottom, {290, 260, 390, 290}},
        {3, AnchorLeft | AnchorRight | AnchorTop, {10, 50, 390, 70}},
        {4, AnchorLeft | AnchorTop | AnchorBottom, {10, 80, 60, 250}},
        {5, AnchorRight | AnchorTop | AnchorBottom, {330, 80, 390, 250}},
        {6, AnchorTop, {150, 100, 200, 120}},
        {7, 0, {150, 150, 200, 170}},
    };
    AnchorWindow window(controls);
    CDlgItemResizer resizer;
    // Registered while the window still has its first size, so the distances to the edges are
    // those in the table above.
    for (const Control& c : controls)
        resizer.Add(window.Item(c.id), c.flags);

    window.SetClientSize(500, 350);
    resizer.Resize(window.m_hWnd);
    // The window grew by 100 and 50. Control 2 moves by both, from 290,260 to 390,310. Control 3
    // keeps its left edge and its right edge goes from 390 to 490. Controls 6 and 7 name neither
    // the right nor the bottom edge and stay.
    const struct { int id; RECT rect; } grown[] = {
        {1, {10, 10, 110, 40}},
        {2, {390, 310, 490, 340}},
        {3, {10, 50, 490, 70}},
        {4, {10, 80, 60, 300}},
        {5, {430, 80, 490, 300}},
        {6, {150, 100, 200, 120}},
        {7, {150, 150, 200, 170}},
    };
    for (const auto& g : grown)
        EXPECT_TRUE(SameRect(g.rect, window.RectOf(g.id))) << "control " << g.id;

    // Narrower than at registration: stretched controls lose the same amount.
    window.SetClientSize(300, 250);
    resizer.Resize(window.m_hWnd);
    // Against the registered 400 x 300 the window is now 100 narrower and 50 lower, so the right
    // edge 390 becomes 290 and control 2 lands at 190,210.
    EXPECT_TRUE(SameRect({10, 50, 290, 70}, window.RectOf(3)));
    EXPECT_TRUE(SameRect({190, 210, 290, 240}, window.RectOf(2)));
}

TEST(Anchoring, OneSidedAnchorsKeepASizeSetElsewhere)
{
    AnchorWindow window({{1, AnchorRight | AnchorBottom, {290, 260, 390, 290}},
                         {2, AnchorTop, {150, 100, 200, 120}}});
    CDlgItemResizer resizer;
    resizer.Add(window.Item(1), AnchorRight | AnchorBottom);
    resizer.Add(window.Item(2), AnchorTop);
    // Someone else makes the first control smaller and moves the second.
    MoveWindow(window.Item(1), 290, 260, 40, 20, TRUE);
    MoveWindow(window.Item(2), 170, 130, 50, 20, TRUE);

    window.SetClientSize(450, 320);
    resizer.Resize(window.m_hWnd);
    // The window grew by 50 and 20. The registered right edge 390 goes to 440 and the bottom 290
    // to 310; the current size of 40 x 20 then gives the left edge 400 and the top 290.
    EXPECT_TRUE(SameRect({400, 290, 440, 310}, window.RectOf(1)));
    // Top comes back to where it was registered; the left stays where it is.
    EXPECT_TRUE(SameRect({170, 100, 220, 120}, window.RectOf(2)));
}

TEST(Anchoring, AControlPushedOutsideIsHiddenAndComesBack)
{
    AnchorWindow window({{1, AnchorLeft | AnchorTop | AnchorHideOutside, {300, 10, 390, 40}},
                         {2, AnchorLeft | AnchorTop, {300, 50, 390, 80}}});
    CDlgItemResizer resizer;
    resizer.Add(window.Item(1), AnchorLeft | AnchorTop | AnchorHideOutside);
    resizer.Add(window.Item(2), AnchorLeft | AnchorTop);

    window.SetClientSize(350, 300);
    resizer.Resize(window.m_hWnd);
    // At 350 wide the control's left edge, 300, is still inside and only its right edge, 390, is
    // beyond. Being partly outside is enough to hide it.
    EXPECT_FALSE(window.Visible(1));
    // Hiding leaves the position alone, so the control can come back in the same place.
    EXPECT_TRUE(SameRect({300, 10, 390, 40}, window.RectOf(1)));
    // Without the bit a control stays visible, cut by the edge.
    EXPECT_TRUE(window.Visible(2));

    // 420 leaves room for the right edge at 390 again, and the next Resize shows the control.
    window.SetClientSize(420, 300);
    resizer.Resize(window.m_hWnd);
    EXPECT_TRUE(window.Visible(1));
}

TEST(Anchoring, FirstRegistrationFixesTheReferenceSize)
{
    AnchorWindow window({{1, AnchorRight, {290, 10, 390, 40}}, {2, AnchorRight, {290, 50, 390, 80}}});
    CDlgItemResizer resizer;
    resizer.Add(window.Item(1), AnchorRight);
    window.SetClientSize(500, 300);
    // Registered at 500 wide, but measured against the first 400.
    resizer.Add(window.Item(2), AnchorRight);
    // The window has not changed since the second control was added. It still moves by 100, from
    // 290 to 390, because the resizer keeps one reference size for all its controls.
    resizer.Resize(window.m_hWnd);
    EXPECT_TRUE(SameRect({390, 10, 490, 40}, window.RectOf(1)));
    EXPECT_TRUE(SameRect({390, 50, 490, 80}, window.RectOf(2)));
}

TEST(Anchoring, NothingMovesWithoutRegistrationsOrWhileMinimised)
{
    AnchorWindow window({{1, AnchorRight | AnchorBottom, {290, 260, 390, 290}}});
    CDlgItemResizer empty;
    window.SetClientSize(500, 350);
    empty.Resize(window.m_hWnd);
    EXPECT_TRUE(SameRect({290, 260, 390, 290}, window.RectOf(1)));

    CDlgItemResizer resizer;
    // Registered without an edge, so resizing has nothing to do for it.
    resizer.Add(window.Item(1), 0);
    resizer.Resize(window.m_hWnd);
    EXPECT_TRUE(SameRect({290, 260, 390, 290}, window.RectOf(1)));

    resizer.Add(window.Item(1), AnchorRight | AnchorBottom);
    // Setting the style bit makes the window count as minimised without really minimising it, so
    // its size can still be changed and its control measured.
    SetWindowLongPtrW(window.m_hWnd, GWL_STYLE, GetWindowLongPtrW(window.m_hWnd, GWL_STYLE) | WS_MINIMIZE);
    // From 500 x 350, the size at the first registration, this is a growth of 100 and 50. A
    // control anchored right and bottom would move by that much were the window not minimised.
    window.SetClientSize(600, 400);
    resizer.Resize(window.m_hWnd);
    EXPECT_TRUE(SameRect({290, 260, 390, 290}, window.RectOf(1)));
}
