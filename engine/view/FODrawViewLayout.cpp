// The page frame's layout numbers, where pasted pictures go, activation and
// the palettes of palette displays, routed to the parts.
#include "engine/view/FODrawView.h"

// Joins layout queries, activation and palette messages to the parts that do the work. The base
// class runs first on creation and activation.
void CFODrawView::CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage, CSize& sizeRuler) { m_viewportControl.CalcPageLayout(ptOrigin, rcMargins, rcPage, sizePage, sizeRuler); }
// Rewrites rc in place, adding 150, doubling and negating the vertical values: (0, 0, 100, 50)
// becomes (300, -300, 500, -400), so bottom lies below top numerically.
void CFODrawView::GetPasteRect(CRect& rc) { rc.SetRect((rc.left + 150) * 2, -(rc.top + 150) * 2, (rc.right + 150) * 2, -(rc.bottom + 150) * 2); }
void CFODrawView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) { CView::OnActivateView(bActivate, pActivateView, pDeactiveView); m_painter.OnActivate(bActivate); }
void CFODrawView::FillWindowPaletteEntries(PALETTEENTRY* pEntries) { CFOViewPalettes::FillWindowPaletteEntries(pEntries); }
void CFODrawView::SetBackBufferPalette(CPalette* pPalette) { m_palettes.SetBackBufferPalette(pPalette); }
int CFODrawView::OnCreate(LPCREATESTRUCT lpCreateStruct) { if (CView::OnCreate(lpCreateStruct) == -1) return -1; m_palettes.CreateWindowPalette(); return 0; }
LRESULT CFODrawView::OnQueryNewPalette(WPARAM, LPARAM) { m_palettes.RealiseWindowPalette(); return Default(); }
// wParam names the window that changed the palette; answering its own change would make the view
// trigger itself again.
LRESULT CFODrawView::OnPaletteChanged(WPARAM wParam, LPARAM) { if (reinterpret_cast<HWND>(wParam) != m_hWnd) m_palettes.RealiseWindowPalette(); return Default(); }
