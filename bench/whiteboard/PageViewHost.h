// The whiteboard's page view in a frame window of its own over a real
// document, as the page benchmarks use it: a board page filled with pen
// strokes, the view driven by the messages a mouse sends.
#pragma once

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/DC.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinView.h"

#include <cstdio>

namespace bench {

// A frame that only answers what the page view asks of it.
class QuietFrameLink : public IMainFrameLink
{
public:
    void ShowFormatBar(BOOL, POINT, const CString&, int) override {}
    void LayoutForPage(int) override {}
    void UpdatePageCombo(BOOL) override {}
};

// A document that never asks anything.
class QuietDoc : public CSkelvinDoc
{
protected:
    void ReportFileProblem(const CString& text) override { std::printf("problem: %ls\n", (LPCWSTR)text); }
};

inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pen strokes of 24 points, 3 pixels wide, in rows over the page's width and
// height, added straight to the page (no undo steps).
inline void AddStrokes(CFODataModel* page, int count, int width, int height)
{
    const int columns = 40;
    const int rows = count / columns + 1;
    for (int i = 0; i < count; ++i) {
        POINT pts[24];
        const int x = (i % columns) * (width / columns);
        const int y = (i / columns) * (height - 30) / rows + 10;
        for (int k = 0; k < 24; ++k)
            pts[k] = {x + k * 2, y + ((k * 7 + i) % 11) - 5};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 24);
        if (CFOCompProperties* record = stroke->GetDefaultProperty()) {
            record->SetPenWidth(3);
            record->SetPenColor(RGB((i * 37) % 200, (i * 91) % 200, 160));
        }
        page->InsertShape(stroke);
        stroke->Release();
    }
}

// The view in a pop-up frame of the given size at x, y of the screen,
// showing board page 1001 with `strokes` pen strokes on a canvas of
// canvasWidth x canvasHeight.
class PageViewHost
{
public:
    bool Open(int x, int y, int width, int height, int strokes, int canvasWidth, int canvasHeight)
    {
        CCoreVantor::GetInstance().m_option.SetDefaults();
        CCoreVantor::GetInstance().m_option.m_nTransparency = 0;
        if (!m_doc.OnNewDocument())
            return false;
        CFODataModel* board = m_doc.GetManager()->FindPageById(1001);
        if (!board)
            return false;
        board->SetCanvasRect(CRect(0, 0, canvasWidth, canvasHeight));
        AddStrokes(board, strokes, canvasWidth, canvasHeight);
        m_doc.GetManager()->ActivatePage(1001);
        if (!m_frame.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"page view", WS_POPUP | WS_CLIPCHILDREN, x, y,
                              width, height, nullptr, nullptr))
            return false;
        m_view = new CSkelvinView;
        if (!m_view->Create(&m_frame, CRect(0, 0, width, height), 1))
            return false;
        m_doc.AddView(m_view);
        g_pMainFrameLink = &m_link;
        g_pViewLink = m_view;
        m_view->OnInitialUpdate();
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->ShowWindow(SW_SHOW);
        m_view->UpdateWindow();
        PumpPending();
        return true;
    }
    ~PageViewHost()
    {
        if (g_pMainFrameLink == &m_link)
            g_pMainFrameLink = nullptr;
        if (m_view) {
            m_view->DestroyWindow();
            delete m_view;
        }
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
    }

    CSkelvinView& View() { return *m_view; }
    CSkelvinDoc& Doc() { return m_doc; }

private:
    QuietDoc m_doc;
    CWnd m_frame;
    CSkelvinView* m_view = nullptr;
    QuietFrameLink m_link;
};

} // namespace bench
