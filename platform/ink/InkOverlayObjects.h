// The stand-in ink overlay and its parts: view transforms, drawing
// attributes and the renderer that maps ink space (HIMETRIC units through
// the view transform) to the pixels of a device context.
#pragma once

#include "ink/InkComObject.h"
#include "ink/InkStandIn.h"

// Enough for the pointer member below; the source file includes the full type, which it needs to
// delete the object.
class CConnectionPoint;

// Collects scale and move steps in one matrix. Each step acts on the result of those before it, so
// their order matters. The object has no effect on drawing until it is passed to the renderer's
// SetViewTransform.
class CInkTransformObject : public CInkComObject<IInkTransform>
{
public:
    CInkTransformObject() : CInkComObject(IID_IInkTransform) {}
    STDMETHODIMP Reset() override;
    STDMETHODIMP ScaleTransform(float sx, float sy) override;
    STDMETHODIMP Translate(float dx, float dy) override;
    STDMETHODIMP GetTransform(float* m11, float* m12, float* m21, float* m22, float* dx, float* dy) override;
    STDMETHODIMP SetTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;

private:
    // The order is m11, m12, m21, m22, dx, dy; these values are the identity, the same as Reset
    // restores.
    XFORM m_xf = {1, 0, 0, 1, 0, 0};
};

// A plain holder for a colour and a width. The setters refuse values out of range and then keep
// the previous ones.
class CInkDrawingAttributesObject : public CInkComObject<IInkDrawingAttributes>
{
public:
    CInkDrawingAttributesObject() : CInkComObject(IID_IInkDrawingAttributes) {}
    STDMETHODIMP get_Color(long* colour) override;
    STDMETHODIMP put_Color(long colour) override;
    STDMETHODIMP get_Width(float* width) override;
    STDMETHODIMP put_Width(float width) override;

private:
    long m_colour = 0;
    // In HIMETRIC units: 0.53 mm, about 2 pixels at 96 dots per inch.
    float m_width = 53.0f;
};

// Keeps a view of its own and does the conversions both ways. Resolution is asked of the device
// context at each call and not stored, so the same ink can go to devices of different resolution.
class CInkRendererObject : public CInkComObject<IInkRenderer>
{
public:
    CInkRendererObject() : CInkComObject(IID_IInkRenderer) {}
    STDMETHODIMP GetViewTransform(IInkTransform* transform) override;
    STDMETHODIMP SetViewTransform(IInkTransform* transform) override;
    STDMETHODIMP Draw(LONG_PTR hDC, IInkStrokes* strokes) override;
    STDMETHODIMP PixelToInkSpace(LONG_PTR hDC, long* x, long* y) override;
    STDMETHODIMP InkSpaceToPixel(LONG_PTR hDC, long* x, long* y) override;

private:
    // A copy of the numbers, not a reference to the caller's transform. It starts as the identity,
    // under which ink units map by resolution alone.
    XFORM m_xf = {1, 0, 0, 1, 0, 0};
};

// Collecting and editing need pointer input from a tablet; the stand-in
// keeps the overlay's state, its ink and selection, and raises its events
// when asked (IInkOverlayStandIn). It aggregates the free-threaded
// marshaler, as the platform's objects may be called from any apartment.
class CInkOverlayObject : public IInkOverlay, public IConnectionPointContainer, public IInkOverlayStandIn
{
public:
    CInkOverlayObject();
    virtual ~CInkOverlayObject();
    // Copying is ruled out because the members are raw counted pointers: two copies would release
    // the same objects twice.
    CInkOverlayObject(const CInkOverlayObject&) = delete;
    CInkOverlayObject& operator=(const CInkOverlayObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    // Late binding by name is not offered; callers use the interface's methods directly.
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    STDMETHODIMP get_hWnd(LONG_PTR* hwnd) override;
    STDMETHODIMP put_hWnd(LONG_PTR hwnd) override;
    STDMETHODIMP get_Enabled(VARIANT_BOOL* enabled) override;
    STDMETHODIMP put_Enabled(VARIANT_BOOL enabled) override;
    STDMETHODIMP get_DefaultDrawingAttributes(IInkDrawingAttributes** attributes) override;
    STDMETHODIMP get_Renderer(IInkRenderer** renderer) override;
    STDMETHODIMP get_Ink(IInkDisp** ink) override;
    STDMETHODIMP putref_Ink(IInkDisp* ink) override;
    STDMETHODIMP get_EditingMode(InkOverlayEditingMode* mode) override;
    STDMETHODIMP put_EditingMode(InkOverlayEditingMode mode) override;
    STDMETHODIMP get_Selection(IInkStrokes** selection) override;
    STDMETHODIMP put_Selection(IInkStrokes* selection) override;
    STDMETHODIMP get_MousePointer(InkMousePointer* pointer) override;
    STDMETHODIMP put_MousePointer(InkMousePointer pointer) override;
    STDMETHODIMP get_MouseIcon(IPictureDisp** icon) override;
    STDMETHODIMP putref_MouseIcon(IPictureDisp* icon) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    STDMETHODIMP RaiseEvent(DISPID id, VARIANTARG* args, UINT count) override;
    STDMETHODIMP_(ULONG) GetEventSinkCount() override;

private:
    // Starts at 1, the creator's own reference, which the creator must release. It changes only
    // through interlocked calls, since threads of any apartment may hold the object.
    volatile LONG m_nRefs = 1;
    IUnknown* m_pMarshaler = nullptr;
    // Created in the constructor and deleted in the destructor, so it is present for the overlay's
    // whole life.
    CConnectionPoint* m_pEvents = nullptr;
    // Not owned: the window can be destroyed while the overlay still holds the handle.
    HWND m_hWnd = nullptr;
    // While true, put_hWnd and putref_Ink answer E_UNEXPECTED; mode, selection and pointer can
    // still be changed.
    bool m_bEnabled = false;
    InkOverlayEditingMode m_mode = IOEM_Ink;
    InkMousePointer m_pointer = IMP_Default;
    // The one object among these that may be null, until a client sets an icon.
    IPictureDisp* m_pIcon = nullptr;
    IInkDrawingAttributes* m_pAttributes;
    IInkRenderer* m_pRenderer;
    // May be an ink of another implementation, as putref_Ink takes any; code that needs the stroke
    // list has to check the type first.
    IInkDisp* m_pInk;
    // Always a collection created by the overlay itself, never the caller's object, so later
    // changes to the caller's collection do not alter the selection.
    IInkStrokes* m_pSelection;
};
