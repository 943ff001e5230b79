// A real editing view in a real frame window, driven by the messages the
// mouse and keyboard would send, and read back by its pixels.
#pragma once

#include "engine/model/FOBaseAction.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FODrawView.h"
#include "framework/Archive.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/MemFile.h"
#include "framework/Wnd.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace viewtest {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

inline void Pump(int nRounds = 3)
{
    PumpRounds(nRounds, 2);
}

// Holds keys down in this thread's key state while messages arrive.
class HeldKeys
{
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys()
    {
        BYTE state[256] = {};
        ::SetKeyboardState(state);
    }
};

// What an update handler set.
class RecordingCmdUI : public CCmdUI
{
public:
    explicit RecordingCmdUI(UINT nId) { m_nID = nId; }
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR lpsz) override { m_strText = lpsz; }
};

// An action the view knows nothing about and that says nothing.
class CSilentAction : public CFOAction
{
public:
    CSilentAction() : CFOAction(nullptr) {}
    int GetType() const override { return 999; }
    CFOBaseAction* GetUndoAction() const override { return new CSilentAction; }
    CFOBaseAction* GetRedoAction() const override { return new CSilentAction; }
    void GetDescription(CString& str) const override { str = L"silent"; }
};

// A filled square without shadow, held once by the caller.
// The bytes the view stores for a list of shapes (what the clipboard, a
// drop and a selection file carry).
inline std::vector<BYTE> ShapeStream(CFODrawView& view, CFOCompList& list)
{
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        view.SerializeShapeList(ar, list);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(mem.GetLength()));
    mem.SeekToBegin();
    mem.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A shape stream of one record that is not a shape: a read must refuse it.
inline std::vector<BYTE> ForeignClassStream()
{
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        ar << 1;
        CFOCompProperties record;
        ar.WriteObject(&record);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(mem.GetLength()));
    mem.SeekToBegin();
    mem.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// TShape: the rectangle class itself or a test's own kind of it.
template <class TShape = CFORectShape>
TShape* NewFilledRect(const CRect& rc, COLORREF cr)
{
    TShape* p = new TShape;
    p->AddRef();
    p->Create(rc, CString());
    CFOCompProperties* pRecord = p->GetDefaultProperty();
    pRecord->SetFillType(1);
    pRecord->SetFillColor(cr);
    pRecord->SetPenColor(cr);
    pRecord->SetShadow(FALSE);
    return p;
}

// An area of a DC as pixels, row by row, copied in one blit.
inline std::vector<COLORREF> GrabPixels(HDC hdcSource, const CRect& rc)
{
    HDC hdc = ::CreateCompatibleDC(hdcSource);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = rc.Width();
    bi.bmiHeader.biHeight = -rc.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::BitBlt(hdc, 0, 0, rc.Width(), rc.Height(), hdcSource, rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    std::vector<COLORREF> v(static_cast<size_t>(rc.Width() * rc.Height()));
    const DWORD* p = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return v;
}

// A filled rectangle that counts how often it is drawn: a render that should
// leave the shapes under a change alone shows in the count.
class CDrawCountedRect : public CFORectShape
{
public:
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CFORectShape::OnDraw(pDC);
    }
    int m_nDraws = 0;
};

// How many pixels of two pictures of one window (rows of nWidth) differ,
// and the first of them; empty when none does.
inline std::string PixelDifference(const std::vector<COLORREF>& shown, const std::vector<COLORREF>& fresh, int nWidth)
{
    if (shown.size() != fresh.size())
        return "sizes differ";
    size_t nDiffer = 0, nFirst = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != fresh[i] && nDiffer++ == 0)
            nFirst = i;
    if (nDiffer == 0 || nWidth <= 0)
        return nDiffer == 0 ? "" : "pixels differ";
    return std::to_string(nDiffer) + " pixels differ, first at " + std::to_string(nFirst % nWidth) + "," +
           std::to_string(nFirst / nWidth);
}

