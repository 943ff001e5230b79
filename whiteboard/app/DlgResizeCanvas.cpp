#include "whiteboard/app/DlgResizeCanvas.h"

#include "framework/DataExchange.h"
#include "whiteboard/res/SmallDialogsRes.h"

namespace {
// A canvas smaller than this cannot be drawn on sensibly; a larger one
// outgrows what the page's back buffer can hold.
const int kCanvasMin = 100;
const int kCanvasMax = 9999;
} // namespace

CDlgResizeCanvas::CDlgResizeCanvas(CWnd* pParent) : CDialog(IDD_RESIZE_CANVAS, pParent), m_nWidth(0), m_nHeight(0)
{
}

void CDlgResizeCanvas::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CANVAS_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kCanvasMin, kCanvasMax);
    DDX_Text(pDX, IDC_CANVAS_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, kCanvasMin, kCanvasMax);
}
