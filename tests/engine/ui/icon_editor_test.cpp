// The icon editor: the surface's cells, the figure tools on real mouse
// messages, the tools' cursors, "More Colors...", the clipboard copy, and
// Cancel leaving the caller's picture.
#include "ModalDialogRunner.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOColorDialog.h"
#include "engine/ui/FOIconEditor.h"
#include "framework/DC.h"

#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>
#include <set>

using namespace dlgtest;

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

// A white screen-compatible bitmap of w x h.
HBITMAP WhiteBitmap(int w, int h)
{
    HDC hScreen = ::GetDC(nullptr);
    // The bitmap is made from the screen DC because a fresh memory DC holds a one-pixel monochrome
    // bitmap, and a bitmap compatible with that would lose the colours the tests look for.
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, w, h);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, w, h};
    ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The bitmap is no longer selected anywhere, so it can go into another DC. The caller owns it
    // and either attaches it to a CBitmap or deletes it.
    return hbm;
}

// Reads a pixel through a memory DC of its own. A bitmap can be selected into just one DC at a
// time, so this works once the paint window has let go of it. The old bitmap goes back in before
// the DC is deleted, which leaves hbm free for the next call.
COLORREF PixelOf(HBITMAP hbm, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const COLORREF cr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return cr;
}

// The client point at the centre of pixel (i, j)'s cell.
LPARAM CellCentre(CFOPaintWnd& wnd, int i, int j)
{
    // The leading 1 skips the pixel of margin before the first cell. With cells of 14 by 15, pixel
    // (2, 2) gives x = 1 + 28 + 7 = 36 and y = 1 + 30 + 7 = 38.
    const CSize cell = wnd.GetCellSize();
    return MAKELPARAM(1 + i * cell.cx + cell.cx / 2, 1 + j * cell.cy + cell.cy / 2);
}

// Plays a whole stroke with a single move straight to the end cell. SendMessage returns after the
// window has handled the message, so the bitmap can be checked right after the call. With from
// equal to to it acts as a click.
void Drag(CFOPaintWnd& wnd, CPoint from, CPoint to)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(wnd, from.x, from.y));
    wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellCentre(wnd, to.x, to.y));
    wnd.SendMessage(WM_LBUTTONUP, 0, CellCentre(wnd, to.x, to.y));
}

class IconEditor : public MessageBoxes
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the host window lives entirely
        // within it.
        MessageBoxes::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 40, 40, 400, 400,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        MessageBoxes::TearDown();
    }
    CWnd m_host;
};
} // namespace

// Sixteen cells and the one-pixel margin must fit: 16 x 14 + 1 = 225 fits in 240 where 16 x 15 + 1
// = 241 does not, and 16 x 15 + 1 = 241 fits in 250. The cells end at x = 225 and y = 241, so the
// client's last point (239, 249) lies beyond them and is held to pixel (15, 15). The second cell
// starts at (15, 16), just after the margin and one cell.
TEST_F(IconEditor, SixteenPixelsIn240By250GiveCellsOf14By15)
{
    CFOPaintWnd wnd;
    // The client edge takes two pixels on every side.
    ASSERT_TRUE(wnd.Create(WS_CHILD | WS_VISIBLE, 0, 0, 244, 254, &m_host, 1));
    CRect rc;
    wnd.GetClientRect(&rc);
    ASSERT_EQ(CSize(240, 250), rc.Size());
    CBitmap bitmap;
    bitmap.Attach(WhiteBitmap(16, 16));
    wnd.SetBitmap(&bitmap);
    EXPECT_EQ(CSize(14, 15), wnd.GetCellSize());
    EXPECT_EQ(CPoint(0, 0), wnd.PixelFromPoint(CPoint(0, 0)));
    EXPECT_EQ(CPoint(15, 15), wnd.PixelFromPoint(CPoint(239, 249)));
    EXPECT_EQ(CPoint(1, 1), wnd.PixelFromPoint(CPoint(15, 16)));
    // The bitmap is declared after the window and is therefore destructed first, so the window is
    // ended here while the picture it was given still exists.
    wnd.DestroyWindow();
}

