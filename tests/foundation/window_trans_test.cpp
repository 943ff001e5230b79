// The semi-transparent information window: layered with its alpha, a title
// on a blue band, bulleted lines, and a height that only grows.
#include "foundation/TransWnd.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace {

class InfoWindow : public CTransWnd
{
public:
    BOOL Open(int x, int y, int width, int height)
    {
        if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"info", WS_POPUP, x, y, width,
                      height, nullptr, nullptr))
            return FALSE;
        // Shown as such windows are, without taking the activation.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return TRUE;
    }

    // Sets the text and lets the window paint it.
    void Show(LPCWSTR text)
    {
        m_strText = text;
        Invalidate();
        UpdateWindow();
        Pump();
    }

    int Height() const
    {
        CRect r;
        GetWindowRect(&r);
        return r.Height();
    }

    static void Pump() { PumpRounds(20, 10); }

    // How many pixels of the colour lie in the rows [top, bottom) between
    // the side margins (the frame is black too).
    int Count(COLORREF colour, int top, int bottom)
    {
        CRect r;
        GetClientRect(&r);
        HDC dc = ::GetDC(m_hWnd);
        int n = 0;
        for (int y = top; y < bottom && y < r.bottom; ++y)
            for (int x = 3; x < r.right - 3; ++x)
                if (GetPixel(dc, x, y) == colour)
                    ++n;
        ::ReleaseDC(m_hWnd, dc);
        return n;
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = ::GetDC(m_hWnd);
        COLORREF c = GetPixel(dc, x, y);
        ::ReleaseDC(m_hWnd, dc);
        return c;
    }
};

// The height of one line of the default GUI font, as the window measures it.
int LineHeight()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    GetTextExtentPoint32W(dc, L"A", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy;
}

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

} // namespace

TEST(TransWindow, IsLayeredWithItsAlpha)
{
    InfoWindow window;
    ASSERT_TRUE(window.Open(100, 100, 200, 40));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window.m_hWnd, &key, &alpha, &flags));
    EXPECT_EQ(216, alpha);
    EXPECT_EQ((DWORD)LWA_ALPHA, flags);
    window.DestroyWindow();
}

TEST(TransWindow, TitleOnABlueBandThenBulletedLines)
{
    InfoWindow window;
    ASSERT_TRUE(window.Open(100, 100, 240, 10));
    window.Show(L"Capture\nClick a window\nEsc cancels");
    const int h = LineHeight();
    const int top = 2 * GetSystemMetrics(SM_CYBORDER);

    // The window grew to hold the title and two lines.
    EXPECT_EQ(top + (h + 1) + 2 * h, window.Height());
    // The band, left of the centred title, and white title text on it.
    EXPECT_EQ(kBlue, window.Pixel(3, top));
    EXPECT_GT(window.Count(kWhite, top, top + h), 0);
    EXPECT_EQ(0, window.Count(kBlack, top, top + h));
    // Black text below, on the tool-tip background, no more blue.
    EXPECT_GT(window.Count(kBlack, top + h + 1, top + 2 * h + 1), 0);
    EXPECT_GT(window.Count(kBlack, top + 2 * h + 1, top + 3 * h + 1), 0);
    EXPECT_EQ(0, window.Count(kBlue, top + h + 1, top + 3 * h + 1));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), window.Pixel(230, top + h + 2));
    // The one-pixel black frame.
    EXPECT_EQ(kBlack, window.Pixel(0, 5));
    EXPECT_EQ(kBlack, window.Pixel(239, 5));
    window.DestroyWindow();
}

TEST(TransWindow, OneLineWithoutABreakHasNoTitle)
{
    InfoWindow window;
    ASSERT_TRUE(window.Open(100, 100, 240, 10));
    window.Show(L"Only a line");
    const int h = LineHeight();
    const int top = 2 * GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(top + h, window.Height());
    EXPECT_EQ(0, window.Count(kBlue, 0, window.Height()));
    EXPECT_GT(window.Count(kBlack, top, top + h), 0);

    // A final line break adds no empty paragraph: the line is the title.
    window.Show(L"Title\n");
    EXPECT_EQ(top + h + 1, window.Height());
    EXPECT_EQ(kBlue, window.Pixel(3, top));
    window.DestroyWindow();
}

TEST(TransWindow, ALongLineWrapsAndTheWindowNeverShrinks)
{
    InfoWindow window;
    ASSERT_TRUE(window.Open(100, 100, 120, 10));
    const int h = LineHeight();
    window.Show(L"Title\nThis line is much too long to fit into one row of this narrow window");
    const int grown = window.Height();
    EXPECT_GE(grown, 2 * GetSystemMetrics(SM_CYBORDER) + (h + 1) + 2 * h);

    window.Show(L"Short");
    EXPECT_EQ(grown, window.Height());
    window.DestroyWindow();
}

TEST(TransWindow, AnEmptyTextPaintsBackgroundAndFrame)
{
    InfoWindow window;
    ASSERT_TRUE(window.Open(100, 100, 120, 30));
    window.Show(L"");
    EXPECT_EQ(30, window.Height());
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), window.Pixel(60, 15));
    EXPECT_EQ(kBlack, window.Pixel(0, 0));
    window.DestroyWindow();
}
