/*
 * Shows bullet types as pictures on white wells. The control owns the image list, loads it in
 * UpdateLayout and passes it to the cells from DrawCell, so cells drawn before the first layout
 * have no picture. The selection does not change how a cell is painted; DrawFocus marks it with
 * frames instead.
 */
#include "engine/ui/FOBulletTypePicker.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOFillSampleCell.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/ImageList.h"

IMPLEMENT_DYNAMIC(CFOBulletTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOBulletTypeControl, CFOGridPickerControl)
IMPLEMENT_DYNAMIC(CFOBulletTypeWnd, CFOPickerWnd)

CFOBulletTypeCellObj::CFOBulletTypeCellObj()
{
    m_bSelectsBrush = FALSE;
}

void CFOBulletTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    // Draws the well without a picture. It has to be nullptr: a plain 0 would pick the BOOL
    // overload, this method, and recurse without end.
    Draw(pDC, nullptr);
}

void CFOBulletTypeCellObj::Draw(CDC* pDC, CImageList* pImages)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rect, g.clrBtnFace);
    const CRect f(m_rect.left + m_nInset, m_rect.top + m_nInset, m_rect.right - m_nInset, m_rect.bottom - m_nInset);
    CRect white = f;
    white.DeflateRect(1, 1);
    pDC->FillSolidRect(&white, RGB(255, 255, 255));
    // 45 is half the 90-pixel picture width given to Create: a frame from 8 to 108 has its middle
    // at 58 and the picture starts at 13.
    if (pImages && pImages->GetSafeHandle() && m_nValue >= 0 && m_nValue < pImages->GetImageCount())
        pImages->Draw(pDC, m_nValue, CPoint((f.left + f.right) / 2 - 45, (f.top + f.bottom) / 2 - 45), ILD_TRANSPARENT);
    FODrawSampleWell(pDC, f);
    EndDraw(pDC);
}

void CFOBulletTypeCellObj::DrawFocus(CDC* pDC)
{
    const COLORREF crCaption = FOGetGlobals().clrActiveCaption;
    CRect r = m_rect;
    r.DeflateRect(4, 4);
    // The white frame comes first because DrawFocusRect inverts what lies beneath; on white its
    // dots come out the same whatever the picture shows.
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&r);
    // Two frames in the caption colour follow, one pixel inside the dotted one and then m_nInset
    // further in.
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(&r, crCaption, crCaption);
    r.DeflateRect(m_nInset, m_nInset);
    pDC->Draw3dRect(&r, crCaption, crCaption);
}

CFOBulletTypeControl::CFOBulletTypeControl()
    : CFOCellArrayT(FO_MSG_BULLET_TYPE_BASE, 2, 4, 8, FALSE, IDS_FO_CUSTOM), m_pImages(nullptr)
{
    m_bFramedFace = TRUE;
    m_bMenuFont = FALSE;
    InitCellValues();
}

CFOBulletTypeControl::~CFOBulletTypeControl()
{
    delete m_pImages;
}

void CFOBulletTypeControl::UpdateLayout()
{
    // Each layout replaces the list, so a pointer from GetImageList does not outlast the next
    // layout.
    delete m_pImages;
    m_pImages = new CImageList;
    // Without the bitmap the list stays empty and the cells show bare wells.
    m_pImages->Create(IDB_FO_BULLETS, 90, 0, RGB(0, 255, 255));
    CFOGridPickerControl::UpdateLayout();
}

void CFOBulletTypeControl::OnCellTracked(CFOPickerCell* pCell)
{
    (void)pCell; // the highlight only; the release chooses
}

void CFOBulletTypeControl::DrawCell(CDC* pDC, int nIndex, BOOL bSelected)
{
    (void)bSelected;
    m_cells[nIndex].Draw(pDC, m_pImages);
}

CFOBulletTypeWnd::CFOBulletTypeWnd() : CFOPickerWndT<CFOBulletTypeControl>(FO_MSG_BULLET_TYPE_BASE, L"BulletTypeWnd")
{
    m_bRelayCookie = FALSE;
    m_crHostedFrame = CLR_INVALID;
}
