// The swatch draws a colour or a picture over its dialog's own background.
#include "effects/EffectTestSupport.h"

#include "pointer/settings/ColorSwatch.h"

using namespace effecttest;

namespace {

// Lays a subclassed static control over a parent painted plain green and reads screen pixels to
// learn what the swatch shows. Green is never given to the swatch, so green inside it can only be
// the parent showing through. The parent fills its client area itself and returns 1 to say that
// the erasing is done.
LRESULT CALLBACK GreenParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT client;
        ::GetClientRect(hwnd, &client);
        HBRUSH green = ::CreateSolidBrush(RGB(0, 128, 0));
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, green);
        ::DeleteObject(green);
        return 1;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(Effects, SwatchShowsColourOrPictureOverTheParentBackground)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = GreenParent;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SwatchTestParent";
    ::RegisterClassW(&wc);
    CWnd parent;
    // A popup without a border has its client corner at screen 100, 100, and being topmost keeps
    // ordinary windows off the pixels read below.
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST, L"SwatchTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100,
                                nullptr, nullptr));
    // At 20, 20 and 40 by 30 in size, its middle is 40, 35 in the parent, or 140, 135 on the
    // screen.
    HWND item = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 20, 20, 40, 30,
                                  parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1001), wc.hInstance, nullptr);
    CPictureCtrl swatch;
    ASSERT_TRUE(swatch.SubclassWindow(item));
    // Created as SS_BLACKRECT, so the owner-drawn type found here was set by subclassing.
    EXPECT_EQ(static_cast<LONG>(SS_OWNERDRAW), ::GetWindowLongW(item, GWL_STYLE) & SS_TYPEMASK);
    ::RedrawWindow(parent.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // New: white.
    EXPECT_TRUE(ShowsWithin(RGB(255, 255, 255), 100 + 40, 100 + 35));
    // This point lies outside the swatch and proves that the parent's green is really on the
    // screen.
    EXPECT_EQ(RGB(0, 128, 0), ScreenPixel(100 + 10, 100 + 10));

    swatch.SetColor(RGB(0, 0, 255));
    EXPECT_TRUE(ShowsWithin(RGB(0, 0, 255), 100 + 40, 100 + 35));

    // A path without "." loads nothing: the parent's green shows through.
    swatch.SetImageFile((LPCWSTR)m_folder.Path(L"noextension"));
    // Showing a picture is a mode of its own, entered even when no picture could be loaded.
    EXPECT_TRUE(swatch.IsShowingPicture());
    EXPECT_FALSE(swatch.HasPicture());
    EXPECT_TRUE(ShowsWithin(RGB(0, 128, 0), 100 + 40, 100 + 35));

    // A picture with a transparent half: the picture's red and the green.
    const std::wstring bmp = (LPCWSTR)m_folder.Path(L"half.bmp");
    {
        const int w = 4, h = 2;
        BITMAPFILEHEADER file = {0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        BITMAPINFOHEADER info = {sizeof info, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // Pixels are stored blue, green, red, so each is red. Four of them take 12 bytes, a
        // multiple of 4, and the row needs no padding.
        const BYTE row[12] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255};
        // 14 + 40 bytes of headers and 2 rows of 12 make 78.
        file.bfSize = file.bfOffBits + sizeof row * h;
        HANDLE f = ::CreateFileW(bmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        ::WriteFile(f, &file, sizeof file, &n, nullptr);
        ::WriteFile(f, &info, sizeof info, &n, nullptr);
        ::WriteFile(f, row, sizeof row, &n, nullptr);
        ::WriteFile(f, row, sizeof row, &n, nullptr);
        ::CloseHandle(f);
    }
    swatch.SetImageFile(bmp.c_str());
    EXPECT_TRUE(swatch.HasPicture());
    EXPECT_TRUE(ShowsWithin(RGB(255, 0, 0), 100 + 40, 100 + 35));
    // A colour again; the picture stays loaded.
    swatch.SetColor(RGB(255, 255, 0));
    EXPECT_TRUE(ShowsWithin(RGB(255, 255, 0), 100 + 40, 100 + 35));
    EXPECT_TRUE(swatch.HasPicture());
    // Detached first, because destroying the parent also destroys the control.
    swatch.UnsubclassWindow();
    parent.DestroyWindow();
}
