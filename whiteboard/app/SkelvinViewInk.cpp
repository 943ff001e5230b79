// The page view's digital ink layer: on a Tablet PC with the digital-ink
// option the pen writes ink through an ink overlay over the view instead of
// the engine's free lines. The overlay follows the drawing tools (disabled
// while the engine draws or erases), the pen options, the zoom and the
// scroll position, and holds the current page's ink.
#include "whiteboard/app/SkelvinView.h"

#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/ExtDataModel.h"

#include <olectl.h>

namespace {

const float kEraseRadius = 30.0f;
// Pixels around erased or deleted ink repainted beyond its bounding box.
const int kInkRepaintMargin = 10;

template<class I>
void ReleaseIf(I*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// HIMETRIC units (0.01 mm) of a length in pixels of the window's screen.
double PixelsToHimetric(HWND hWnd, double pixels, bool vertical)
{
    HDC dc = ::GetDC(hWnd);
    int dpi = dc ? ::GetDeviceCaps(dc, vertical ? LOGPIXELSY : LOGPIXELSX) : 0;
    if (dc)
        ::ReleaseDC(hWnd, dc);
    if (dpi <= 0)
        dpi = 96;
    return pixels * 2540.0 / dpi;
}

} // namespace

void CSkelvinView::SetupInkOverlay()
{
    CExtDataManager* pManager = dynamic_cast<CExtDataManager*>(GetManager());
    const CCoreVantor& services = CCoreVantor::GetInstance();
    if (!(services.m_option.m_bDigitalInk && services.m_nTabletPC && m_hWnd)) {
        DropInkOverlay();
        return;
    }
    if (!m_pInkOverlay) {
        IInkOverlay* pOverlay = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_InkOverlay, nullptr, CLSCTX_INPROC_SERVER, IID_IInkOverlay,
                                      reinterpret_cast<void**>(&pOverlay))) ||
            !pOverlay)
            return;
        if (FAILED(pOverlay->put_hWnd(reinterpret_cast<LONG_PTR>(m_hWnd)))) {
            pOverlay->Release();
            return;
        }
        m_pInkOverlay = pOverlay;
    }
    m_pInkOverlay->put_Enabled(VARIANT_FALSE);
    // Without the sink the ink still works; the engine may then select
    // shapes at the end of an ink drag.
    if (!m_inkEvents.IsConnected())
        m_inkEvents.Connect(m_pInkOverlay);
    if (pManager) {
        pManager->SetInkOverlay(m_pInkOverlay);
        if (CExtDataModel* pPage = GetExtPage())
            if (pPage->GetInk())
                m_pInkOverlay->putref_Ink(pPage->GetInk());
    }
    UpdateInkTransform();
}

void CSkelvinView::DropInkOverlay()
{
    if (CExtDataManager* pManager = dynamic_cast<CExtDataManager*>(GetManager()))
        pManager->SetInkOverlay(nullptr);
    if (!m_pInkOverlay)
        return;
    m_inkEvents.Disconnect();
    m_pInkOverlay->put_Enabled(VARIANT_FALSE);
    ReleaseIf(m_pInkOverlay);
}

void CSkelvinView::ReattachInkOverlay()
{
    if (!m_pInkOverlay || !m_hWnd)
        return;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    m_pInkOverlay->get_Enabled(&enabled);
    m_pInkOverlay->put_Enabled(VARIANT_FALSE);
    m_pInkOverlay->put_hWnd(reinterpret_cast<LONG_PTR>(m_hWnd));
    if (enabled == VARIANT_TRUE)
        m_pInkOverlay->put_Enabled(VARIANT_TRUE);
}

BOOL CSkelvinView::SetInkLayerState(InkLayerState state)
{
    if (!m_pInkOverlay)
        return FALSE;
    if (state == InkLayerOff)
        return SUCCEEDED(m_pInkOverlay->put_Enabled(VARIANT_FALSE));
    if (state == InkLayerSelect) {
        m_pInkOverlay->put_EditingMode(IOEM_Select);
        return SUCCEEDED(m_pInkOverlay->put_Enabled(VARIANT_TRUE));
    }
    m_pInkOverlay->put_Enabled(VARIANT_TRUE);
    return SUCCEEDED(m_pInkOverlay->put_EditingMode(IOEM_Ink));
}

