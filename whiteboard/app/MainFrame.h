// The whiteboard's main window.
#pragma once
#include "framework/Wnd.h"

class CMainFrame : public CWnd
{
public:
    // Creates the window. The object deletes itself when its window ends,
    // and also when the window cannot be created: after FALSE the caller
    // must not touch it.
    BOOL CreateFrame();

protected:
    afx_msg void OnPaint();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};
