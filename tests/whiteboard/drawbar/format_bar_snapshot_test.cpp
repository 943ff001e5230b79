// The text-format bar over two selected texts: a font or size chosen in its
// boxes changes both in one undo step. And window snapshots: a window's has
// the window's size, and its bitmap goes with its device context.
#include "DrawBarFixture.h"

#include "framework/BCGPToolbarComboBoxButton.h"
#include "framework/BCGPToolbarFontCombo.h"
#include "whiteboard/deskbar/FormatBar.h"
#include "whiteboard/app/WindowSnapshot.h"

namespace drawbartest {
namespace {

// The combo box's own way of telling its bar that an item was chosen.
void Choose(CBCGPToolbarComboBoxButton& box, const CString& item)
{
    // Searching from -1 covers the list from its first item, and only a whole-text match counts,
    // so a size of 24 never picks a longer entry starting with those digits.
    HWND hCombo = box.GetComboBox();
    const LRESULT nIndex = ::SendMessageW(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(item)));
    // A failed assertion leaves only this helper; the calling test runs on. CB_SETCURSEL sends no
    // notification of its own, so CBN_SELENDOK goes to the parent by hand below.
    ASSERT_NE(CB_ERR, nIndex) << static_cast<LPCWSTR>(item);
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageW(::GetParent(hCombo), WM_COMMAND, MAKEWPARAM(box.m_nID, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(hCombo));
}

// Makes texts through the view's own input and reads their font back from the page, so the checks
// see what the shapes hold and not what the boxes show.
class FormatBarTexts : public DrawBar
{
protected:
    // The key comes before the click, and the press and release fall on one point. Ending the edit
    // first lets the text be taken as the page's last shape. A page must be active and drawing
    // started before the call.
    CFODrawShape* NewText(int x, int y)
    {
        Key('T');
        Down(x, y);
        Up(x, y);
        View().EndTextEdit();
        return LastShape();
    }
    CString FaceOf(CFODrawShape* pShape) { return Page()->GetShapePropValue(pShape, P_ID_FONT_FACE).m_strValue; }
    int SizeOf(CFODrawShape* pShape) { return Page()->GetShapePropValue(pShape, P_ID_FONT_SIZE).m_nValue; }
};

TEST_F(FormatBarTexts, FontAndSizeChangeTheSelectedTextsInOneUndoStep)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    CFODrawShape* pFirst = NewText(150, 150);
    CFODrawShape* pSecond = NewText(150, 300);
    ASSERT_EQ(2, Page()->GetShapeCount());
    // Both texts are made alike, so the first one's face and size serve as the old values of both
    // in the undo checks.
    const CString oldFace = FaceOf(pFirst);
    const int oldSize = SizeOf(pFirst);
    View().SelectAll();

    g_pDrawToolBarLink->ShowFormatBar(TRUE, POINT{200, 200}, oldFace, oldSize);
    CFormatBar* pBar = GetFormatBar();
    ASSERT_NE(nullptr, pBar);
    EXPECT_TRUE(pBar->Host().IsWindowVisible());
    ASSERT_NE(nullptr, pBar->GetFontNameBox());
    ASSERT_NE(nullptr, pBar->GetFontSizeBox());
    // With a character width of 6, for example, the name box is 32 * 6 = 192 wide and the size box
    // 5 * 6 + 20 = 50.
    EXPECT_EQ(32 * pBar->GetCharWidth(), pBar->GetFontNameBox()->GetWidth());
    EXPECT_EQ(5 * pBar->GetCharWidth() + 20, pBar->GetFontSizeBox()->GetWidth());
    CString shownSize;
    shownSize.Format(L"%d", oldSize);
    EXPECT_EQ(shownSize, pBar->GetFontSizeBox()->GetText());

