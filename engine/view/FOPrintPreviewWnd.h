// The print preview of the editing view: a window over the program that
// shows the print pages as they would come out of the printer, one or two
// at a time, steps between them, enlarges them, prints them, and closes
// back to the view without touching the page. Each page is recorded once
// as an enhanced metafile for the printer (so text and lines are measured
// as the printer measures them) and played into the sheet on the screen.
#pragma once

#include "engine/view/FOPrintJob.h"
#include "framework/Wnd.h"

#include <memory>
#include <vector>

class CFODrawView;

class CFOPrintPreviewWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOPrintPreviewWnd)
public:
    // The buttons along the top, in order.
    enum
    {
        ID_PREVIEW_PRINT = 1,
        ID_PREVIEW_NEXT,
        ID_PREVIEW_PREV,
        ID_PREVIEW_NUMPAGE,
        ID_PREVIEW_ZOOM_IN,
        ID_PREVIEW_ZOOM_OUT,
        ID_PREVIEW_CLOSE,
    };
    // How far the sheets can be enlarged beyond fitting the window.
    static const int kMaxZoom = 2;

    // The job was prepared for previewing; the window keeps it.
    CFOPrintPreviewWnd(CFODrawView* pView, std::unique_ptr<CFOPrintJob> pJob);
    ~CFOPrintPreviewWnd() override;

    // Shows the window over the view's top-level window; FALSE when it
    // cannot be made (the object is then the caller's to delete).
    BOOL Open();

    UINT GetCurrentPage() const { return m_nPage; }
    UINT GetPageCount() const;
    UINT GetPagesShown() const { return m_nShown; }
    int GetZoom() const { return m_nZoom; }
    // Where the i-th sheet shown (0 or 1) lies in the client area; empty
    // when it is not shown.
    CRect GetSheetRect(int i) const;

    void NextPage();
    void PrevPage();
    // One page or two side by side.
    void ToggleTwoPages();
    void ZoomIn();
    void ZoomOut();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

private:
    CFODrawView* View() const;
    // The page recorded for the printer; null when it cannot be drawn.
    HENHMETAFILE PageMetafile(UINT nPage);
    void UpdateControls();
    CRect GetPageArea() const;

    HWND m_hWndView;
    std::unique_ptr<CFOPrintJob> m_pJob;
    std::vector<HENHMETAFILE> m_pages;
    UINT m_nPage = 1;
    UINT m_nShown = 1;
    int m_nZoom = 0;
    HWND m_hButtons[ID_PREVIEW_CLOSE] = {};
    HWND m_hPageText = nullptr;
    BOOL m_bOpened = FALSE;

    DECLARE_MESSAGE_MAP()
};
