// The whiteboard's main window.
#pragma once
#include "framework/Wnd.h"

class CMainFrame : public CWnd
{
public:
    BOOL CreateFrame();

protected:
    afx_msg void OnPaint();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};