// Tool 3 draws an outline that includes both ends of the drag, so (2, 2) to (5, 4) colours columns
// 2 and 5 and rows 2 and 4. The white points are the two inside pixels and neighbours just outside
// the right, bottom and left edges.
TEST_F(IconEditor, TheRectangleToolOutlinesTheBandInclusively)
{
    CFOPaintWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_CHILD | WS_VISIBLE, 0, 0, 244, 254, &m_host, 1));
    CBitmap bitmap;
    bitmap.Attach(WhiteBitmap(16, 16));
    wnd.SetBitmap(&bitmap);
    wnd.SetColor(kRed);
    wnd.SetTool(3);
    Drag(wnd, CPoint(2, 2), CPoint(5, 4));
    HBITMAP hbm = static_cast<HBITMAP>(bitmap.GetSafeHandle());
    for (CPoint p : {CPoint(2, 2), CPoint(5, 2), CPoint(2, 4), CPoint(5, 4), CPoint(3, 2), CPoint(2, 3), CPoint(5, 3)})
        EXPECT_EQ(kRed, PixelOf(hbm, p.x, p.y)) << p.x << "," << p.y;
    for (CPoint p : {CPoint(3, 3), CPoint(4, 3), CPoint(6, 4), CPoint(2, 5), CPoint(1, 2)})
        EXPECT_EQ(kWhite, PixelOf(hbm, p.x, p.y)) << p.x << "," << p.y;

    // The solid rectangle fills the band as it is.
    CBitmap solid;
    solid.Attach(WhiteBitmap(16, 16));
    // The window moves on to a second bitmap without another SetColor, so the red checked below
    // also shows that the colour outlasts a change of picture.
    wnd.SetBitmap(&solid);
    wnd.SetTool(9);
    Drag(wnd, CPoint(2, 2), CPoint(5, 4));
    HBITMAP hSolid = static_cast<HBITMAP>(solid.GetSafeHandle());
    EXPECT_EQ(kRed, PixelOf(hSolid, 2, 2));
    // The same drag leaves its end corner white here, whereas the outline of tool 3 coloured it.
    EXPECT_EQ(kWhite, PixelOf(hSolid, 5, 4));

    // A click without moving sets one pixel.
    wnd.SetTool(3);
    Drag(wnd, CPoint(9, 9), CPoint(9, 9));
    EXPECT_EQ(kRed, PixelOf(hSolid, 9, 9));
    EXPECT_EQ(kWhite, PixelOf(hSolid, 10, 9));
    wnd.DestroyWindow();
}

// With a system button face of RGB(240, 240, 240), for example, the standard grey 192 is stored as
// 240 and comes back as 192. A colour that is neither of them, such as (1, 2, 3), passes through
// both mappings unchanged.
TEST_F(IconEditor, ButtonFaceIsStoredAsTheSystemColourAndShownAsTheStandardOne)
{
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(crFace, FOMapToSysColor(RGB(192, 192, 192), FALSE));
    EXPECT_EQ(RGB(192, 192, 192), FOMapFromSysColor(crFace, FALSE));
    EXPECT_EQ(RGB(1, 2, 3), FOMapFromSysColor(FOMapToSysColor(RGB(1, 2, 3), FALSE), FALSE));
    // The exchanged form round-trips as well.
    EXPECT_EQ(RGB(192, 192, 192), FOMapFromSysColor(FOMapToSysColor(RGB(192, 192, 192), TRUE), TRUE));
}

