/*
 * Holds the state behind an ink overlay and turns ink coordinates into pixels and back. The
 * overlay creates its own attributes, renderer, ink and selection, gives access to them through
 * its getters and releases them when its last reference goes. Ink points pass through the
 * renderer's view transform first and the device's dots per inch second; PixelToInkSpace takes the
 * same steps backwards, and Draw sends each point along the forward path. A client sets the window
 * before it enables the overlay, and must disable it again to change the window or the ink.
 */
#include "ink/InkOverlayObjects.h"

#include "com/ConnectionPoint.h"
#include "ink/InkDispObjects.h"

#include <algorithm>
#include <cmath>

namespace {

// One HIMETRIC unit is 0.01 mm and an inch is 25.4 mm.
const double kHimetricPerInch = 2540.0;

// Falls back to 96 without a device context or a usable answer from it. The horizontal figure
// serves both axes.
int DotsPerInch(LONG_PTR hDC)
{
    const int dpi = hDC ? ::GetDeviceCaps(reinterpret_cast<HDC>(hDC), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : 96;
}

// A GDI-style transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
void Apply(const XFORM& xf, double x, double y, double& ox, double& oy)
{
    ox = xf.eM11 * x + xf.eM21 * y + xf.eDx;
    oy = xf.eM12 * x + xf.eM22 * y + xf.eDy;
}

// Solves Apply for x and y: takes off the offset, then multiplies by the inverse of the 2 by 2
// matrix. A determinant near zero, as after ScaleTransform(0, 1), has no inverse; the result is
// then false and ox and oy stay untouched.
bool Invert(const XFORM& xf, double x, double y, double& ox, double& oy)
{
    const double det = double(xf.eM11) * xf.eM22 - double(xf.eM12) * xf.eM21;
    if (std::fabs(det) < 1e-12)
        return false;
    const double px = x - xf.eDx, py = y - xf.eDy;
    ox = (xf.eM22 * px - xf.eM21 * py) / det;
    oy = (xf.eM11 * py - xf.eM12 * px) / det;
    return true;
}

long Round(double v)
{
    // Clamps to the range of a 32-bit long before the conversion, which could not represent a
    // larger value. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    v = std::max(-2147483648.0, std::min(2147483647.0, v));
    return static_cast<long>(std::lround(v));
}

// Nulls the pointer as well, so a second call on the same member does nothing.
template<class I>
void ReleaseAndClear(I*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

} // namespace

// --- transform ---

STDMETHODIMP CInkTransformObject::Reset()
{
    m_xf = {1, 0, 0, 1, 0, 0};
    return S_OK;
}

STDMETHODIMP CInkTransformObject::ScaleTransform(float sx, float sy)
{
    // The offset is scaled too, because the scale acts on the finished output of the map. Moving
    // by 10 and then scaling by 2 takes x = 5 to (5 + 10) * 2 = 30.
    m_xf.eM11 *= sx, m_xf.eM21 *= sx, m_xf.eDx *= sx;
    m_xf.eM12 *= sy, m_xf.eM22 *= sy, m_xf.eDy *= sy;
    return S_OK;
}

STDMETHODIMP CInkTransformObject::Translate(float dx, float dy)
{
    // Only the offset changes, so an earlier scale does not stretch the move: scaling by 2 and
    // then moving by 10 takes x = 5 to 5 * 2 + 10 = 20.
    m_xf.eDx += dx;
    m_xf.eDy += dy;
    return S_OK;
}

STDMETHODIMP CInkTransformObject::GetTransform(float* m11, float* m12, float* m21, float* m22, float* dx, float* dy)
{
    if (!m11 || !m12 || !m21 || !m22 || !dx || !dy)
        return E_POINTER;
    *m11 = m_xf.eM11, *m12 = m_xf.eM12, *m21 = m_xf.eM21, *m22 = m_xf.eM22, *dx = m_xf.eDx, *dy = m_xf.eDy;
    return S_OK;
}

STDMETHODIMP CInkTransformObject::SetTransform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    m_xf = {m11, m12, m21, m22, dx, dy};
    return S_OK;
}

// --- drawing attributes ---

STDMETHODIMP CInkDrawingAttributesObject::get_Color(long* colour)
{
    if (!colour)
        return E_POINTER;
    *colour = m_colour;
    return S_OK;
}

STDMETHODIMP CInkDrawingAttributesObject::put_Color(long colour)
{
    // A colour uses the low 24 bits only, the same range that DecodeInkStrokes accepts.
    if (colour < 0 || colour > 0xFFFFFF)
        return E_INVALIDARG;
    m_colour = colour;
    return S_OK;
}

STDMETHODIMP CInkDrawingAttributesObject::get_Width(float* width)
{
    if (!width)
        return E_POINTER;
    *width = m_width;
    return S_OK;
}

STDMETHODIMP CInkDrawingAttributesObject::put_Width(float width)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative widths.
    if (!(width >= 0) || !std::isfinite(width))
        return E_INVALIDARG;
    m_width = width;
    return S_OK;
}

