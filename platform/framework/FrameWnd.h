// CFrameWnd: a window that holds views and knows which one is active, so
// commands and the program's helpers can find the current view and document.
#pragma once

#include "framework/Wnd.h"

class CDocument;
class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();

    // Not owned; a view clears itself here when it goes away.
    CView* GetActiveView() const { return m_pViewActive; }
    // Tells the old view it lost activation and the new one it gained it
    // (views repaint what shows activation); bNotify FALSE only records.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The active view's document; NULL without an active view.
    virtual CDocument* GetActiveDocument();
    // The frame whose view the user works in: this one here, the active
    // child window in a multi-document frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }

protected:
    CView* m_pViewActive;
};
