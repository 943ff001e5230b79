// The Image dialog run modally: its controls follow "Transparent", the
// eyedropper picks a colour from another window on the screen, Esc ends a
// drag before it ends the dialog, and the picture shape's options take
// what the dialog returns.
#include "engine/ui/FOImageFillProp.h"

#include "engine/res/EngineRes.h"
#include "engine/shapes/FOImageShape.h"
#include "tests/engine/shapes/core/HeldShape.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
const COLORREF kRed = RGB(255, 0, 0);

// The timer callback is a plain function pointer and cannot capture, so the step waits here. There
// is room for one: a second Later before the timer fires replaces the first step.
std::function<void()> g_step;

// Runs fn once the modal loop is idle again (a one-shot timer).
void Later(std::function<void()> fn)
{
    // The timer has no window, so the system picks its id and the callback uses the id it receives
    // to stop it. The callback runs from the message loop, after the code that called Later has
    // returned.
    g_step = std::move(fn);
    ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        std::function<void()> f;
        // The step is moved out before it runs, so it may call Later itself without overwriting
        // the function being executed.
        f.swap(g_step);
        if (f)
            f();
    });
}

// Cleans up what a test leaves outside the dialog. The hooks capture local variables of the test
// by reference, so the hook must be removed before another dialog could run it.
struct ImageDialog : ::testing::Test
{
    void TearDown() override
    {
        CDialog::SetModalTestHook(nullptr);
        if (hRed)
            ::DestroyWindow(hRed);
    }

    // A red window away from the dialog (which opens at the top left),
    // painted.
    void ShowRedWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // DefWindowProc erases the window with the class brush, which is what makes it red.
        // UpdateWindow forces that painting at once, so the colour is there when the eyedropper
        // reads the screen.
        wc.hbrBackground = ::CreateSolidBrush(kRed);
        wc.lpszClassName = L"QvRedPatch";
        ::RegisterClassW(&wc);
        // The window covers x 900 to 979 and y 600 to 679. The tests pick at (940, 640) and (920,
        // 670), inside it, and later move to (700, 500), outside. Topmost keeps ordinary windows
        // from covering it.
        hRed = ::CreateWindowExW(WS_EX_TOPMOST, L"QvRedPatch", L"", WS_POPUP | WS_VISIBLE, 900, 600, 80, 80, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ::UpdateWindow(hRed);
    }

    HWND hRed = nullptr;
};

HWND Item(CDialog* pDlg, int id)
{
    return ::GetDlgItem(pDlg->GetSafeHwnd(), id);
}

