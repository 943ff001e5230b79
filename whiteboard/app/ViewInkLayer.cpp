/*
 * Wraps one ink overlay placed over the view and keeps it in step with the tool, pen, zoom and
 * scroll position. Attach makes the overlay and leaves it disabled, SetState then turns it on for
 * writing or selecting, and Drop lets it go; without an overlay the methods that need one do
 * nothing or answer FALSE. The page's ink comes from the caller on each call that reads or deletes
 * strokes. Erasing and deleting answer the window area to repaint, measured through the overlay's
 * own renderer so that zoom and scrolling are counted in.
 */
#include "whiteboard/app/ViewInkLayer.h"

#include <olectl.h>

#include <algorithm>

namespace {

// Measured in ink space, where 30 units are 0.3 mm: about 1.1 pixels at 96 dpi and zoom 1, and
// more on the screen as the zoom grows.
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

// Deletes the strokes from the ink; the box (pixels, grown by the margin)
// they covered in the window.
RECT DeleteStrokes(HWND hWnd, IInkRenderer* pRenderer, IInkDisp* pInk, IInkStrokes* pStrokes)
{
    // The box has to be read before the strokes are deleted, as afterwards they have no extent to
    // ask for. If it cannot be read the strokes are deleted all the same, and only the margin
    // around (0, 0) is answered.
    RECT box = {0, 0, 0, 0};
    IInkRectangle* pBox = nullptr;
    if (SUCCEEDED(pStrokes->GetBoundingBox(IBBM_Default, &pBox)) && pBox) {
        long top = 0, left = 0, bottom = 0, right = 0;
        pBox->GetRectangle(&top, &left, &bottom, &right);
        pBox->Release();
        HDC dc = ::GetDC(hWnd);
        const LONG_PTR hdc = reinterpret_cast<LONG_PTR>(dc);
        pRenderer->InkSpaceToPixel(hdc, &left, &top);
        pRenderer->InkSpaceToPixel(hdc, &right, &bottom);
        ::ReleaseDC(hWnd, dc);
        // Puts the corners in order whichever way the conversion left them. With the margin, a box
        // of (100, 50, 200, 80) becomes (90, 40, 210, 90).
        box = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    pInk->DeleteStrokes(pStrokes);
    ::InflateRect(&box, kInkRepaintMargin, kInkRepaintMargin);
    return box;
}

} // namespace

CViewInkLayer::CViewInkLayer(CSkelvinView* pView) : m_pOverlay(nullptr), m_events(pView)
{
}

CViewInkLayer::~CViewInkLayer()
{
    Drop();
}

double CViewInkLayer::PixelsToHimetric(HWND hWnd, double pixels, bool vertical)
{
    HDC dc = ::GetDC(hWnd);
    int dpi = dc ? ::GetDeviceCaps(dc, vertical ? LOGPIXELSY : LOGPIXELSX) : 0;
    if (dc)
        ::ReleaseDC(hWnd, dc);
    if (dpi <= 0)
        dpi = 96;
    // An inch has 2540 units, so 4 pixels at 96 dpi give about 105.8. The fallback of 96 above
    // also keeps this from dividing by zero.
    return pixels * 2540.0 / dpi;
}

BOOL CViewInkLayer::Attach(HWND hWnd, IInkDisp* pPageInk)
{
    if (!m_pOverlay) {
        IInkOverlay* pOverlay = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_InkOverlay, nullptr, CLSCTX_INPROC_SERVER, IID_IInkOverlay,
                                      reinterpret_cast<void**>(&pOverlay))) ||
            !pOverlay)
            return FALSE;
        // The member is set only once the overlay has its window, so a failure here leaves it null
        // and the next Attach tries again. An overlay that already exists keeps its window; moving
        // it is left to Reattach.
        if (FAILED(pOverlay->put_hWnd(reinterpret_cast<LONG_PTR>(hWnd)))) {
            pOverlay->Release();
            return FALSE;
        }
        m_pOverlay = pOverlay;
    }
    m_pOverlay->put_Enabled(VARIANT_FALSE);
    // Without the sink the ink still works; the engine may then select
    // shapes at the end of an ink drag.
    if (!m_events.IsConnected())
        m_events.Connect(m_pOverlay);
    if (pPageInk)
        m_pOverlay->putref_Ink(pPageInk);
    return TRUE;
}

