// The page view's side of the digital ink layer: the overlay over the view
// follows the page shown, the tools, the pen, the zoom and the scroll.
#include "whiteboard/app/SkelvinView.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/ExtDataModel.h"

// Gives null when the shown page is not a CExtDataModel, so what is called with the result has to
// accept a page without ink.
IInkDisp* CSkelvinView::PageInk() const
{
    CExtDataModel* pPage = GetExtPage();
    return pPage ? pPage->GetInk() : nullptr;
}

void CSkelvinView::SetupInkOverlay()
{
    const CCoreVantor& services = CCoreVantor::GetInstance();
    // The overlay needs the user's option, tablet support and an existing window. If one is
    // lacking, a present overlay is taken down, so calling this again after an option change is
    // enough to switch it off.
    if (!(services.m_option.m_bDigitalInk && services.m_nTabletPC && m_hWnd)) {
        DropInkOverlay();
        return;
    }
    CExtDataManager* pManager = dynamic_cast<CExtDataManager*>(GetManager());
    // The manager is told of the overlay and the transform is set only once attaching has
    // succeeded.
    if (!m_ink.Attach(m_hWnd, pManager ? PageInk() : nullptr))
        return;
    if (pManager)
        pManager->SetInkOverlay(m_ink.Overlay());
    UpdateInkTransform();
}

void CSkelvinView::DropInkOverlay()
{
    // The manager's pointer is cleared before the overlay is dropped, so it is not left holding
    // one that is gone.
    if (CExtDataManager* pManager = dynamic_cast<CExtDataManager*>(GetManager()))
        pManager->SetInkOverlay(nullptr);
    m_ink.Drop();
}

void CSkelvinView::ReattachInkOverlay()
{
    m_ink.Reattach(m_hWnd);
}

BOOL CSkelvinView::SetInkLayerState(InkLayerState state)
{
    return m_ink.SetState(state);
}

void CSkelvinView::ApplyInkPenAttributes()
{
    const CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
    m_ink.ApplyPen(m_hWnd, options.m_clrPen, options.m_nPenWidth);
}

void CSkelvinView::UpdateInkTransform()
{
    m_ink.UpdateTransform(m_hWnd, GetZoomScale(), GetScrollPosition());
}

BOOL CSkelvinView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // The base class scrolls first, because the transform is worked out from the scroll position
    // it leaves behind.
    const BOOL bScrolled = CFOMultiPageView::OnScrollBy(sizeScroll, bDoScroll);
    UpdateInkTransform();
    return bScrolled;
}

void CSkelvinView::ClampScrollPosition(CPoint& pt)
{
    UpdateInkTransform();
    CFOMultiPageView::ClampScrollPosition(pt);
}

void CSkelvinView::EraseInkAt(int x, int y)
{
    RECT repaint = {};
    // The back buffer is redrawn just where ink was erased; a miss costs no repaint.
    if (m_ink.EraseAt(m_hWnd, PageInk(), x, y, repaint))
        UpdateBackBufferRect(CRect(repaint), TRUE, TRUE);
}

BOOL CSkelvinView::DeleteSelectedInk()
{
    RECT repaint = {};
    if (!m_ink.DeleteSelected(m_hWnd, PageInk(), repaint))
        return FALSE;
    UpdateBackBufferRect(CRect(repaint), TRUE, TRUE);
    return TRUE;
}

void CSkelvinView::SelectAll()
{
    CFOMultiPageView::SelectAll();
    m_ink.SelectAll(PageInk());
}

void CSkelvinView::OnSelectionHook(int nCode)
{
    // The second argument tells the layer whether the view is plainly selecting: no drawing tool
    // armed and the mouse state idle.
    m_ink.OnSelectionHook(nCode, m_tools.m_nCreateType == 0 && m_input.m_nState == FO_STATE_IDLE);
}

void CSkelvinView::ClearInk()
{
    CViewInkLayer::Clear(PageInk());
}

BOOL CSkelvinView::HasChangedInk() const
{
    return CViewInkLayer::HasChanged(PageInk());
}

// While the overlay writes ink it shows the tool's own cursor.
void CSkelvinView::OnCursorApplied()
{
    // Null is passed when the view has no custom cursor or selection is switched off.
    m_ink.ShowCursor(HasCustomCursor() && !GetNoSelect() ? m_boardTools.Cursor() : nullptr);
}