// Left button down over the eyedropper's holder (dialog client points).
void PressOnDropper(CDialog* pDlg)
{
    // The holder's rectangle comes in screen coordinates, while a button message carries client
    // coordinates, hence the conversion of its centre. The message goes to the dialog itself, not
    // to the holder control.
    RECT rc = {};
    ::GetWindowRect(Item(pDlg, IDC_FO_IMAGE_DROPPER), &rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(pDlg->GetSafeHwnd(), &pt);
    ::SendMessageW(pDlg->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
}

TEST_F(ImageDialog, TransparentSwitchesTheColourControls)
{
    CFOImageFillProp dlg;
    // The start values are the opposite of what is expected, so the test also fails if the hook
    // does not run.
    bool enabledAtStart = true, shownAtStart = true, enabledAfter = false, shownAfter = false;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        enabledAtStart = ::IsWindowEnabled(Item(pDlg, IDC_FO_IMAGE_COLOR)) != FALSE;
        shownAtStart = ::IsWindowVisible(Item(pDlg, IDC_FO_IMAGE_DROPPER)) != FALSE;
        // The eyedropper does nothing while "Transparent" is off.
        PressOnDropper(pDlg);
        EXPECT_FALSE(static_cast<CFOImageFillProp*>(pDlg)->IsPicking());
        ::SendMessageW(Item(pDlg, IDC_FO_IMAGE_TRANSPARENT), BM_CLICK, 0, 0);
        enabledAfter = ::IsWindowEnabled(Item(pDlg, IDC_FO_IMAGE_COLOR)) != FALSE;
        shownAfter = ::IsWindowVisible(Item(pDlg, IDC_FO_IMAGE_DROPPER)) != FALSE;
        // Posted, not sent, so that the modal loop handles OK after the hook has returned.
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(enabledAtStart);
    EXPECT_FALSE(shownAtStart);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(shownAfter);
    EXPECT_TRUE(dlg.m_bTransparent);
    // No colour was picked, since the press came while the eyedropper was inactive, so the white
    // the dialog starts with remains.
    EXPECT_EQ(RGB(255, 255, 255), dlg.m_crTransparent);
}

TEST_F(ImageDialog, EyedropperPicksAColourFromTheScreenAndEscEndsTheDragFirst)
{
    ShowRedWindow();
    CFOImageFillProp dlg;
    dlg.m_bTransparent = TRUE;
    bool picking = false, redWhileDragging = false, stillOpenAfterEsc = false, pickingAfterEsc = true;
    // The mouse move carries position 0, so the red can come only from where the cursor really is
    // on the screen. The colour is read before the button is released, which shows that it follows
    // the drag.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        CFOImageFillProp* pImage = static_cast<CFOImageFillProp*>(pDlg);
        PressOnDropper(pDlg);
        picking = pImage->IsPicking() != FALSE;
        ::SetCursorPos(940, 640);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
        redWhileDragging = pImage->m_crTransparent == kRed;
        // Esc during the drag ends the drag only; a second Esc the dialog.
        ::PostMessageW(pDlg->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        // The posted Esc is handled only once the hook has returned to the loop, so its effect has
        // to be read in a later step. The two pointers are captured by value because they are
        // locals of the hook; the flags live in the test body until DoModal returns.
        Later([pDlg, pImage, &stillOpenAfterEsc, &pickingAfterEsc] {
            // A window that still exists may already be closing, so ContinueModal is asked too.
            stillOpenAfterEsc = ::IsWindow(pDlg->GetSafeHwnd()) && pDlg->ContinueModal();
            pickingAfterEsc = pImage->IsPicking() != FALSE;
            ::PostMessageW(pDlg->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(picking);
    EXPECT_TRUE(redWhileDragging);
    EXPECT_TRUE(stillOpenAfterEsc);
    EXPECT_FALSE(pickingAfterEsc);
}

TEST_F(ImageDialog, ReleasingTheEyedropperKeepsThePickedColour)
{
    ShowRedWindow();
    CFOImageFillProp dlg;
    dlg.m_bTransparent = TRUE;
    // After the release the cursor moves off the red window and another mouse move arrives. The
    // drag is over by then, so the colour must not follow.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        PressOnDropper(pDlg);
        ::SetCursorPos(920, 670);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_LBUTTONUP, 0, 0);
        EXPECT_FALSE(static_cast<CFOImageFillProp*>(pDlg)->IsPicking());
        ::SetCursorPos(700, 500);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0);
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(kRed, dlg.m_crTransparent);
}

TEST_F(ImageDialog, PictureShapeOptionsTakeTheDialogsChoice)
{
    Held held(new CFOImageShape);
    CFOImageShape& shape = static_cast<CFOImageShape&>(*held.shape);
    bool checkedAtStart = true;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        checkedAtStart = ::SendMessageW(Item(pDlg, IDC_FO_IMAGE_TRANSPARENT), BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessageW(Item(pDlg, IDC_FO_IMAGE_TRANSPARENT), BM_CLICK, 0, 0);
        // Setting the member directly stands for a pick, and the value must survive the dialog's
        // closing with OK.
        static_cast<CFOImageFillProp*>(pDlg)->m_crTransparent = RGB(9, 8, 7);
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    shape.EditOptions();
    EXPECT_FALSE(checkedAtStart);
    EXPECT_TRUE(shape.IsTransparent());
    EXPECT_EQ(RGB(9, 8, 7), shape.GetTransparentColor());

    // Cancel changes nothing.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        ::SendMessageW(Item(pDlg, IDC_FO_IMAGE_TRANSPARENT), BM_CLICK, 0, 0);
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    });
    // The first run left the shape transparent, and the click in the cancelled dialog must not
    // alter that.
    shape.EditOptions();
    EXPECT_TRUE(shape.IsTransparent());
}
