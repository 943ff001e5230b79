// The ink interfaces the whiteboard calls, under the Tablet PC platform's
// names: the overlay that collects and edits ink over a window, the ink of a
// page with its strokes, the renderer that maps ink space to pixels, drawing
// attributes (widths in HIMETRIC units) and view transforms.
//
// The interface identifiers are this program's own: the declarations carry
// only the calls the whiteboard makes, so a system ink component asked for
// them answers E_NOINTERFACE and the whiteboard goes on without ink. The
// class identifiers and the event interface are the platform's.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>
#include <olectl.h>

enum InkOverlayEditingMode
{
    IOEM_Ink = 0,
    IOEM_Delete = 1,
    IOEM_Select = 2,
};

enum InkMousePointer
{
    IMP_Default = 0,
    IMP_Custom = 99,
};

enum InkPersistenceFormat
{
    IPF_InkSerializedFormat = 0,
};

enum InkPersistenceCompressionMode
{
    IPCM_Default = 0,
};

enum InkBoundingBoxMode
{
    IBBM_Default = 0,
};

// The overlay's outgoing events, by the platform's numbering.
enum InkOverlayEventId
{
    DISPID_IOEStroke = 1,
    DISPID_IOECursorDown = 2,
    DISPID_IOENewPackets = 3,
    DISPID_IOENewInAirPackets = 4,
    DISPID_IOECursorButtonDown = 5,
    DISPID_IOECursorButtonUp = 6,
    DISPID_IOECursorInRange = 7,
    DISPID_IOECursorOutOfRange = 8,
    DISPID_IOESystemGesture = 9,
    DISPID_IOEGesture = 10,
    DISPID_IOETabletAdded = 11,
    DISPID_IOETabletRemoved = 12,
    DISPID_IOESelectionChanging = 15,
    DISPID_IOESelectionChanged = 16,
    DISPID_IOESelectionMoving = 17,
    DISPID_IOESelectionMoved = 18,
    DISPID_IOESelectionResizing = 19,
    DISPID_IOESelectionResized = 20,
    DISPID_IOEStrokesDeleting = 21,
    DISPID_IOEStrokesDeleted = 22,
    DISPID_IOEDblClick = 25,
    DISPID_IOEMouseDown = 27,
    DISPID_IOEMouseMove = 31,
    DISPID_IOEMouseUp = 32,
    DISPID_IOEMouseWheel = 33,
};

extern const CLSID CLSID_InkOverlay;
extern const CLSID CLSID_InkTransform;
extern const CLSID CLSID_InkDisp;
extern const IID DIID__IInkOverlayEvents;

extern const IID IID_IInkOverlay;
extern const IID IID_IInkDisp;
extern const IID IID_IInkStrokes;
extern const IID IID_IInkStrokeDisp;
extern const IID IID_IInkRenderer;
extern const IID IID_IInkDrawingAttributes;
extern const IID IID_IInkRectangle;
extern const IID IID_IInkTransform;

struct IInkRectangle : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Top(long* Units) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(long* Units) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bottom(long* Units) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Right(long* Units) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRectangle(long* Top, long* Left, long* Bottom, long* Right) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRectangle(long Top, long Left, long Bottom, long Right) = 0;
};

struct IInkTransform : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    // Scales what the transform maps so far.
    virtual HRESULT STDMETHODCALLTYPE ScaleTransform(float HorizontalMultiplier, float VerticalMultiplier) = 0;
    // Moves what the transform maps so far (after any scale).
    virtual HRESULT STDMETHODCALLTYPE Translate(float HorizontalComponent, float VerticalComponent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTransform(float* eM11, float* eM12, float* eM21, float* eM22, float* eDx,
                                                   float* eDy) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTransform(float eM11, float eM12, float eM21, float eM22, float eDx,
                                                   float eDy) = 0;
};

struct IInkDrawingAttributes : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Color(long* CurrentColor) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Color(long NewColor) = 0;
    // HIMETRIC units (0.01 mm).
    virtual HRESULT STDMETHODCALLTYPE get_Width(float* CurrentWidth) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Width(float NewWidth) = 0;
};

struct IInkStrokeDisp : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_ID(long* ID) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(InkBoundingBoxMode BoundingBoxMode,
                                                     IInkRectangle** Rectangle) = 0;
};

struct IInkStrokes : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Count(long* Count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Item(long Identifier, IInkStrokeDisp** Stroke) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(InkBoundingBoxMode BoundingBoxMode,
                                                     IInkRectangle** BoundingBox) = 0;
    virtual HRESULT STDMETHODCALLTYPE Add(IInkStrokeDisp* InkStroke) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddStrokes(IInkStrokes* InkStrokes) = 0;
    virtual HRESULT STDMETHODCALLTYPE Remove(IInkStrokeDisp* InkStroke) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveStrokes(IInkStrokes* InkStrokes) = 0;
};

struct IInkDisp : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Strokes(IInkStrokes** Strokes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Dirty(VARIANT_BOOL* Dirty) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Dirty(VARIANT_BOOL Dirty) = 0;
    // The strokes that come within the radius of the point (ink space).
    virtual HRESULT STDMETHODCALLTYPE HitTestCircle(long X, long Y, float radius, IInkStrokes** Strokes) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteStrokes(IInkStrokes* Strokes) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteStroke(IInkStrokeDisp* Stroke) = 0;
    // Packet data: a safe array of longs, x and y of each point in turn.
    virtual HRESULT STDMETHODCALLTYPE CreateStroke(VARIANT PacketData, VARIANT PacketDescription,
                                                   IInkStrokeDisp** Stroke) = 0;
    // The ink as a safe array of bytes; Load replaces the ink by such bytes
    // and fails, leaving the ink as it was, on bytes it cannot read.
    virtual HRESULT STDMETHODCALLTYPE Save(InkPersistenceFormat PersistenceFormat,
                                           InkPersistenceCompressionMode CompressionMode, VARIANT* Data) = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(VARIANT Data) = 0;
};

struct IInkRenderer : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE GetViewTransform(IInkTransform* ViewTransform) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewTransform(IInkTransform* ViewTransform) = 0;
    virtual HRESULT STDMETHODCALLTYPE Draw(LONG_PTR hDC, IInkStrokes* Strokes) = 0;
    virtual HRESULT STDMETHODCALLTYPE PixelToInkSpace(LONG_PTR hDC, long* x, long* y) = 0;
    virtual HRESULT STDMETHODCALLTYPE InkSpaceToPixel(LONG_PTR hdcDisplay, long* x, long* y) = 0;
};

struct IInkOverlay : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* CurrentWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_hWnd(LONG_PTR NewWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* Collecting) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL Collecting) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDrawingAttributes(IInkDrawingAttributes** CurrentAttributes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Renderer(IInkRenderer** CurrentInkRenderer) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Ink(IInkDisp** Ink) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_Ink(IInkDisp* NewInk) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EditingMode(InkOverlayEditingMode* EditingMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_EditingMode(InkOverlayEditingMode EditingMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Selection(IInkStrokes** Selection) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Selection(IInkStrokes* Selection) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MousePointer(InkMousePointer* MousePointer) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MousePointer(InkMousePointer MousePointer) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MouseIcon(IPictureDisp** MouseIcon) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_MouseIcon(IPictureDisp* MouseIcon) = 0;
};