// --- renderer ---

STDMETHODIMP CInkRendererObject::GetViewTransform(IInkTransform* transform)
{
    if (!transform)
        return E_POINTER;
    // Copies the numbers into the caller's object; changing that object later does not move the
    // view until SetViewTransform is called.
    return transform->SetTransform(m_xf.eM11, m_xf.eM12, m_xf.eM21, m_xf.eM22, m_xf.eDx, m_xf.eDy);
}

STDMETHODIMP CInkRendererObject::SetViewTransform(IInkTransform* transform)
{
    if (!transform)
        return E_POINTER;
    // Read into a local first, so a failing transform leaves the current view as it was.
    XFORM xf = {};
    const HRESULT hr = transform->GetTransform(&xf.eM11, &xf.eM12, &xf.eM21, &xf.eM22, &xf.eDx, &xf.eDy);
    if (SUCCEEDED(hr))
        m_xf = xf;
    return hr;
}

STDMETHODIMP CInkRendererObject::PixelToInkSpace(LONG_PTR hDC, long* x, long* y)
{
    if (!x || !y)
        return E_POINTER;
    // At 96 dots per inch a pixel is about 26.46 units: under the identity view pixel 96 becomes
    // 2540, and under a view scaled by 2 it becomes 1270.
    const double perPixel = kHimetricPerInch / DotsPerInch(hDC);
    double ix = 0, iy = 0;
    // x and y are both input and output. They are overwritten only after the inversion succeeds,
    // so on failure the caller still has its pixel.
    if (!Invert(m_xf, *x * perPixel, *y * perPixel, ix, iy))
        return E_FAIL;
    *x = Round(ix);
    *y = Round(iy);
    return S_OK;
}

STDMETHODIMP CInkRendererObject::InkSpaceToPixel(LONG_PTR hDC, long* x, long* y)
{
    if (!x || !y)
        return E_POINTER;
    const double perHimetric = DotsPerInch(hDC) / kHimetricPerInch;
    double vx = 0, vy = 0;
    // The view applies in ink units, before the change to pixels, so its offset counts in
    // HIMETRIC: an offset of 2540 moves the ink by one inch, 96 pixels at 96 dots per inch.
    Apply(m_xf, *x, *y, vx, vy);
    *x = Round(vx * perHimetric);
    *y = Round(vy * perHimetric);
    return S_OK;
}

