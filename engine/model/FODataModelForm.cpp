/*
 * Applies form and design settings to a page, sizes its canvas and draws its shapes. The canvas
 * comes from a form rectangle, a plain size or a count of printed pages, and UpdatePageRect works
 * it out again from m_rcPage and the page counts when the page is paged and not in form mode.
 * Drawing runs from DrawShapes through DrawShapesExcept, which picks the shapes worth trying, to
 * DrawOneShape, which makes the final clip and print tests before the shape paints itself.
 */
#include "engine/model/FODataModel.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOStatedFontScope.h"
#include "engine/model/FOBackShape.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOFormProperties.h"
#include "engine/base/FOShapeKinds.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "foundation/Guarded.h"
#include "engine/shapes/FOScaleUint.h"
#include "framework/DC.h"

#include <vector>

namespace {
// Up to this many shapes an area's render walks the page's list; past it,
// the packed extents find the few the area meets.
const int kWalkedShapes = 64;
}

// --- form and design settings ---

void CFODataModel::SetFormMode(const BOOL& bOn)
{
    // Stored before the UpdatePageRect call below, which leaves the canvas alone while this flag
    // is set.
    m_bFormMode = bOn;
    CFOFormProperties* pForm = GetFormProperties();
    if (pForm)
    {
        pForm->Set3DBorder(FALSE);
        pForm->SetCloseBox(FALSE);
        pForm->SetIcon(FALSE);
        pForm->SetTitleBar(FALSE);
        pForm->SetMarginLines(FALSE);
        pForm->SetBackColor(FOGetGlobals().clrDesktop);
        if (bOn)
            pForm->SetGridVisible(FALSE);
    }
    if (!bOn)
        UpdatePageRect();
}

// The flag kept in the form properties also decides in PrepareShapeForDraw whether ports may show.
// Window controls get the opposite value, so they are enabled only outside design mode.
void CFODataModel::SetDesignMode(const BOOL& bDesign)
{
    if (CFOFormProperties* pForm = GetFormProperties())
        pForm->SetDesignMode(bDesign);
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
        if (IFOWndControl* pControl = FOAsWndControl(m_shapes.GetNext(pos)))
            pControl->EnableControlWindow(!bDesign);
}

BOOL CFODataModel::SetFormSize(CFODrawShape* pShape, int left, int top, int right, int bottom)
{
    return ResizeForm(pShape, nullptr, CRect(left, top, right, bottom));
}

BOOL CFODataModel::SetFormSizeAndCaption(CFODrawShape* pShape, const CString& strCaption, int left, int top,
                                         int right, int bottom)
{
    return ResizeForm(pShape, &strCaption, CRect(left, top, right, bottom));
}