    // Any font of the list other than the texts' own.
    CBCGPToolbarComboBoxButton& names = *pBar->GetFontNameBox();
    ASSERT_GT(names.GetCount(), 1);
    CString face = names.GetItem(0);
    // The chosen face has to differ from the old one, or a change could not be told from none.
    // That is why the list needs at least two entries.
    if (face.CompareNoCase(oldFace) == 0)
        face = names.GetItem(1);
    // Making the texts may have added undo steps already, so only the growth from here on is
    // checked.
    const int undoBefore = Page()->GetUndoCount();
    Choose(names, face);
    EXPECT_EQ(face, FaceOf(pFirst));
    EXPECT_EQ(face, FaceOf(pSecond));
    EXPECT_EQ(undoBefore + 1, Page()->GetUndoCount());

    // Again a value that must differ: 24 as a rule, 36 when the texts already have 24. Choose
    // needs it in the size list, spelled exactly so.
    const int newSize = oldSize == 24 ? 36 : 24;
    CString size;
    size.Format(L"%d", newSize);
    Choose(*pBar->GetFontSizeBox(), size);
    EXPECT_EQ(newSize, SizeOf(pFirst));
    EXPECT_EQ(newSize, SizeOf(pSecond));
    EXPECT_EQ(undoBefore + 2, Page()->GetUndoCount());

    // Undo goes backwards: the first step restores both sizes and leaves the new face, the second
    // restores both faces.
    Page()->Undo();
    EXPECT_EQ(oldSize, SizeOf(pFirst));
    EXPECT_EQ(oldSize, SizeOf(pSecond));
    EXPECT_EQ(face, FaceOf(pSecond));
    Page()->Undo();
    EXPECT_EQ(oldFace, FaceOf(pFirst));
    EXPECT_EQ(oldFace, FaceOf(pSecond));

