// A window's device context for measuring and drawing outside the paint
// handler (rubber bands, tracking outlines, text extents). Asked to prepare,
// it takes an editing view's zoomed mapping, so callers work in page units.
#pragma once

#include "framework/DC.h"

class CWnd;

class CFOWndDC : public CDC
{
    DECLARE_DYNAMIC(CFOWndDC)
public:
    // pWnd null: the screen's DC. nPrepare 1 on an editing view: the view's
    // mapping, zoom and scroll origin. Throws the framework's resource
    // exception when the system gives no DC.
    CFOWndDC(CWnd* pWnd, int nPrepare);
    ~CFOWndDC() override;

    HWND GetWndHandle() const { return m_hWnd; }

private:
    CFOWndDC(const CFOWndDC&) = delete;
    CFOWndDC& operator=(const CFOWndDC&) = delete;

    HWND m_hWnd;
};