void CSkelvinView::ApplyInkPenAttributes()
{
    IInkDrawingAttributes* pAttributes = nullptr;
    if (!m_pInkOverlay || FAILED(m_pInkOverlay->get_DefaultDrawingAttributes(&pAttributes)) || !pAttributes)
        return;
    const CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
    pAttributes->put_Color(static_cast<long>(options.m_clrPen & 0xFFFFFF));
    pAttributes->put_Width(static_cast<float>(PixelsToHimetric(m_hWnd, options.m_nPenWidth, false)));
    pAttributes->Release();
}

void CSkelvinView::UpdateInkTransform()
{
    if (!m_pInkOverlay)
        return;
    IInkTransform* pTransform = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_InkTransform, nullptr, CLSCTX_INPROC_SERVER, IID_IInkTransform,
                                  reinterpret_cast<void**>(&pTransform))) ||
        !pTransform)
        return;
    const float x = static_cast<float>(PixelsToHimetric(m_hWnd, m_ptScroll.x, false));
    const float y = static_cast<float>(PixelsToHimetric(m_hWnd, m_ptScroll.y, true));
    pTransform->ScaleTransform(static_cast<float>(m_dZoom), static_cast<float>(m_dZoom));
    pTransform->Translate(-x, -y);
    IInkRenderer* pRenderer = nullptr;
    if (SUCCEEDED(m_pInkOverlay->get_Renderer(&pRenderer)) && pRenderer) {
        pRenderer->SetViewTransform(pTransform);
        pRenderer->Release();
    }
    pTransform->Release();
}

BOOL CSkelvinView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const BOOL bScrolled = CFOMultiPageView::OnScrollBy(sizeScroll, bDoScroll);
    UpdateInkTransform();
    return bScrolled;
}

void CSkelvinView::ClampScrollPosition(CPoint& pt)
{
    UpdateInkTransform();
    CFOMultiPageView::ClampScrollPosition(pt);
}

namespace {

// Deletes the strokes from the ink and repaints their box (pixels, grown by
// the margin) in the view.
void DeleteInkStrokes(CSkelvinView& view, IInkRenderer* pRenderer, IInkDisp* pInk, IInkStrokes* pStrokes)
{
    RECT box = {0, 0, 0, 0};
    IInkRectangle* pBox = nullptr;
    if (SUCCEEDED(pStrokes->GetBoundingBox(IBBM_Default, &pBox)) && pBox) {
        long top = 0, left = 0, bottom = 0, right = 0;
        pBox->GetRectangle(&top, &left, &bottom, &right);
        pBox->Release();
        HDC dc = ::GetDC(view.m_hWnd);
        const LONG_PTR hdc = reinterpret_cast<LONG_PTR>(dc);
        pRenderer->InkSpaceToPixel(hdc, &left, &top);
        pRenderer->InkSpaceToPixel(hdc, &right, &bottom);
        ::ReleaseDC(view.m_hWnd, dc);
        box = {left, top, right, bottom};
    }
    pInk->DeleteStrokes(pStrokes);
    CRect rc(box);
    rc.NormalizeRect();
    rc.InflateRect(kInkRepaintMargin, kInkRepaintMargin);
    view.UpdateBackBufferRect(rc, TRUE, TRUE);
}

} // namespace

void CSkelvinView::EraseInkAt(int x, int y)
{
    CExtDataModel* pPage = GetExtPage();
    IInkDisp* pInk = pPage ? pPage->GetInk() : nullptr;
    IInkRenderer* pRenderer = nullptr;
    if (!m_pInkOverlay || !pInk || FAILED(m_pInkOverlay->get_Renderer(&pRenderer)) || !pRenderer)
        return;
    long ix = x, iy = y;
    HDC dc = ::GetDC(m_hWnd);
    const HRESULT hr = pRenderer->PixelToInkSpace(reinterpret_cast<LONG_PTR>(dc), &ix, &iy);
    ::ReleaseDC(m_hWnd, dc);
    IInkStrokes* pHit = nullptr;
    long count = 0;
    if (SUCCEEDED(hr) && SUCCEEDED(pInk->HitTestCircle(ix, iy, kEraseRadius, &pHit)) && pHit &&
        SUCCEEDED(pHit->get_Count(&count)) && count > 0)
        DeleteInkStrokes(*this, pRenderer, pInk, pHit);
    ReleaseIf(pHit);
    pRenderer->Release();
}