TEST_F(IconEditor, CopyPutsABitmapOnTheClipboardAndCancelKeepsTheCallersPicture)
{
    HBITMAP hOriginal = WhiteBitmap(16, 16);
    bool bOnClipboard = false;
    // FOEditIconBitmap runs a modal dialog and does not return until it closes, so the test acts
    // from this hook. The hook has to end by posting IDOK or IDCANCEL, and the dialog then closes
    // from its own message loop after the hook has returned.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        CFOImageEditDlg* pEdit = dynamic_cast<CFOImageEditDlg*>(pDlg);
        ASSERT_NE(nullptr, pEdit);
        pEdit->GetPaintWnd().SetColor(kRed);
        Drag(pEdit->GetPaintWnd(), CPoint(0, 0), CPoint(0, 0)); // the pencil
        pDlg->SendMessage(WM_COMMAND, ID_FO_ICON_COPY, 0);
        bOnClipboard = ::IsClipboardFormatAvailable(CF_BITMAP) != FALSE;
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(nullptr, FOEditIconBitmap(nullptr, hOriginal));
    // The hook refers to this function's locals, so it must be cleared before they go out of
    // scope, or a later dialog would call it with dead references.
    CDialog::SetModalTestHook(nullptr);
    EXPECT_TRUE(bOnClipboard);
    EXPECT_EQ(kWhite, PixelOf(hOriginal, 0, 0));

    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        CFOImageEditDlg* pEdit = static_cast<CFOImageEditDlg*>(pDlg);
        pEdit->GetPaintWnd().SetColor(kRed);
        Drag(pEdit->GetPaintWnd(), CPoint(3, 1), CPoint(3, 1));
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    // OK hands back a new bitmap that the caller must delete, and the stroke at (3, 1) appears in
    // that one while the original stays white.
    HBITMAP hEdited = FOEditIconBitmap(nullptr, hOriginal);
    CDialog::SetModalTestHook(nullptr);
    ASSERT_NE(nullptr, hEdited);
    EXPECT_EQ(kRed, PixelOf(hEdited, 3, 1));
    EXPECT_EQ(kWhite, PixelOf(hOriginal, 3, 1));
    ::DeleteObject(hEdited);
    ::DeleteObject(hOriginal);
}

// The tool bar shows one picture per button, in the order of its buttons,
// and keeps each button's name for its tip.
TEST_F(IconEditor, EachToolButtonShowsItsOwnPicture)
{
    HBITMAP hOriginal = WhiteBitmap(16, 16);
    // The position in this list is the picture index expected of the button, so ID_FO_ICON_FILL at
    // position 4 must show picture 4. A button inserted into the bar needs its id and its picture
    // at the same place.
    const UINT kOrder[] = {ID_FO_ICON_COPY,        ID_FO_ICON_PASTE,       ID_FO_ICON_CLEAR,
                           ID_FO_ICON_PENCIL,      ID_FO_ICON_FILL,        ID_FO_ICON_PICKER,
                           ID_FO_ICON_LINE,        ID_FO_ICON_RECT,        ID_FO_ICON_ELLIPSE,
                           ID_FO_ICON_ROUND_RECT,  ID_FO_ICON_FILLED_RECT, ID_FO_ICON_FILLED_ELLIPSE,
                           ID_FO_ICON_FILLED_ROUND_RECT, ID_FO_ICON_SOLID_RECT, ID_FO_ICON_SOLID_ELLIPSE,
                           ID_FO_ICON_SOLID_ROUND_RECT};
    std::vector<int> pictures;
    std::vector<std::wstring> names;
    SIZE bitmap = {};
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        HWND bar = ::GetDlgItem(pDlg->GetSafeHwnd(), IDC_FO_ICON_TOOLBAR);
        ASSERT_NE(nullptr, bar);
        HIMAGELIST images = reinterpret_cast<HIMAGELIST>(::SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
        // The size stays zero when the bar has no image list, so the 16 by 15 check below fails
        // instead of a null list being queried.
        int cx = 0, cy = 0;
        if (images)
            ::ImageList_GetIconSize(images, &cx, &cy);
        bitmap = {cx, cy};
        for (UINT id : kOrder) {
            // TB_GETBITMAP and TB_GETBUTTONTEXTW find the button by its command id, not by its
            // position in the bar.
            pictures.push_back(static_cast<int>(::SendMessageW(bar, TB_GETBITMAP, id, 0)));
            // The message takes no buffer length, so a name with its terminator has to fit in 32
            // characters. A button without text leaves the buffer empty, which the name check
            // reports.
            wchar_t text[32] = {};
            ::SendMessageW(bar, TB_GETBUTTONTEXTW, id, reinterpret_cast<LPARAM>(text));
            names.push_back(text);
        }
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(nullptr, FOEditIconBitmap(nullptr, hOriginal));
    CDialog::SetModalTestHook(nullptr);
    ::DeleteObject(hOriginal);
    EXPECT_EQ(16, bitmap.cx);
    EXPECT_EQ(15, bitmap.cy);
    // This must stop the test on a mismatch, since a hook that never ran would leave both lists
    // empty and the loop would pass without checking a button.
    ASSERT_EQ(std::size(kOrder), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i), pictures[i]) << "button " << i;
        EXPECT_FALSE(names[i].empty()) << "button " << i << " has no name for its tip";
    }
}

