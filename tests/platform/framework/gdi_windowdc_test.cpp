// The DCs a window lends: CPaintDC inside WM_PAINT, CClientDC and CWindowDC
// at any time. A raw Win32 window keeps the window classes out of the way.
#include "GdiTestSupport.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

namespace {

// What the window procedure saw during the last paint. It is global because the procedure has no
// access to the fixture, and the checks must be made while the CPaintDC is alive.
struct PaintRecord
{
    int count = 0;
    CRect rcPaint;
    bool ownerFound = false;
    bool windowFound = false;
} g_paint;

// The CPaintDC begins the paint when built and ends it when the block is left, so everything is
// recorded in between.
LRESULT CALLBACK PaintingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(CWnd::FromHandle(hWnd));
        ++g_paint.count;
        g_paint.rcPaint = dc.m_ps.rcPaint;
        // The lookup must give the CPaintDC itself, not a temporary wrapper for the same handle.
        g_paint.ownerFound = CDC::FromHandle(dc.m_hDC) == &dc;
        g_paint.windowFound = dc.GetWindow() == CWnd::FromHandle(hWnd);
        dc.FillSolidRect(&dc.m_ps.rcPaint, kRed);
        return 0;
    }
    // Claims the erasing is done, so only the paint code colours the window.
    if (message == WM_ERASEBKGND)
        return 1;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

class WindowDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = PaintingProc;
        wc.hInstance = ::GetModuleHandle(nullptr);
        wc.lpszClassName = L"QvGdiPaintTest";
        ::RegisterClass(&wc); // again for each test: fails harmlessly
        // A popup without a border has a client area as large as the window, so client, clip and
        // paint rectangles are all 40 by 30.
        m_hWnd = ::CreateWindowEx(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // Not activated: under Wine, destroying an active window waits 2 s.
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        // The record outlives each test, so every test starts it afresh.
        g_paint = PaintRecord();
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hWnd);
        // The window is gone by now; a wrapper left in the map could be found again if a later
        // window got the same handle value.
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
    }

    HWND m_hWnd = nullptr;
};

} // namespace

TEST_F(WindowDCTest, PaintDCBeginsAndEndsThePaint)
{
    ::UpdateWindow(m_hWnd);
    // UpdateWindow calls the window procedure directly, so the record is filled in without a
    // message loop.
    ASSERT_EQ(g_paint.count, 1);
    EXPECT_EQ(g_paint.rcPaint, CRect(0, 0, 40, 30));
    EXPECT_TRUE(g_paint.ownerFound);
    EXPECT_TRUE(g_paint.windowFound);
    EXPECT_FALSE(::GetUpdateRect(m_hWnd, nullptr, FALSE)); // EndPaint validated it

    CRect part(5, 5, 10, 10);
    ::InvalidateRect(m_hWnd, &part, FALSE);
    ::UpdateWindow(m_hWnd);
    EXPECT_EQ(g_paint.count, 2);
    EXPECT_EQ(g_paint.rcPaint, part);
    EXPECT_FALSE(::GetUpdateRect(m_hWnd, nullptr, FALSE));
}

TEST_F(WindowDCTest, ClientAndWindowDCsBelongToTheWindow)
{
    CWnd* pWnd = CWnd::FromHandle(m_hWnd);
    HDC hDC;
    {
        CClientDC dc(pWnd);
        hDC = dc.GetSafeHdc();
        ASSERT_NE(hDC, nullptr);
        EXPECT_EQ(::WindowFromDC(hDC), m_hWnd);
        EXPECT_EQ(dc.GetWindow(), pWnd);
        EXPECT_EQ(CDC::FromHandle(hDC), &dc);
        CRect clip;
        dc.GetClipBox(&clip);
        EXPECT_EQ(clip, CRect(0, 0, 40, 30));
        dc.FillSolidRect(0, 0, 40, 30, kBlue);
        EXPECT_EQ(dc.GetPixel(20, 15), kBlue);
    }
    {
        // The client DC has been released, but its blue stays on the window. Without a border,
        // (20, 15) is the same pixel in both DCs.
        CWindowDC dc(pWnd);
        EXPECT_EQ(::WindowFromDC(dc.m_hDC), m_hWnd);
        EXPECT_EQ(dc.GetPixel(20, 15), kBlue);
    }
}

// The constructor throws, so no object exists and no destructor runs to end a paint that never
// began.
TEST_F(WindowDCTest, PaintDCWithoutAWindowThrows)
{
    try {
        CPaintDC dc(nullptr);
        FAIL() << "BeginPaint without a window";
    } catch (CResourceException* e) {
        // The exception is thrown as a pointer, so whoever catches it has to release it.
        e->Delete();
    }
}
