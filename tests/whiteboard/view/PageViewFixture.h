// The page view in a plain frame window over a real document (the screen
// page and two boards), driven by the messages the mouse and keyboard send.
#pragma once

#include "ViewTestSupport.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOMultiPageModel.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinView.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace pageviewtest {

using viewtest::HeldKeys;
using viewtest::Pump;

// The frame as the page view sees it: what it was asked to do.
class RecordingFrame : public IMainFrameLink
{
public:
    struct FormatBar
    {
        BOOL show;
        POINT at;
        CString face;
        int size;
    };
    std::vector<FormatBar> formatBars;
    int leaveDrawing = 0;
    BOOL fullScreen = FALSE;
    int fullScreenToggles = 0;
    CSkelvinView* view = nullptr;
    // The frame's layout fails, as a switch's step may.
    bool failLayout = false;

    void ShowFormatBar(BOOL show, POINT at, const CString& face, int size) override
    {
        formatBars.push_back({show, at, face, size});
    }
    void LayoutForPage(int) override
    {
        if (failLayout)
            throw std::runtime_error("no layout");
    }
    void OnLeaveDrawing() override
    {
        ++leaveDrawing;
        if (view)
            view->bSwitchState(DisplayHidden, FALSE, 0);
    }
    BOOL IsFullScreenBoard() const override { return fullScreen; }
    void ToggleFullScreen() override { ++fullScreenToggles; }
    void UpdatePageCombo(BOOL) override {}
};

class PageView : public ::testing::Test
{
protected:
    static const int kWidth = 640;
    static const int kHeight = 480;

    void SetUp() override
    {
        Options().SetDefaults();
        Options().m_nBrushKind = 1;
        Options().ResetShownTips();
        // The leave-drawing tip is modal: it counts as shown in this run, so
        // that only the tests of the tip meet it.
        Options().CanShowTip(TipLeaveDrawing);
        CSkelvinView::SetColourIndex(0);
        CSkelvinView::SetStickyTool(FALSE);
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"page view frame", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                     kWidth, kHeight, nullptr, nullptr));
        m_pView = new CSkelvinView;
        ASSERT_TRUE(m_pView->Create(&m_frame, CRect(0, 0, kWidth, kHeight), 1));
        m_doc.AddView(m_pView);
        m_recorder.view = m_pView;
        g_pMainFrameLink = &m_recorder;
        g_pViewLink = m_pView;
        m_pView->OnInitialUpdate();
        Pump();
    }
    void TearDown() override
    {
        g_pMainFrameLink = nullptr;
        g_pViewLink = nullptr;
        // A test that put a tools controller beside the view.
        g_pToolsLink = nullptr;
        m_pView->DestroyWindow();
        delete m_pView;
        m_frame.DestroyWindow();
        ::ReleaseCapture();
    }

    static CSkelvinOption& Options() { return CCoreVantor::GetInstance().m_option; }
    CSkelvinView& View() { return *m_pView; }
    CFODataModel* Page() { return View().GetModel(); }

    // Drawing mode on the page shown, as the screen-drawing command does.
    void StartDrawing()
    {
        ASSERT_TRUE(View().bSwitchState(DisplayDrawing, FALSE, 0));
        Pump();
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Down(int x, int y, UINT flags = 0) { View().SendMessage(WM_LBUTTONDOWN, flags | MK_LBUTTON, At(x, y)); }
    void Move(int x, int y, UINT flags = MK_LBUTTON) { View().SendMessage(WM_MOUSEMOVE, flags, At(x, y)); }
    void Up(int x, int y, UINT flags = 0) { View().SendMessage(WM_LBUTTONUP, flags, At(x, y)); }
    void Stroke(const std::vector<POINT>& points, UINT flags = 0)
    {
        Down(points.front().x, points.front().y, flags);
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i].x, points[i].y, flags | MK_LBUTTON);
        Up(points.back().x, points.back().y, flags);
    }
    void Key(UINT key)
    {
        View().SendMessage(WM_KEYDOWN, key, 1);
        View().SendMessage(WM_KEYUP, key, 0xC0000001);
    }
    void Command(UINT id) { View().SendMessage(WM_COMMAND, id, 0); }

    COLORREF Pixel(int x, int y)
    {
        View().UpdateWindow();
        CClientDC dc(m_pView);
        return dc.GetPixel(x, y);
    }

    CFODrawShape* LastShape()
    {
        const CFOShapeList& shapes = Page()->GetShapes();
        return shapes.IsEmpty() ? nullptr : shapes.GetTail();
    }

    CSkelvinDoc m_doc;
    CWnd m_frame;
    CSkelvinView* m_pView = nullptr;
    RecordingFrame m_recorder;
};

} // namespace pageviewtest