TEST_F(IconEditor, EachToolShowsItsCursorOverTheSurface)
{
    CFOPaintWnd wnd;
    ASSERT_TRUE(wnd.Create(WS_CHILD | WS_VISIBLE, 0, 0, 244, 254, &m_host, 1));
    HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    std::set<HCURSOR> distinct;
    for (int tool = 0; tool <= 12; ++tool) {
        HCURSOR hCursor = wnd.GetToolCursor(tool);
        ASSERT_NE(nullptr, hCursor) << tool;
        distinct.insert(hCursor);
        wnd.SetTool(tool);
        ::SetCursor(hArrow);
        // The cursor was just reset to the arrow, so the tool's cursor can be current only if this
        // message set it. The high word names the mouse message that WM_SETCURSOR accompanies.
        wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(hCursor, ::GetCursor()) << tool;
    }
    // Pencil, fill, line, the three figures (each in its three forms) and the picker.
    EXPECT_EQ(7u, distinct.size());
    // Figure 3 shares its cursor with tools 6 and 9, 4 with 7 and 10, and 5 with 8 and 11. Those
    // nine tools give three cursors, and the other four bring the total to seven.
    for (int figure = 3; figure <= 5; ++figure) {
        EXPECT_EQ(wnd.GetToolCursor(figure), wnd.GetToolCursor(figure + 3)) << figure;
        EXPECT_EQ(wnd.GetToolCursor(figure), wnd.GetToolCursor(figure + 6)) << figure;
    }
    ::SetCursor(hArrow);
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.GetToolCursor(0)) << "the cursors go with the window";
}

// "More Colors..." under the palette opens the colour dialog on the
// palette's colour; its choice paints and becomes the palette's colour.
TEST_F(IconEditor, MoreColorsPaintsWithTheColourDialogsChoice)
{
    HBITMAP hOriginal = WhiteBitmap(16, 16);
    const COLORREF kChosen = RGB(0x12, 0x34, 0x56);
    COLORREF crAskedOn = CLR_INVALID, crPalette = CLR_INVALID;
    // This hook is called for two dialogs, first the editor and then the colour dialog that opens
    // while the editor's call is still waiting. The cast tells them apart, and the colour dialog's
    // branch returns early so that the editor's steps are not run on it.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        if (CFOColorDialog* pColor = dynamic_cast<CFOColorDialog*>(pDlg)) {
            // The colour offered is recorded before it is overwritten with the answer.
            crAskedOn = pColor->m_crColor;
            pColor->m_crColor = kChosen;
            pDlg->PostMessage(WM_COMMAND, IDOK);
            return;
        }
        CFOImageEditDlg* pEdit = dynamic_cast<CFOImageEditDlg*>(pDlg);
        ASSERT_NE(nullptr, pEdit);
        CFODropColorPaletteWnd& palette = pEdit->GetPalette();
        ASSERT_NE(nullptr, palette.GetControl());
        const CPoint at = palette.GetControl()->GetCustomButtonRect().CenterPoint();
        palette.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        palette.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // The palette posts its request: the dialog answers it from its queue.
        WaitFor([&] { return pEdit->GetPaintWnd().GetColor() == kChosen; });
        // By now the colour dialog has closed and the surface has its colour, so this checks that
        // the palette took the choice too.
        crPalette = palette.GetControl()->GetCurrentColor();
        Drag(pEdit->GetPaintWnd(), CPoint(2, 2), CPoint(2, 2)); // the pencil
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    HBITMAP hEdited = FOEditIconBitmap(nullptr, hOriginal);
    CDialog::SetModalTestHook(nullptr);
    EXPECT_EQ(RGB(0, 0, 0), crAskedOn) << "the palette's colour";
    EXPECT_EQ(kChosen, crPalette);
    ASSERT_NE(nullptr, hEdited);
    EXPECT_EQ(kChosen, PixelOf(hEdited, 2, 2));
    ::DeleteObject(hEdited);
    ::DeleteObject(hOriginal);
}