void CViewInkLayer::Drop()
{
    if (!m_pOverlay)
        return;
    // The sink is disconnected while the overlay still exists, and the reference goes last. A
    // second call, such as the destructor's after an explicit Drop, returns at the test above.
    m_events.Disconnect();
    m_pOverlay->put_Enabled(VARIANT_FALSE);
    ReleaseIf(m_pOverlay);
}

void CViewInkLayer::Reattach(HWND hWnd)
{
    if (!m_pOverlay || !hWnd)
        return;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    m_pOverlay->get_Enabled(&enabled);
    // The overlay accepts a new window only while it is disabled, so its state is read first and
    // put back afterwards.
    m_pOverlay->put_Enabled(VARIANT_FALSE);
    m_pOverlay->put_hWnd(reinterpret_cast<LONG_PTR>(hWnd));
    if (enabled == VARIANT_TRUE)
        m_pOverlay->put_Enabled(VARIANT_TRUE);
}

BOOL CViewInkLayer::SetState(InkLayerState state)
{
    if (!m_pOverlay)
        return FALSE;
    if (state == InkLayerOff)
        return SUCCEEDED(m_pOverlay->put_Enabled(VARIANT_FALSE));
    if (state == InkLayerSelect) {
        m_pOverlay->put_EditingMode(IOEM_Select);
        return SUCCEEDED(m_pOverlay->put_Enabled(VARIANT_TRUE));
    }
    // Here the mode is set last and its result is the answer; for selecting it is the enabling
    // that decides.
    m_pOverlay->put_Enabled(VARIANT_TRUE);
    return SUCCEEDED(m_pOverlay->put_EditingMode(IOEM_Ink));
}

void CViewInkLayer::ApplyPen(HWND hWnd, COLORREF colour, int width)
{
    IInkDrawingAttributes* pAttributes = nullptr;
    if (!m_pOverlay || FAILED(m_pOverlay->get_DefaultDrawingAttributes(&pAttributes)) || !pAttributes)
        return;
    pAttributes->put_Color(static_cast<long>(colour & 0xFFFFFF));
    pAttributes->put_Width(static_cast<float>(PixelsToHimetric(hWnd, width, false)));
    pAttributes->Release();
}

void CViewInkLayer::UpdateTransform(HWND hWnd, double zoom, POINT scroll)
{
    if (!m_pOverlay)
        return;
    IInkTransform* pTransform = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_InkTransform, nullptr, CLSCTX_INPROC_SERVER, IID_IInkTransform,
                                  reinterpret_cast<void**>(&pTransform))) ||
        !pTransform)
        return;
    // The transform works in ink units, so the scroll position is converted, and negated because
    // the ink moves against the scrolling: 96 pixels to the right at 96 dpi shift it by -2540. The
    // transform is built afresh on each call, so zoom and scroll do not add up over calls.
    const float x = static_cast<float>(PixelsToHimetric(hWnd, scroll.x, false));
    const float y = static_cast<float>(PixelsToHimetric(hWnd, scroll.y, true));
    pTransform->ScaleTransform(static_cast<float>(zoom), static_cast<float>(zoom));
    pTransform->Translate(-x, -y);
    IInkRenderer* pRenderer = nullptr;
    if (SUCCEEDED(m_pOverlay->get_Renderer(&pRenderer)) && pRenderer) {
        pRenderer->SetViewTransform(pTransform);
        pRenderer->Release();
    }
    pTransform->Release();
}

BOOL CViewInkLayer::EraseAt(HWND hWnd, IInkDisp* pInk, int x, int y, RECT& repaint)
{
    IInkRenderer* pRenderer = nullptr;
    if (!m_pOverlay || !pInk || FAILED(m_pOverlay->get_Renderer(&pRenderer)) || !pRenderer)
        return FALSE;
    long ix = x, iy = y;
    HDC dc = ::GetDC(hWnd);
    // The renderer carries the transform set by UpdateTransform, so the point meets the ink where
    // it is seen, also when zoomed or scrolled.
    const HRESULT hr = pRenderer->PixelToInkSpace(reinterpret_cast<LONG_PTR>(dc), &ix, &iy);
    ::ReleaseDC(hWnd, dc);
    IInkStrokes* pHit = nullptr;
    long count = 0;
    BOOL bErased = FALSE;
    // repaint is written only when strokes were hit; on FALSE the caller's rectangle is unchanged.
    if (SUCCEEDED(hr) && SUCCEEDED(pInk->HitTestCircle(ix, iy, kEraseRadius, &pHit)) && pHit &&
        SUCCEEDED(pHit->get_Count(&count)) && count > 0) {
        repaint = DeleteStrokes(hWnd, pRenderer, pInk, pHit);
        bErased = TRUE;
    }
    ReleaseIf(pHit);
    pRenderer->Release();
    return bErased;
}

