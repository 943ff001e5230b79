// The page-size dialog: the new width and height of a whiteboard page's
// canvas, in pixels, each from 100 to 9999. The caller fills in the current
// size before running it and reads the new one after OK.
#pragma once

#include "framework/Dialog.h"

class CDlgResizeCanvas : public CDialog
{
public:
    explicit CDlgResizeCanvas(CWnd* pParent = NULL);

    int m_nWidth;
    int m_nHeight;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
