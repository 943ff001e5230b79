// The window-control shape: a placeholder rectangle without a window, a
// real child window kept over the shape when one is attached, its record,
// and what copies and detaching do with the window.
#include "Canvas.h"
#include "GridTestSupport.h"

#include "engine/controls/FOWndControlShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

CFOWndControlShape* NewControl(const RECT& rc)
{
    CFOWndControlShape* p = new CFOWndControlShape;
    p->Create(rc, CString());
    CFOCompProperties* pRecord = p->GetDefaultProperty();
    pRecord->SetPenColor(kBlack);
    pRecord->SetPenWidth(1);
    pRecord->SetPenStyle(PS_SOLID);
    pRecord->SetFillType(1);
    pRecord->SetFillColor(kBlue);
    pRecord->SetShadow(FALSE);
    pRecord->ResetPen();
    p->SetFillFlag(TRUE);
    p->SetLineFlag(TRUE);
    return p;
}

std::vector<COLORREF> Drawn(CFOWndControlShape& shape)
{
    Canvas canvas(60, 60);
    shape.OnDraw(canvas.dc());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            pixels.push_back(canvas.at(x, y));
    return pixels;
}

// A window-control shape that hosts a plain child window of a parent the
// test owns.
class CHostingShape : public CFOWndControlShape
{
public:
    explicit CHostingShape(HWND hParent) : m_hParent(hParent) {}
    int AttachWindow(CWnd* pView) override
    {
        (void)pView;
        CWnd* pWnd = new CWnd;
        pWnd->Attach(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, m_hParent, nullptr,
                                       nullptr, nullptr));
        SetWindow(pWnd);
        return 1;
    }

private:
    HWND m_hParent;
};

class ParentWindow
{
public:
    ParentWindow()
    {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    ~ParentWindow() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

CRect PlaceOf(HWND hChild)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}
}

TEST(WindowControlShape, WithoutAWindowItDrawsItsRectangleInItsPenAndFill)
{
    WndControlRef shape(NewControl(CRect(10, 20, 40, 50)));
    Canvas canvas(60, 60);
    shape->OnDraw(canvas.dc());
    EXPECT_EQ(kBlack, canvas.at(10, 20));
    EXPECT_EQ(kBlack, canvas.at(39, 35));
    EXPECT_EQ(kBlue, canvas.at(25, 35));
    EXPECT_EQ(kWhite, canvas.at(45, 35));
    EXPECT_EQ(kWhite, canvas.at(5, 5));

    // Reversed corners draw as the normalised rectangle; a zero width as
    // one unit; an invisible shape draws nothing.
    WndControlRef reversed(NewControl(CRect(40, 50, 10, 20)));
    EXPECT_EQ(Drawn(*shape), Drawn(*reversed));
    WndControlRef flat(NewControl(CRect(30, 10, 30, 40)));
    WndControlRef thin(NewControl(CRect(30, 10, 31, 40)));
    EXPECT_EQ(Drawn(*thin), Drawn(*flat));
    shape->GetDefaultProperty()->SetVisible(FALSE);
    const std::vector<COLORREF> hidden = Drawn(*shape);
    EXPECT_TRUE(std::all_of(hidden.begin(), hidden.end(), [](COLORREF c) { return c == kWhite; }));
}

TEST(WindowControlShape, TheRecordAddsTheRectangleAndTheValue)
{
    WndControlRef shape(NewControl(CRect(1, 2, 30, 40)));
    EXPECT_EQ(1, shape->GetValue());
    shape->SetControlRect(CRect(-5, 6, 70, 80));
    shape->SetValue(-9);
    std::vector<BYTE> fixture = StoreBytes([&](CArchive& ar) { shape->CFODrawShape::Serialize(ar); });
    for (int v : {-5, 6, 70, 80, -9})
        PutInt(fixture, v);
    const std::vector<BYTE> stored = StoreObject(*shape);
    EXPECT_EQ(fixture, stored) << FirstDifference(fixture, stored);

    WndControlRef loaded(static_cast<CFOWndControlShape*>(FONewShapeByName("CFOWndControlShape")));
    ASSERT_NE(nullptr, loaded.get());
    loaded->Release(); // the maker's reference; the holder keeps its own
    LoadBytes(stored, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(CRect(-5, 6, 70, 80), CRect(loaded->GetControlRect()));
    EXPECT_EQ(-9, loaded->GetValue());
    EXPECT_EQ(nullptr, loaded->GetWindow());

    // A rectangle cut short ends the load with end-of-file.
    const std::vector<BYTE> cut(stored.begin(), stored.end() - 12);
    int cause = -1;
    try
    {
        WndControlRef target(new CFOWndControlShape);
        LoadBytes(cut, [&](CArchive& ar) { target->Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}

TEST(WindowControlShape, AnAttachedWindowFollowsTheShapeAndCopiesHaveNone)
{
    ParentWindow parent;
    WndControlRef shape(new CHostingShape(parent.m_hWnd));
    shape->Create(CRect(10, 20, 50, 40), CString());
    shape->SetControlRect(CRect(1, 2, 3, 4));
    shape->SetValue(7);
    EXPECT_EQ(0, shape->CFOWndControlShape::AttachWindow(nullptr));
    ASSERT_EQ(1, shape->AttachWindow(nullptr));
    HWND hChild = shape->GetWindow()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hChild));

    // Drawn through a mapping that moves the page by (5, 5): the window is
    // moved to the device rectangle and shown again.
    Canvas canvas(80, 80);
    ::SetViewportOrgEx(canvas.dc()->m_hDC, 5, 5, nullptr);
    shape->OnDraw(canvas.dc());
    EXPECT_EQ(CRect(15, 25, 55, 45), PlaceOf(hChild));
    EXPECT_TRUE(::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_VISIBLE);
    // No placeholder is drawn where a window stands.
    EXPECT_EQ(kWhite, canvas.at(15, 25));

    // An invisible shape moves its window but leaves its visibility alone.
    ::ShowWindow(hChild, SW_HIDE);
    shape->GetDefaultProperty()->SetVisible(FALSE);
    shape->Offset(CPoint(20, 0));
    shape->DrawBody(canvas.dc());
    EXPECT_EQ(CRect(35, 25, 75, 45), PlaceOf(hChild));
    EXPECT_FALSE(::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_VISIBLE);

    // Design mode of the page disables the window, and ending it enables it.
    CFODataModel page;
    page.InsertShape(shape.get());
    page.SetDesignMode(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(hChild));
    page.SetDesignMode(FALSE);
    EXPECT_TRUE(::IsWindowEnabled(hChild));

    WndControlRef copy(static_cast<CFOWndControlShape*>(shape->Copy()));
    EXPECT_EQ(nullptr, copy->GetWindow());
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(copy->GetControlRect()));
    EXPECT_EQ(7, copy->GetValue());
    EXPECT_EQ(shape->GetPositionRect(), copy->GetPositionRect());

    EXPECT_EQ(1, shape->DetachWindow());
    EXPECT_EQ(nullptr, shape->GetWindow());
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(1, shape->DetachWindow());
    page.RemoveShape(shape.get());
}
