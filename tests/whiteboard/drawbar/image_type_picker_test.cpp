// The image-type picker in real windows: its grid for a count of pictures,
// pictures from a folder (a damaged one adds nothing), hot tracking with the
// button held, and the messages its owner gets.
#include "DrawBarFixture.h"

#include "ScratchFolder.h"
#include "whiteboard/deskbar/ImageTypePicker.h"

#include <cstdio>

namespace drawbartest {
namespace {

// An owner window that records what the picker tells it.
class PickerOwner : public CWnd
{
public:
    // One message as the owner received it. The visibility is taken while the message is being
    // handled, so it tells whether the picker was hidden by then.
    struct Note
    {
        UINT message;
        WPARAM value;
        LPARAM picker;
        BOOL pickerVisible;
    };
    std::vector<Note> notes;
    // Not owned. While it is null, pickerVisible is recorded as FALSE.
    CWnd* picker = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Takes the whole range of message numbers between the two, ends included. Recording does
        // not consume the message; the base class still gets it.
        if (message >= WM_IMAGETYPE_CHOSEN && message <= WM_IMAGETYPE_CUSTOM)
            notes.push_back({message, wParam, lParam, picker && picker->IsWindowVisible()});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a visible owner window and a picker object without a window. A test that needs
// the picker's window creates it itself.
class ImageTypePicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                     nullptr, nullptr));
    }
    void TearDown() override
    {
        // Only some tests create the picker's window; it is destroyed while its owner still
        // exists.
        if (m_picker.GetSafeHwnd())
            m_picker.DestroyWindow();
        m_owner.DestroyWindow();
    }
    // n arrow pictures from the resources.
    void Fill(int n)
    {
        const UINT pictures[] = {IDB_ARROW_PLAIN, IDB_ARROW_DIAMOND, IDB_ARROW_OPEN,     IDB_ARROW_LARGE,
                                 IDB_ARROW_TRIANGLE, IDB_ARROW_TRIANGLES, IDB_ARROW_DIAMONDS, IDB_ARROW_OPENS,
                                 IDB_ARROW_CIRCLE};
        // Beyond nine the pictures repeat, so the tenth is the first again.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_picker.GetImageControl()->vAddImage(pictures[i % 9]));
    }

    PickerOwner m_owner;
    CPopupImageTypeWnd m_picker;
};

TEST_F(ImageTypePicker, TheGridIsAsNearASquareAsTheCountAllows)
{
    const struct
    {
        int pictures, columns, rows;
    } cases[] = {{9, 3, 3}, {10, 4, 3}, {1, 1, 1}, {5, 3, 2}};
    // Ten pictures do not fit 3 by 3, so a fourth column is added: 4 by 3 with two cells empty.
    // Five give 3 by 2.
    for (const auto& c : cases) {
        CImageTypeControl control;
        const UINT bitmap = IDB_ARROW_PLAIN;
        for (int i = 0; i < c.pictures; ++i)
            ASSERT_TRUE(control.vAddImage(bitmap));
        control.bInit(64, 22, CString(), TRUE);
        EXPECT_EQ(c.columns, control.m_nColumns) << c.pictures;
        EXPECT_EQ(c.rows, control.m_nRows) << c.pictures;
        // Ten pictures give 16 + 4 * 64 = 272 by 16 + 3 * 22 + 10 = 92: a margin of 8 on each side
        // and a band of 10 above the cells.
        EXPECT_EQ(CSize(16 + c.columns * 64, 16 + c.rows * 22 + 10), control.GetControlRect().Size()) << c.pictures;
    }
    // No pictures is no error: the control initialises and simply has no cells.
    CImageTypeControl empty;
    EXPECT_TRUE(empty.bInit(64, 22, CString(), FALSE));
    EXPECT_EQ(0, empty.GetCellCount());
    EXPECT_FALSE(empty.vAddImage(static_cast<UINT>(9999))) << "no such bitmap";
}

