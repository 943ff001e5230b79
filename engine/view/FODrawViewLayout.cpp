// The page frame's layout numbers, where pasted pictures go, what the view
// repaints when it gains or loses activation, and the palettes of palette
// displays (the window's 3-3-2 palette and a back buffer palette a caller
// may hand over).
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"

#include <vector>

namespace {
const int kPaletteSize = 256;
// The form's frame style with a caption bar, which needs a taller top
// margin.
const int kCaptionFrameStyle = 102;
// The ruler's extent in page units.
const CSize kRulerSize(11898, 16819);

int Zoomed(long v, double dZoom)
{
    return static_cast<int>(v * dZoom);
}

// A logical palette of n entries in one block, as CreatePalette wants it.
std::vector<BYTE> LogPaletteBlock(int n)
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n - 1));
    LOGPALETTE* p = reinterpret_cast<LOGPALETTE*>(block.data());
    p->palVersion = 0x300;
    p->palNumEntries = static_cast<WORD>(n);
    return block;
}
} // namespace

void CFODrawView::CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage,
                                 CSize& sizeRuler)
{
    ptOrigin = m_viewport.bCenter ? CPoint(m_viewport.sizeTotal.cx, m_viewport.sizeTotal.cy) : CPoint(0, 0);
    rcMargins.SetRect(8, 8, 8, 8);
    if (m_pModel && m_pModel->GetFormMode())
    {
        rcMargins.SetRect(14, 14, 14, 14);
        const CFOFormProperties* pForm = m_pModel->GetFormProperties();
        if (pForm && pForm->GetFrameStyle() == kCaptionFrameStyle)
            rcMargins.top = 35;
    }
    rcPage = GetFormRect();
    sizePage = rcPage.Size();
    sizeRuler = kRulerSize;

    const double z = GetZoomScale();
    rcMargins.SetRect(Zoomed(rcMargins.left, z), Zoomed(rcMargins.top, z), Zoomed(rcMargins.right, z),
                      Zoomed(rcMargins.bottom, z));
    rcPage.SetRect(Zoomed(rcPage.left, z), Zoomed(rcPage.top, z), Zoomed(rcPage.right, z), Zoomed(rcPage.bottom, z));
    sizePage = CSize(Zoomed(sizePage.cx, z), Zoomed(sizePage.cy, z));
    sizeRuler = CSize(Zoomed(sizeRuler.cx, z), Zoomed(sizeRuler.cy, z));
}

void CFODrawView::GetPasteRect(CRect& rc)
{
    rc.OffsetRect(150, 150);
    rc.SetRect(rc.left * 2, -rc.top * 2, rc.right * 2, -rc.bottom * 2);
}

// --- activation ---

void CFODrawView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate == !m_bActive)
        return;
    // Gaining activation takes effect before the update, so that it draws
    // as the active view; losing it repaints what showed activation.
    if (bActivate)
        m_bActive = TRUE;
    OnUpdate(nullptr, 0, nullptr);
    if (!bActivate != !m_bActive && m_hWnd)
    {
        if (!m_selection.IsEmpty())
            InvalidateShapes(m_selection);
        else
        {
            const int hx = m_selection.m_sizeHandle.cx / 2, hy = m_selection.m_sizeHandle.cy / 2;
            CRect rc(-hx - 2, -hy - 2, hx + 102, hy + 102);
            rc.OffsetRect(GetFormRect().TopLeft());
            InvalidateLogicalRect(rc);
        }
    }
    m_bActive = bActivate ? TRUE : FALSE;
}

// --- palettes ---

void CFODrawView::FillWindowPaletteEntries(PALETTEENTRY* pEntries)
{
    for (int i = 0; i < kPaletteSize; ++i)
    {
        pEntries[i].peRed = static_cast<BYTE>((i % 8) * 255 / 7);
        pEntries[i].peGreen = static_cast<BYTE>(((i / 8) % 8) * 255 / 7);
        pEntries[i].peBlue = static_cast<BYTE>((i / 64) * 85);
        pEntries[i].peFlags = 0;
    }
}

void CFODrawView::SetBackBufferPalette(CPalette* pPalette)
{
    m_buffer.DropPalette();
    if (!pPalette || !pPalette->GetSafeHandle())
        return;
    const int n = pPalette->GetEntryCount();
    if (n <= 0)
        return;
    std::vector<BYTE> block = LogPaletteBlock(n);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pPalette->GetPaletteEntries(0, static_cast<UINT>(n), pLog->palPalEntry);
    if (m_buffer.palette.CreatePalette(pLog))
        m_buffer.SelectPalette();
}

int CFODrawView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateWindowPalette();
    return 0;
}

// Only palette displays get the window palette; true-colour screens need
// none.
void CFODrawView::CreateWindowPalette()
{
    CClientDC dc(this);
    if (!(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) || m_palWindow.GetSafeHandle())
        return;
    std::vector<BYTE> block = LogPaletteBlock(kPaletteSize);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    FillWindowPaletteEntries(pLog->palPalEntry);
    if (!m_palWindow.CreatePalette(pLog))
        return;
    CPalette* pOld = dc.SelectPalette(&m_palWindow, FALSE);
    dc.RealizePalette();
    dc.SelectPalette(pOld, FALSE);
}

void CFODrawView::RealiseWindowPalette()
{
    if (!m_palWindow.GetSafeHandle())
        return;
    // A client DC: a paint DC here would validate the window and lose a
    // repaint that is waiting.
    CClientDC dc(this);
    CPalette* pOld = dc.SelectPalette(&m_palWindow, FALSE);
    dc.RealizePalette();
    dc.SelectPalette(pOld, FALSE);
}

LRESULT CFODrawView::OnQueryNewPalette(WPARAM, LPARAM)
{
    RealiseWindowPalette();
    return Default();
}

LRESULT CFODrawView::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        RealiseWindowPalette();
    return Default();
}