// A line of TLine's kind through the points, in the pen's width, style
// (0 solid, 1 dashed ...) and colour, its fill (a brush stroke's paint) in
// the same colour, without a shadow; the caller holds one reference.
template <class TLine>
TLine* NewLineThrough(const std::vector<POINT>& points, int width, int style, COLORREF cr)
{
    TLine* p = new TLine;
    p->AddRef();
    p->SetPoints(points.data(), static_cast<int>(points.size()));
    CFOCompProperties* pRecord = p->GetDefaultProperty();
    pRecord->SetPenWidth(width);
    pRecord->SetPenStyle(style);
    pRecord->SetPenColor(cr);
    pRecord->SetFillColor(cr);
    pRecord->SetShadow(FALSE);
    return p;
}

// A page of 1000 x 800 (larger than the window, so it is not centred and a
// client pixel is a page unit at zoom 1) in a view of 400 x 300 client
// pixels inside a frame.
template <class TView = CFODrawView, class TFrame = CWnd>
class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page.SetCanvasRect(CRect(0, 0, 1000, 800));
        CFOFormProperties* pForm = m_page.GetFormProperties();
        pForm->SetMarginLines(FALSE);
        pForm->SetGridVisible(FALSE);
        // Out of the way of other window tests that click on the display
        // at the same time (they place their windows further left): in the
        // screen's bottom right corner, whatever the screen's size.
        const int x = std::max(0, ::GetSystemMetrics(SM_CXSCREEN) - 600);
        const int y = std::max(0, ::GetSystemMetrics(SM_CYSCREEN) - 520);
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_CLIPCHILDREN, x, y, 590, 500,
                                     nullptr, nullptr));
        m_pView.reset(new TView);
        const int sx = ::GetSystemMetrics(SM_CXVSCROLL), sy = ::GetSystemMetrics(SM_CYHSCROLL);
        ASSERT_TRUE(m_pView->Create(&m_frame, CRect(0, 0, 400 + sx, 300 + sy), 1));
        m_frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        AttachPage();
        Pump();
    }
    virtual void AttachPage()
    {
        m_pView->SetModel(&m_page);
        m_pView->OnInitialUpdate();
    }
    void TearDown() override
    {
        m_pView->DestroyWindow();
        m_pView.reset();
        m_frame.DestroyWindow();
    }

    CFODrawView& View() { return *m_pView; }

    CFORectShape* AddRect(const CRect& rc, COLORREF cr)
    {
        CFORectShape* p = NewFilledRect(rc, cr);
        m_page.InsertShape(p);
        p->Release();
        m_pView->RedrawBackBuffer();
        return p;
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Down(int x, int y, UINT nFlags = 0) { m_pView->SendMessage(WM_LBUTTONDOWN, nFlags | MK_LBUTTON, At(x, y)); }
    void Move(int x, int y, UINT nFlags = MK_LBUTTON) { m_pView->SendMessage(WM_MOUSEMOVE, nFlags, At(x, y)); }
    void Up(int x, int y, UINT nFlags = 0) { m_pView->SendMessage(WM_LBUTTONUP, nFlags, At(x, y)); }
    void Click(int x, int y, UINT nFlags = 0)
    {
        Down(x, y, nFlags);
        Up(x, y, nFlags);
    }
    void EndCaptureForTest()
    {
        if (::GetCapture() == m_pView->m_hWnd)
            ::ReleaseCapture();
    }
    void Command(UINT nId) { m_pView->SendMessage(WM_COMMAND, nId, 0); }

    // The window's pixel after every pending paint.
    COLORREF Pixel(int x, int y)
    {
        m_pView->UpdateWindow();
        CClientDC dc(m_pView.get());
        return dc.GetPixel(x, y);
    }
    // An area of the window as pixels, row by row, copied in one blit.
    std::vector<COLORREF> Snapshot(const CRect& rc)
    {
        m_pView->UpdateWindow();
        CClientDC dc(m_pView.get());
        return Grab(dc.GetSafeHdc(), rc);
    }
    static std::vector<COLORREF> Grab(HDC hdcSource, const CRect& rc) { return GrabPixels(hdcSource, rc); }
    CPoint ClientOf(int x, int y)
    {
        CPoint pt(x, y);
        m_pView->LogicalToDevicePoint(pt);
        return pt;
    }

    CFODataModel m_page;
    TFrame m_frame;
    std::unique_ptr<TView> m_pView;
};

} // namespace viewtest