BOOL CViewInkLayer::DeleteSelected(HWND hWnd, IInkDisp* pInk, RECT& repaint)
{
    IInkRenderer* pRenderer = nullptr;
    IInkStrokes* pSelection = nullptr;
    long count = 0;
    BOOL bDeleted = FALSE;
    if (m_pOverlay && pInk && SUCCEEDED(m_pOverlay->get_Renderer(&pRenderer)) && pRenderer &&
        SUCCEEDED(m_pOverlay->get_Selection(&pSelection)) && pSelection &&
        SUCCEEDED(pSelection->get_Count(&count)) && count > 0) {
        repaint = DeleteStrokes(hWnd, pRenderer, pInk, pSelection);
        bDeleted = TRUE;
    }
    // Both pointers start null, so whichever step of the condition failed, just the references
    // obtained are released.
    ReleaseIf(pSelection);
    ReleaseIf(pRenderer);
    return bDeleted;
}

void CViewInkLayer::SelectAll(IInkDisp* pInk)
{
    IInkStrokes* pStrokes = nullptr;
    if (!m_pOverlay || !pInk || FAILED(pInk->get_Strokes(&pStrokes)) || !pStrokes)
        return;
    m_pOverlay->put_Selection(pStrokes);
    pStrokes->Release();
}

void CViewInkLayer::OnSelectionHook(int nCode, BOOL idle)
{
    if (!m_pOverlay)
        return;
    // The overlay stays disabled from here until code 0 comes with idle TRUE or another SetState
    // enables it; code 0 without idle changes nothing.
    if (nCode == 1)
        m_pOverlay->put_Enabled(VARIANT_FALSE);
    else if (nCode == 0) {
        if (idle)
            SetState(InkLayerSelect);
    } else if (nCode == 2) {
        IInkStrokes* pSelection = nullptr;
        if (SUCCEEDED(m_pOverlay->get_Selection(&pSelection)) && pSelection) {
            // Only empties the collection; the strokes stay in the ink. Handing the emptied
            // collection back is what clears the selection.
            pSelection->RemoveStrokes(pSelection);
            m_pOverlay->put_Selection(pSelection);
            pSelection->Release();
        }
    }
}

void CViewInkLayer::Clear(IInkDisp* pInk)
{
    IInkStrokes* pStrokes = nullptr;
    if (!pInk)
        return;
    if (SUCCEEDED(pInk->get_Strokes(&pStrokes)) && pStrokes) {
        pInk->DeleteStrokes(pStrokes);
        pStrokes->Release();
    }
    // Comes after the deletion, which itself marks the ink as changed.
    pInk->put_Dirty(VARIANT_FALSE);
}

BOOL CViewInkLayer::HasChanged(IInkDisp* pInk)
{
    VARIANT_BOOL dirty = VARIANT_FALSE;
    // No ink, or a flag that cannot be read, counts as unchanged.
    return pInk && SUCCEEDED(pInk->get_Dirty(&dirty)) && dirty != VARIANT_FALSE;
}

void CViewInkLayer::ShowCursor(HCURSOR hCursor)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    InkOverlayEditingMode mode = IOEM_Select;
    // A disabled or selecting overlay keeps its pointer as it is, so a tool's cursor has to be set
    // again after the switch to writing.
    if (!m_pOverlay || FAILED(m_pOverlay->get_Enabled(&enabled)) || enabled == VARIANT_FALSE ||
        FAILED(m_pOverlay->get_EditingMode(&mode)) || mode != IOEM_Ink)
        return;
    if (!hCursor) {
        m_pOverlay->put_MousePointer(IMP_Default);
        return;
    }
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_ICON;
    // The picture is created as owner of the icon and destroys it on its last release, so it gets
    // a copy and the caller's cursor stays intact.
    desc.icon.hicon = ::CopyIcon(hCursor);
    IPictureDisp* pPicture = nullptr;
    if (desc.icon.hicon &&
        SUCCEEDED(::OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&pPicture))) &&
        pPicture) {
        m_pOverlay->putref_MouseIcon(pPicture);
        m_pOverlay->put_MousePointer(IMP_Custom);
        pPicture->Release();
        return;
    }
    // No picture took over the copy, so it is still to be destroyed here.
    if (desc.icon.hicon)
        ::DestroyIcon(desc.icon.hicon);
    m_pOverlay->put_MousePointer(IMP_Default);
}