// A null caption means the caption stays as it is, while an empty string replaces it.
BOOL CFODataModel::ResizeForm(CFODrawShape* pShape, const CString* pCaption, const CRect& rc)
{
    return Guarded(L"CFODataModel", L"ResizeForm", FALSE, [&] {
        if (pShape)
            pShape->SetLastDrawRect(pShape->GetRect());
        if (pCaption)
            SetFormRectAndCaption(rc, *pCaption);
        else
            SetFormRect(rc);
        // The outline's corners run clockwise from the top left and are read from the canvas, so
        // this must follow the resize above.
        if (m_pOutline)
        {
            m_pOutline->SetPoint(0, CPoint(m_rcCanvas.left, m_rcCanvas.top));
            m_pOutline->SetPoint(1, CPoint(m_rcCanvas.right, m_rcCanvas.top));
            m_pOutline->SetPoint(2, CPoint(m_rcCanvas.right, m_rcCanvas.bottom));
            m_pOutline->SetPoint(3, CPoint(m_rcCanvas.left, m_rcCanvas.bottom));
            m_pOutline->UpdateComp();
        }
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// --- canvas and printed page ---

void CFODataModel::UpdatePageRect()
{
    m_rcPage = CalcPrintablePageSize();
    // With a page of 700 by 1000, two across and three down give a canvas of 1400 by 3000. In form
    // mode, or on an unpaged canvas, only m_rcPage changes.
    if (!m_bFormMode && m_bPagedCanvas)
        SetCanvasRect(CRect(0, 0, m_rcPage.Width() * m_nPagesAcross, m_rcPage.Height() * m_nPagesDown));
}

// Keeps the size and drops the position: (10, 20, 110, 70) becomes (0, 0, 100, 50).
void CFODataModel::SetCanvasRect(const RECT& rc)
{
    m_rcCanvas = CRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
}

void CFODataModel::SetCanvasSize(const SIZE& size)
{
    m_rcCanvas.right = m_rcCanvas.left + size.cx;
    m_rcCanvas.bottom = m_rcCanvas.top + size.cy;
}

void CFODataModel::SetCanvasSizeInMM(float& fWidth, float& fHeight)
{
    const int cx = CFOScaleUint::UnitsToPixels(FO_UNIT_MM, fWidth, FALSE);
    const int cy = CFOScaleUint::UnitsToPixels(FO_UNIT_MM, fHeight, FALSE);
    m_rcCanvas = CRect(0, 0, cx, cy);
}

int CFODataModel::CalcPagesAcross()
{
    // Whole pages only: a canvas 1500 wide over pages 700 wide counts 2. A page without width
    // would divide by zero, so the earlier count stands.
    if (m_rcPage.Width() != 0)
        m_nPagesAcross = m_rcCanvas.Width() / m_rcPage.Width();
    return m_nPagesAcross;
}

int CFODataModel::CalcPagesDown()
{
    if (m_rcPage.Height() != 0)
        m_nPagesDown = m_rcCanvas.Height() / m_rcPage.Height();
    return m_nPagesDown;
}

void CFODataModel::SetPageCounts(const int& nAcross, const int& nDown)
{
    // From here on UpdatePageRect resizes the canvas by these counts whenever the printed page
    // changes, except in form mode.
    m_bPagedCanvas = TRUE;
    m_nPagesAcross = nAcross;
    m_nPagesDown = nDown;
    SetCanvasRect(CRect(0, 0, m_rcPage.Width() * nAcross, m_rcPage.Height() * nDown));
}

void CFODataModel::SetFormRectAndCaption(const RECT& rc, const CString& strCaption)
{
    SetCanvasRect(rc);
    if (CFOFormProperties* pForm = GetFormProperties())
        pForm->SetCaption(strCaption);
    SetModifiedFlag(TRUE);
}

// --- background and drawing ---

void CFODataModel::SetBackShape(CFOBackShape* pBackShape)
{
    // The model owns its background and deletes the old one. Setting the same object again must
    // stop here, or it would be deleted and then used; null is ignored, so it does not remove the
    // background.
    if (!pBackShape || pBackShape == m_pBackShape)
        return;
    delete m_pBackShape;
    m_pBackShape = pBackShape;
    m_pBackShape->SetModel(this);
}

void CFODataModel::DrawBackground(CDC* pDC, const CRect& rcUpdate)
{
    if (!m_pBackShape || !pDC)
        return;
    m_pBackShape->SetModel(this);
    m_pBackShape->Draw(pDC, rcUpdate);
}

void CFODataModel::DrawShapes(CDC* pDC, const CRect& rcClip)
{
    DrawShapesExcept(pDC, rcClip, nullptr);
}

void CFODataModel::DrawShapesExcept(CDC* pDC, const CRect& rcClip, const CFODrawShape* pLeftOut)
{
    if (!pDC || m_shapes.IsEmpty())
        return;
    const CFOStatedFontScope statedFont(pDC->GetSafeHdc());
    if (m_shapes.GetCount() <= kWalkedShapes)
    {
        for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = m_shapes.GetNext(pos);
            if (pShape != pLeftOut)
                DrawOneShape(pDC, rcClip, pShape);
        }
        return;
    }
    // A crowded page: only the shapes whose drawn extent meets the area.
    if (!m_drawBounds.IsCurrent())
        m_drawBounds.RebuildExtents(m_shapes, [this](CFODrawShape* pShape) {
            // The model is set before the margin is asked for, in the same order as in
            // DrawOneShape.
            if (pShape->GetModel() != this)
                pShape->SetModel(this);
            // This extent must match the one DrawOneShape tests. A smaller one would drop shapes
            // from a crowded page that a short list would still draw.
            CRect r = pShape->GetRect();
            r.NormalizeRect();
            return FOInflated(r, pShape->GetExtraMargin());
        });
    CRect rcArea(rcClip);
    rcArea.NormalizeRect();
    std::vector<CFODrawShape*> drawn;
    m_drawBounds.CollectMeeting(rcArea, drawn);
    for (CFODrawShape* pShape : drawn)
        if (pShape != pLeftOut)
            DrawOneShape(pDC, rcClip, pShape);
}

void CFODataModel::DrawOneShape(CDC* pDC, const CRect& rcClip, CFODrawShape* pShape)
{
    if (!pDC || !pShape)
        return;
    CRect r = pShape->GetRect();
    // Recorded as the shape gives it, before normalizing and before the clip test, so a shape that
    // turns out to lie outside the clip is updated too.
    pShape->SetLastDrawRect(r);
    r.NormalizeRect();
    if (pShape->GetModel() != this)
        pShape->SetModel(this);
    r = FOInflated(r, pShape->GetExtraMargin());
    CRect rcMeet;
    // Touching is not meeting: a right edge at 10 with a margin of 2 misses a clip that starts at
    // 12.
    if (!rcMeet.IntersectRect(r, rcClip))
        return;
    // The no-print mark counts only on a printing context, so the shape still shows on screen. A
    // shape without a record prints.
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    if (pDC->IsPrinting() && pRecord && pRecord->IsNoPrint())
        return;
    PrepareShapeForDraw(pShape);
    pShape->OnDraw(pDC);
}

void CFODataModel::PrepareShapeForDraw(CFODrawShape* pShape)
{
    if (!pShape)
        return;
    const CFOFormProperties* pForm = GetFormProperties();
    // Set afresh before each OnDraw, so a change of design mode or of m_bShowPorts reaches a shape
    // the next time it is drawn, with no walk over the list.
    pShape->SetShowPorts(pForm && pForm->IsDesignMode() && m_bShowPorts);
}
