// The "More Colors" dialog run modally: the texts of its colour, the
// honeycomb's clicks and double clicks, and the eyedropper dragged over
// another window, with Esc ending the drag before the dialog.
#include "engine/res/EngineRes.h"
#include "engine/ui/FOColorDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Runs the colour dialog for real and steers it from a hook called while DoModal is active. Work
// that must wait until posted messages are handled goes through Later, which parks one function in
// this variable for a timer callback to pick up. Results are stored in the test's locals and
// checked after DoModal returns, so each hook has to make sure that the dialog ends.
std::function<void()> g_later;

// Runs fn once the modal loop is idle again.
void Later(std::function<void()> fn)
{
    // The timer callback can't capture anything, so the function travels through the global. There
    // is room for one: a second call before the timer fires replaces the first.
    g_later = std::move(fn);
    ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        // The timer is stopped and the global emptied before the call, so the function runs once
        // and may itself call Later.
        std::function<void()> f;
        f.swap(g_later);
        if (f)
            f();
    });
}

CString ItemText(CDialog* pDlg, int id)
{
    // Holds 63 characters and the terminator. Starting zeroed, it yields an empty string if the
    // item can't be read.
    wchar_t text[64] = {};
    ::GetDlgItemTextW(pDlg->GetSafeHwnd(), id, text, 64);
    return text;
}

struct ColorDialog : ::testing::Test
{
    void TearDown() override
    {
        // The hook refers to locals of the finished test, so it must not outlive it.
        CDialog::SetModalTestHook(nullptr);
        if (hPatch)
            ::DestroyWindow(hPatch);
    }
    // A green window away from the dialog, painted.
    void ShowGreenWindow()
    {
        WNDCLASSW wc = {};
        // The default procedure is enough: it erases the background with the class brush, and that
        // makes the window green.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = ::CreateSolidBrush(RGB(0, 200, 0));
        wc.lpszClassName = L"QvGreenPatch";
        ::RegisterClassW(&wc);
        // Topmost, so the dialog can't cover it. It spans 1150 to 1210 across and 500 to 560 down,
        // which puts the test's cursor position 1180, 530 at its centre.
        hPatch = ::CreateWindowExW(WS_EX_TOPMOST, L"QvGreenPatch", L"", WS_POPUP | WS_VISIBLE, 1150, 500, 60, 60,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::UpdateWindow(hPatch);
    }
    HWND hPatch = nullptr;
};
} // namespace

TEST_F(ColorDialog, ShowsTheColourAsTextAndInBothHalvesOfTheSample)
{
    CFOColorDialog dlg;
    dlg.m_crColor = RGB(64, 128, 255);
    CString rgb, hex;
    COLORREF upper = 0, lower = 0;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        rgb = ItemText(pDlg, IDC_FO_COLOR_RGB);
        hex = ItemText(pDlg, IDC_FO_COLOR_HEX);
        HWND hSample = ::GetDlgItem(pDlg->GetSafeHwnd(), IDC_FO_COLOR_SAMPLE);
        ::UpdateWindow(hSample);
        RECT rc = {};
        ::GetClientRect(hSample, &rc);
        HDC hdc = ::GetDC(hSample);
        upper = ::GetPixel(hdc, rc.right / 2, rc.bottom / 4);
        lower = ::GetPixel(hdc, rc.right / 2, rc.bottom * 3 / 4);
        ::ReleaseDC(hSample, hdc);
        // Posted, so that the hook returns first and the modal loop handles the cancel.
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString(L"64,128,255"), rgb);
    // Red comes first in the text, 64 = 40, 128 = 80 and 255 = FF, although a COLORREF keeps red
    // in its lowest byte.
    EXPECT_EQ(CString(L"4080FF"), hex);
    EXPECT_EQ(RGB(64, 128, 255), upper);
    EXPECT_EQ(RGB(64, 128, 255), lower);
}

TEST_F(ColorDialog, AClickShowsAColourADoubleClickEndsWithIt)
{
    CFOColorDialog dlg;
    dlg.m_crColor = RGB(1, 2, 3);
    COLORREF cell = 0;
    CString hexAfterClick;
    bool openAfterClick = false;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        CFOColorDialog* pColor = static_cast<CFOColorDialog*>(pDlg);
        CFODropPaletteWnd& honey = pColor->GetHoneycomb();
        const CFOColorCellObj& c = honey.GetControl()->GetCell(3);
        cell = c.GetColor();
        // The point is built from the hexagon's corners: the x of corner 1 and the height halfway
        // between corners 0 and 5.
        const CPoint pt(c.m_ptHexagon[1].x, (c.m_ptHexagon[0].y + c.m_ptHexagon[5].y) / 2);
        honey.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        honey.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        // Runs after the hook has returned, so the hook's own pointers and point are copied, while
        // the two results refer to locals that last until DoModal ends.
        Later([pDlg, pColor, pt, &hexAfterClick, &openAfterClick, &honey] {
            hexAfterClick = ItemText(pDlg, IDC_FO_COLOR_HEX);
            openAfterClick = pDlg->ContinueModal() != FALSE;
            (void)pColor;
            honey.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        });
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    CString expected;
    expected.Format(L"%02X%02X%02X", GetRValue(cell), GetGValue(cell), GetBValue(cell));
    EXPECT_EQ(expected, hexAfterClick);
    EXPECT_TRUE(openAfterClick);
    EXPECT_EQ(cell, dlg.m_crColor);
}

TEST_F(ColorDialog, TheEyedropperReadsTheScreenAndEscEndsTheDragFirst)
{
    ShowGreenWindow();
    CFOColorDialog dlg;
    dlg.m_crColor = RGB(64, 128, 255);
    // Each flag starts at the opposite of what is expected, so a step that never runs fails the
    // test.
    bool picking = false, stillOpenAfterEsc = false, pickingAfterEsc = true;
    CString rgbWhileDragging;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        CFOColorDialog* pColor = static_cast<CFOColorDialog*>(pDlg);
        RECT rc = {};
        ::GetWindowRect(::GetDlgItem(pDlg->GetSafeHwnd(), IDC_FO_COLOR_DROPPER), &rc);
        // The press goes to the dialog itself and not to the dropper control, so the control's
        // centre is converted to the dialog's client coordinates.
        POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
        ::ScreenToClient(pDlg->GetSafeHwnd(), &pt);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        picking = pColor->IsPicking() != FALSE;
        ::SetCursorPos(1180, 530);
        ::SendMessageW(pDlg->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
        // The move message carried the position 0, 0, so a green reading shows that the colour
        // comes from the real cursor position.
        rgbWhileDragging = ItemText(pDlg, IDC_FO_COLOR_RGB);
        ::PostMessageW(pDlg->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        // Timer messages come after posted ones, so the first Esc has been handled by now. The
        // second Esc, posted from here, ends the dialog.
        Later([pDlg, pColor, &stillOpenAfterEsc, &pickingAfterEsc] {
            stillOpenAfterEsc = ::IsWindow(pDlg->GetSafeHwnd()) && pDlg->ContinueModal();
            pickingAfterEsc = pColor->IsPicking() != FALSE;
            ::PostMessageW(pDlg->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(picking);
    EXPECT_EQ(CString(L"0,200,0"), rgbWhileDragging);
    EXPECT_TRUE(stillOpenAfterEsc);
    EXPECT_FALSE(pickingAfterEsc);
}