TEST_F(ImageTypePicker, AFolderGivesItsBitmapsAndADamagedOneAddsNothing)
{
    ScratchFolder folder;
    // Two good bitmaps (copies of a resource one) and one damaged file.
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_ARROW_OPEN), IMAGE_BITMAP, 0, 0,
                     LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, hBitmap);
    // The bitmap was loaded as a DIB section, so this call also fills in the info header and the
    // address of the pixels.
    DIBSECTION dib = {};
    ASSERT_TRUE(::GetObjectW(hBitmap, sizeof dib, &dib));
    // Rows are padded to four bytes. A row of 22 pixels at 24 bits is 66 bytes, and (528 + 31) /
    // 32 * 4 makes it 68.
    const DWORD stride = ((dib.dsBm.bmWidth * dib.dsBm.bmBitsPixel + 31) / 32) * 4;
    const DWORD bits = stride * static_cast<DWORD>(dib.dsBm.bmHeight);
    // The pixels start right after the two headers, at 14 + 40 = 54 bytes, since nothing is
    // written between them.
    BITMAPFILEHEADER header = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + bits),
                               0, 0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    // The pixels belong to the bitmap, so it is deleted only after both files are written.
    for (LPCWSTR name : {L"a.bmp", L"b.bmp"}) {
        FILE* f = _wfopen(folder.Path(name), L"wb");
        ASSERT_NE(nullptr, f);
        fwrite(&header, sizeof header, 1, f);
        fwrite(&dib.dsBmih, sizeof dib.dsBmih, 1, f);
        fwrite(dib.dsBm.bmBits, bits, 1, f);
        fclose(f);
    }
    ::DeleteObject(hBitmap);
    // It begins with the letters of a real bitmap but no valid header follows, so neither the name
    // nor those letters give it away.
    FILE* f = _wfopen(folder.Path(L"c.bmp"), L"wb");
    ASSERT_NE(nullptr, f);
    fputs("BM not really a picture", f);
    fclose(f);

    CImageTypeControl control;
    // The folder is passed without its trailing backslash.
    ASSERT_TRUE(control.bInit(64, 22, folder.Path(L"").TrimRight(L'\\'), TRUE));
    EXPECT_EQ(2, control.GetCellCount());
    EXPECT_EQ(2, control.GetPictureCount());
    EXPECT_FALSE(control.vAddImage(folder.Path(L"c.bmp")));
    EXPECT_FALSE(control.vAddImage(folder.Path(L"missing.bmp")));
    EXPECT_EQ(2, control.GetCellCount());
    // The order in which the folder lists its files is not relied on, so either good bitmap may be
    // the selected one.
    EXPECT_TRUE(control.GetSelectedPath().Right(6).CompareNoCase(L"\\a.bmp") == 0 ||
                control.GetSelectedPath().Right(6).CompareNoCase(L"\\b.bmp") == 0);
}

TEST_F(ImageTypePicker, TrackingMovesTheSelectionAndReleasingChoosesIt)
{
    Fill(9);
    CImageTypeControl* pControl = m_picker.GetImageControl();
    pControl->bInit(64, 22, CString(), TRUE);
    m_owner.picker = &m_picker;
    CRect rc = pControl->GetControlRect();
    rc.OffsetRect(20, 20);
    // The picker gets the id 7, which comes back in each message's LPARAM, and starts on cell 2.
    ASSERT_TRUE(m_picker.Create(0, 7, rc, &m_owner, 2));
    EXPECT_FALSE(m_picker.IsWindowVisible()) << "the owner shows it";
    EXPECT_EQ(2, pControl->GetCurrentValue());
    m_picker.ShowWindow(SW_SHOW);

    // Cell 4 sits in the middle: column 1, row 1, below the band.
    const CPoint cell4(8 + 64 + 30, 8 + 10 + 22 + 10);
    // Column 2, row 2: x is 8 + 128 + 30 = 166 and y is 8 + 10 + 44 + 10 = 72.
    const CPoint cell8(8 + 128 + 30, 8 + 10 + 44 + 10);
    m_picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell4.x, cell4.y));
    EXPECT_EQ(4, pControl->GetCurrentValue());
    m_picker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell8.x, cell8.y));
    EXPECT_EQ(8, pControl->GetCurrentValue());
    // Posted messages arrive only when pumped, so without this the empty list would prove nothing.
    Pump();
    EXPECT_TRUE(m_owner.notes.empty()) << "tracking chooses nothing";
    m_picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell8.x, cell8.y));
    Pump();
    ASSERT_EQ(1u, m_owner.notes.size());
    EXPECT_EQ(static_cast<UINT>(WM_IMAGETYPE_CHOSEN), m_owner.notes[0].message);
    EXPECT_EQ(8u, m_owner.notes[0].value);
    EXPECT_EQ(7, m_owner.notes[0].picker);
    EXPECT_FALSE(m_owner.notes[0].pickerVisible) << "hidden before the owner hears of it";

    // Esc cancels: posted, with the picker id.
    m_picker.ShowWindow(SW_SHOW);
    m_picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    ASSERT_EQ(2u, m_owner.notes.size());
    EXPECT_EQ(static_cast<UINT>(WM_IMAGETYPE_CANCELLED), m_owner.notes[1].message);
    EXPECT_EQ(7, m_owner.notes[1].picker);
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(8, pControl->GetCurrentValue()) << "kept for the next showing";
}

} // namespace
} // namespace drawbartest
