// An item dragged from the shapes-and-gallery bar's tool box while the bar
// closes (the program told to exit under the drag, its command dispatched by
// the drag's own message loop): the page window deleted under the drag is
// not touched again, and the program goes on.
#include "engine/base/DiagramGlobals.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "whiteboard/deskbar/ShapesToolBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {
int g_nAsked = 0;

// Closes the tool box at the drag's first question, then cancels the drag.
class ClosingDropSource : public CFODropSource
{
public:
    explicit ClosingDropSource(HWND hBox) : m_hBox(hBox) {}
    STDMETHODIMP QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        (void)bEscapePressed;
        (void)dwKeyState;
        ++g_nAsked;
        if (::IsWindow(m_hBox))
            ::DestroyWindow(m_hBox);
        return DRAGDROP_S_CANCEL;
    }

private:
    HWND m_hBox;
};

// Its memory is cleared when it is deleted, so that any use of the deleted
// window fails at once instead of reading what happens to be left.
class ClosingPageWnd : public OFOToolBoxPageWnd
{
public:
    CFODropSource* CreateDropSource() override { return new ClosingDropSource(GetParent()->GetSafeHwnd()); }
    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, 0, n);
        ::operator delete(p);
    }
};

class ClosingToolBox : public OFOMultiToolBoxWnd
{
public:
    CFOToolBoxPageWnd* CreatePageWnd() override
    {
        m_pPageWnd = new ClosingPageWnd;
        return m_pPageWnd;
    }
};
} // namespace

TEST(ShapesBarItemDrag, TheBarClosingUnderTheDragLeavesTheDeletedPageWindowAlone)
{
    FOInit();
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 40, 40, 240, 340, nullptr,
                              nullptr));
    ClosingToolBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, 0, CRect(0, 0, 200, 300), &host, 1232));
    ASSERT_NE(nullptr, box.AddPage(L"Gallery", FALSE));
    CFOToolBoxPageWnd* pPage = box.GetPageWnd();
    ASSERT_NE(nullptr, pPage);
    pPage->AddItem(new CFOToolBoxItem); // selected as it is added
    const HWND hBox = box.GetSafeHwnd();
    const HWND hPage = pPage->GetSafeHwnd();
    g_nAsked = 0;

    // The left button held down over the selected item, moved: the drag
    // starts, and the bar goes while it runs.
    ::SendMessageW(hPage, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 20));

    EXPECT_GE(g_nAsked, 1) << "the drag never ran";
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_FALSE(::IsWindow(hPage));
    EXPECT_EQ(nullptr, box.GetPageWnd());
    EXPECT_TRUE(::IsWindow(host.GetSafeHwnd()));
    host.DestroyWindow();
    ::OleUninitialize();
}