STDMETHODIMP CInkRendererObject::Draw(LONG_PTR hDC, IInkStrokes* strokes)
{
    // Gives null for a collection of another implementation, whose strokes cannot be reached from
    // here.
    const InkStrokeList* list = CInkStrokesObject::StrokesOf(strokes);
    if (!hDC || !list)
        return E_INVALIDARG;
    HDC dc = reinterpret_cast<HDC>(hDC);
    const double perHimetric = DotsPerInch(hDC) / kHimetricPerInch;
    // A pen has one width, but the view may scale the axes differently, so the square root of the
    // area factor is used: scales of 2 and 8 give 4.
    const double scale = std::sqrt(std::fabs(double(m_xf.eM11) * m_xf.eM22 - double(m_xf.eM12) * m_xf.eM21));
    for (const InkStrokePtr& s : *list) {
        std::vector<POINT> pixels;
        for (const POINT& p : s->points) {
            // Works on copies, since InkSpaceToPixel overwrites its arguments and the stroke must
            // stay in ink space.
            long x = p.x, y = p.y;
            InkSpaceToPixel(hDC, &x, &y);
            pixels.push_back(POINT{x, y});
        }
        // A line needs two points; a stroke of one point gets a neighbour one pixel to the right
        // so that a dot shows.
        if (pixels.size() == 1)
            pixels.push_back(POINT{pixels[0].x + 1, pixels[0].y});
        // At least one pixel, so thin strokes stay visible when zoomed out. A width of 53 at 96
        // dots per inch and scale 1 is 53 * 96 / 2540, which rounds to 2.
        const int width = static_cast<int>(std::max(1L, Round(s->width * scale * perHimetric)));
        HPEN pen = ::CreatePen(PS_SOLID, width, s->colour);
        // The old pen must go back before the new one is deleted, as GDI does not delete a pen
        // that is still selected.
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::Polyline(dc, pixels.data(), static_cast<int>(pixels.size()));
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
    return S_OK;
}

// --- overlay ---

CInkOverlayObject::CInkOverlayObject()
    : m_pAttributes(new CInkDrawingAttributesObject), m_pRenderer(new CInkRendererObject),
      m_pInk(new CInkDispObject), m_pSelection(new CInkStrokesObject)
{
    // The marshaler takes the overlay as its outer object. If it cannot be created, m_pMarshaler
    // stays null and QueryInterface refuses IMarshal.
    m_pEvents = new CConnectionPoint(static_cast<IInkOverlay*>(this), this, DIID__IInkOverlayEvents);
    ::CoCreateFreeThreadedMarshaler(static_cast<IInkOverlay*>(this), &m_pMarshaler);
}

CInkOverlayObject::~CInkOverlayObject()
{
    // Sinks are let go before the connection point is deleted, while the overlay's other members
    // still exist.
    m_pEvents->DisconnectAll();
    delete m_pEvents;
    ReleaseAndClear(m_pMarshaler);
    ReleaseAndClear(m_pIcon);
    ReleaseAndClear(m_pAttributes);
    ReleaseAndClear(m_pRenderer);
    ReleaseAndClear(m_pInk);
    ReleaseAndClear(m_pSelection);
}

STDMETHODIMP CInkOverlayObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // IUnknown is always answered through the IInkOverlay base: COM compares that pointer to tell
    // objects apart, and the three bases have different addresses.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IInkOverlay))
        *ppv = static_cast<IInkOverlay*>(this);
    else if (IsEqualIID(riid, IID_IConnectionPointContainer))
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(riid, IID_IInkOverlayStandIn))
        *ppv = static_cast<IInkOverlayStandIn*>(this);
    else if (IsEqualIID(riid, IID_IMarshal) && m_pMarshaler)
        return m_pMarshaler->QueryInterface(riid, ppv);
    else
        return E_NOINTERFACE;
    // The IMarshal case has returned before this point, because the marshaler's QueryInterface
    // already counts the reference it hands out.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CInkOverlayObject::AddRef()
{
    return ::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CInkOverlayObject::Release()
{
    // The count is kept in a local because no member can be read after the delete.
    const LONG left = ::InterlockedDecrement(&m_nRefs);
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP CInkOverlayObject::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return E_NOTIMPL;
}

STDMETHODIMP CInkOverlayObject::get_hWnd(LONG_PTR* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = reinterpret_cast<LONG_PTR>(m_hWnd);
    return S_OK;
}

// The window and the ink change only while the overlay collects nothing.
STDMETHODIMP CInkOverlayObject::put_hWnd(LONG_PTR hwnd)
{
    if (m_bEnabled)
        return E_UNEXPECTED;
    HWND window = reinterpret_cast<HWND>(hwnd);
    if (!window || !::IsWindow(window))
        return E_INVALIDARG;
    m_hWnd = window;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_Enabled(VARIANT_BOOL* enabled)
{
    if (!enabled)
        return E_POINTER;
    *enabled = m_bEnabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::put_Enabled(VARIANT_BOOL enabled)
{
    // The window is checked again here, since it may have been destroyed after put_hWnd accepted
    // it. Disabling works without a window.
    if (enabled != VARIANT_FALSE && !(m_hWnd && ::IsWindow(m_hWnd)))
        return E_UNEXPECTED;
    m_bEnabled = enabled != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_DefaultDrawingAttributes(IInkDrawingAttributes** attributes)
{
    return InkReturn(m_pAttributes, attributes);
}

STDMETHODIMP CInkOverlayObject::get_Renderer(IInkRenderer** renderer)
{
    return InkReturn(m_pRenderer, renderer);
}

STDMETHODIMP CInkOverlayObject::get_Ink(IInkDisp** ink)
{
    return InkReturn(m_pInk, ink);
}

STDMETHODIMP CInkOverlayObject::putref_Ink(IInkDisp* ink)
{
    if (!ink)
        return E_POINTER;
    if (m_bEnabled)
        return E_UNEXPECTED;
    // The new ink is referenced before the old one is released, so putting back the ink already
    // held cannot destroy it.
    ink->AddRef();
    ReleaseAndClear(m_pInk);
    m_pInk = ink;
    // A selection belongs to the ink it was made in.
    ReleaseAndClear(m_pSelection);
    // The selection is never left null; having nothing selected is an empty collection.
    m_pSelection = new CInkStrokesObject;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_EditingMode(InkOverlayEditingMode* mode)
{
    if (!mode)
        return E_POINTER;
    *mode = m_mode;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::put_EditingMode(InkOverlayEditingMode mode)
{
    if (mode != IOEM_Ink && mode != IOEM_Delete && mode != IOEM_Select)
        return E_INVALIDARG;
    m_mode = mode;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_Selection(IInkStrokes** selection)
{
    return InkReturn(m_pSelection, selection);
}

STDMETHODIMP CInkOverlayObject::put_Selection(IInkStrokes* selection)
{
    const InkStrokeList* list = CInkStrokesObject::StrokesOf(selection);
    if (!list)
        return E_INVALIDARG;
    // Only strokes of the overlay's ink can be selected.
    InkStrokeList kept;
    // Null when the ink is another implementation's object. No stroke can then be matched, and the
    // selection becomes empty with S_OK.
    CInkDispObject* ink = dynamic_cast<CInkDispObject*>(m_pInk);
    // Strokes are matched by pointer, so one with equal points from another ink is dropped without
    // an error.
    for (const InkStrokePtr& s : *list)
        if (ink && std::find(ink->Strokes().begin(), ink->Strokes().end(), s) != ink->Strokes().end())
            kept.push_back(s);
    // Released only after the kept strokes are copied, as the list may belong to this very
    // selection when a caller puts back what it got.
    ReleaseAndClear(m_pSelection);
    m_pSelection = new CInkStrokesObject(std::move(kept));
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_MousePointer(InkMousePointer* pointer)
{
    if (!pointer)
        return E_POINTER;
    *pointer = m_pointer;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::put_MousePointer(InkMousePointer pointer)
{
    m_pointer = pointer;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::get_MouseIcon(IPictureDisp** icon)
{
    return InkReturn(m_pIcon, icon);
}

STDMETHODIMP CInkOverlayObject::putref_MouseIcon(IPictureDisp* icon)
{
    // Null is allowed and clears the icon. As with the ink, the reference is taken before the old
    // one is dropped.
    if (icon)
        icon->AddRef();
    ReleaseAndClear(m_pIcon);
    m_pIcon = icon;
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    // Enumeration is not offered: clients reach the event source by calling FindConnectionPoint
    // with the event interface's identifier.
    return E_NOTIMPL;
}

STDMETHODIMP CInkOverlayObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (!IsEqualIID(riid, DIID__IInkOverlayEvents))
        return CONNECT_E_NOCONNECTION;
    *point = m_pEvents;
    m_pEvents->AddRef();
    return S_OK;
}

STDMETHODIMP CInkOverlayObject::RaiseEvent(DISPID id, VARIANTARG* args, UINT count)
{
    return m_pEvents->Fire(id, args, count);
}

STDMETHODIMP_(ULONG) CInkOverlayObject::GetEventSinkCount()
{
    return static_cast<ULONG>(m_pEvents->GetSinkCount());
}