BOOL CSkelvinView::DeleteSelectedInk()
{
    CExtDataModel* pPage = GetExtPage();
    IInkDisp* pInk = pPage ? pPage->GetInk() : nullptr;
    IInkRenderer* pRenderer = nullptr;
    IInkStrokes* pSelection = nullptr;
    long count = 0;
    BOOL bDeleted = FALSE;
    if (m_pInkOverlay && pInk && SUCCEEDED(m_pInkOverlay->get_Renderer(&pRenderer)) && pRenderer &&
        SUCCEEDED(m_pInkOverlay->get_Selection(&pSelection)) && pSelection &&
        SUCCEEDED(pSelection->get_Count(&count)) && count > 0) {
        DeleteInkStrokes(*this, pRenderer, pInk, pSelection);
        bDeleted = TRUE;
    }
    ReleaseIf(pSelection);
    ReleaseIf(pRenderer);
    return bDeleted;
}

void CSkelvinView::SelectAll()
{
    CFOMultiPageView::SelectAll();
    CExtDataModel* pPage = GetExtPage();
    IInkStrokes* pStrokes = nullptr;
    if (!m_pInkOverlay || !pPage || !pPage->GetInk() || FAILED(pPage->GetInk()->get_Strokes(&pStrokes)) ||
        !pStrokes)
        return;
    m_pInkOverlay->put_Selection(pStrokes);
    pStrokes->Release();
}

void CSkelvinView::OnSelectionHook(int nCode)
{
    if (!m_pInkOverlay)
        return;
    if (nCode == 1)
        m_pInkOverlay->put_Enabled(VARIANT_FALSE);
    else if (nCode == 0) {
        if (m_tools.m_nCreateType == 0 && m_input.m_nState == FO_STATE_IDLE)
            SetInkLayerState(InkLayerSelect);
    } else if (nCode == 2) {
        IInkStrokes* pSelection = nullptr;
        if (SUCCEEDED(m_pInkOverlay->get_Selection(&pSelection)) && pSelection) {
            pSelection->RemoveStrokes(pSelection);
            m_pInkOverlay->put_Selection(pSelection);
            pSelection->Release();
        }
    }
}

void CSkelvinView::ClearInk()
{
    CExtDataModel* pPage = GetExtPage();
    IInkDisp* pInk = pPage ? pPage->GetInk() : nullptr;
    IInkStrokes* pStrokes = nullptr;
    if (!pInk)
        return;
    if (SUCCEEDED(pInk->get_Strokes(&pStrokes)) && pStrokes) {
        pInk->DeleteStrokes(pStrokes);
        pStrokes->Release();
    }
    pInk->put_Dirty(VARIANT_FALSE);
}

BOOL CSkelvinView::HasChangedInk() const
{
    CExtDataModel* pPage = GetExtPage();
    VARIANT_BOOL dirty = VARIANT_FALSE;
    return pPage && pPage->GetInk() && SUCCEEDED(pPage->GetInk()->get_Dirty(&dirty)) && dirty != VARIANT_FALSE;
}

// While the overlay writes ink it shows the tool's own cursor.
void CSkelvinView::OnCursorApplied()
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    InkOverlayEditingMode mode = IOEM_Select;
    if (!m_pInkOverlay || FAILED(m_pInkOverlay->get_Enabled(&enabled)) || enabled == VARIANT_FALSE ||
        FAILED(m_pInkOverlay->get_EditingMode(&mode)) || mode != IOEM_Ink)
        return;
    if (!HasCustomCursor() || GetNoSelect()) {
        m_pInkOverlay->put_MousePointer(IMP_Default);
        return;
    }
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_ICON;
    desc.icon.hicon = ::CopyIcon(m_hCustomCursor);
    IPictureDisp* pPicture = nullptr;
    if (desc.icon.hicon &&
        SUCCEEDED(::OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&pPicture))) &&
        pPicture) {
        m_pInkOverlay->putref_MouseIcon(pPicture);
        m_pInkOverlay->put_MousePointer(IMP_Custom);
        pPicture->Release();
        return;
    }
    if (desc.icon.hicon)
        ::DestroyIcon(desc.icon.hicon);
    m_pInkOverlay->put_MousePointer(IMP_Default);
}