    g_pDrawToolBarLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
    EXPECT_FALSE(pBar->Host().IsWindowVisible());
}

// One list item of a combo box drawn by its parent into a bitmap, as the
// combo box asks for it; the bitmap's pixels.
std::vector<COLORREF> DrawnItem(HWND hCombo, int nIndex, int cx, int cy)
{
    HDC screen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen's device context because a new memory one holds a
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = ::SelectObject(hdc, bitmap);
    // itemState stays zero, so the item is drawn neither selected nor focused, which is the look
    // Written reproduces.
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(::GetDlgCtrlID(hCombo));
    draw.itemID = static_cast<UINT>(nIndex);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = hCombo;
    draw.hDC = hdc;
    draw.rcItem = RECT{0, 0, cx, cy};
    // The test reads this same item data as the face's character set, so the painter gets the
    // list's own value.
    draw.itemData = static_cast<ULONG_PTR>(::SendMessageW(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
    ::SendMessageW(::GetParent(hCombo), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    // Read row by row while the bitmap is still selected; Written uses the same order, so the two
    // vectors compare pixel by pixel.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(::GetPixel(hdc, x, y));
    ::SelectObject(hdc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The name written in a font of that face (null: the dialog font) on the
// list's background, as the list shows an unselected item.
std::vector<COLORREF> Written(const CString& text, const wchar_t* face, int height, int cx, int cy)
{
    HDC screen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = ::SelectObject(hdc, bitmap);
    RECT rc = {0, 0, cx, cy};
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    // A negative height asks for the height of the letters without the leading: a row of 16 passes
    // 16 - 4 = 12. Without a face no font is made and the height is not used, so callers may pass
    // 0.
    HFONT font = face ? ::CreateFontW(-height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face)
                      : nullptr;
    HGDIOBJ oldFont = ::SelectObject(hdc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(hdc, TRANSPARENT);
    // The margin and the text flags have to equal the painter's, as one shifted pixel makes the
    // comparison fail.
    rc.left += 2;
    ::DrawTextW(hdc, text, text.GetLength(), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(::GetPixel(hdc, x, y));
    ::SelectObject(hdc, oldFont);
    // Only a font created here is deleted, and only once it is out of the device context; the
    // stock font belongs to the system.
    if (font)
        ::DeleteObject(font);
    ::SelectObject(hdc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_F(FormatBarTexts, TheFontBoxShowsEachNameInItsOwnFace)
{
    g_pDrawToolBarLink->ShowFormatBar(TRUE, POINT{200, 200}, L"Tahoma", 12);
    CFormatBar* pBar = GetFormatBar();
    ASSERT_NE(nullptr, pBar);
    CBCGPToolbarComboBoxButton* pNames = pBar->GetFontNameBox();
    ASSERT_NE(nullptr, pNames);
    const HWND hCombo = pNames->GetComboBox();
    EXPECT_TRUE(::GetWindowLongPtrW(hCombo, GWL_STYLE) & CBS_OWNERDRAWFIXED);
    // A dialog font 13 high still gives rows of 16, one 20 high gives rows of 20.
    const int height = std::max(16, pBar->GetCharHeight());
    EXPECT_EQ(height, ::SendMessageW(hCombo, CB_GETITEMHEIGHT, 0, 0)) << "the dialog font's height, at least 16";

    const int cx = pNames->GetWidth(), cy = height;
    int differing = 0;
    for (int i = 0; i < pNames->GetCount(); ++i) {
        const CString face = pNames->GetItem(i);
        const std::vector<COLORREF> drawn = DrawnItem(hCombo, i, cx, cy);
        // A symbol font would turn its own name into signs, so such a name is expected in the
        // dialog font.
        const BOOL bSymbol = ::SendMessageW(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == SYMBOL_CHARSET;
        const std::vector<COLORREF> expected = Written(face, bSymbol ? nullptr : face.GetString(), height - 4, cx, cy);
        EXPECT_TRUE(drawn == expected) << static_cast<LPCWSTR>(face) << (bSymbol ? " (symbols)" : "");
        // Guards the comparison above: if every face looked like the dialog font, a painter that
        // ignored the face would pass as well.
        differing += drawn != Written(face, nullptr, 0, cx, cy) ? 1 : 0;
    }
    EXPECT_GT(differing, 0) << "some face looks other than the dialog font";
    g_pDrawToolBarLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
}

TEST_F(DrawBar, AWindowSnapshotHasTheWindowsSizeAndItsBitmapGoesWithIt)
{
    CWnd window;
    // A popup without frame or caption keeps exactly the size given, 123 by 77, which the bitmap
    // is measured against.
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"snapshot", WS_POPUP | WS_VISIBLE, 30, 40, 123, 77,
                                nullptr, nullptr));
    // The caller owns the snapshot and deletes it; the bare bitmap handle is kept to see what that
    // delete does.
    CSnapshotDC* pSnapshot = CreateMemDCFromWnd(&window);
    ASSERT_NE(nullptr, pSnapshot);
    HBITMAP hBitmap = pSnapshot->GetBitmap();
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(hBitmap, ::GetCurrentObject(pSnapshot->GetSafeHdc(), OBJ_BITMAP));
    BITMAP bm = {};
    ASSERT_TRUE(::GetObjectW(hBitmap, sizeof bm, &bm));
    EXPECT_EQ(123, bm.bmWidth);
    EXPECT_EQ(77, bm.bmHeight);
    delete pSnapshot;
    EXPECT_EQ(0u, ::GetObjectType(hBitmap)) << "the bitmap went with its device context";

    // A target that holds a device context already is left alone.
    CSnapshotDC busy;
    ASSERT_TRUE(busy.CreateCompatibleDC(nullptr));
    const HDC hBusy = busy.GetSafeHdc();
    CClientDC source(&window);
    // A refused copy has to leave the target as it was: the same device context and still no
    // bitmap.
    EXPECT_FALSE(XDC2MemDC(&source, &busy));
    EXPECT_EQ(hBusy, busy.GetSafeHdc());
    EXPECT_EQ(nullptr, busy.GetBitmap());
    EXPECT_FALSE(XDC2MemDC(nullptr, new CSnapshotDC)) << "no source";
    EXPECT_EQ(nullptr, CreateMemDCFromWnd(nullptr));
    window.DestroyWindow();
}

} // namespace
} // namespace drawbartest
