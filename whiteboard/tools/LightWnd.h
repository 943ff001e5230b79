// The blank screen: a black window over the whole working monitor that hides
// the presentation from the audience. Escape, a double click, a second click
// or its Close command end it; the mouse pointer is hidden over it.
#pragma once

#include "whiteboard/tools/ToolWnd.h"

class CLightWnd : public CToolWnd
{
public:
    CLightWnd();
    ~CLightWnd() override;

    BOOL Create() override;
    int GetClickCount() const { return m_nClicks; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    void OnCloseCommand() { SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nClicks;
};
