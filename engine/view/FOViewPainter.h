// Putting the page on the screen. Every screen change goes through the back
// buffer: an operation marks a rectangle, the painter renders that area (and
// only the shapes that cross it) into the off-screen bitmap, and a paint
// copies the buffer to the window. The buffer's state lives in the view's
// CFOBackBuffer; this does the rendering, the repaints held while an
// operation makes several changes, and the renders over the page kept under
// its top shape. Hooks a derived view overrides (the render, the page's
// background, the marks) are called through the view.
#pragma once

#include "engine/view/FOPagePicture.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Geometry.h"

class CFOBackBuffer;
class CFOCompList;
class CFODataModel;
class CFODrawShape;
class CFODrawView;

class CFOViewPainter
{
public:
    explicit CFOViewPainter(CFODrawView& view) : m_view(view) {}
    CFOViewPainter(const CFOViewPainter&) = delete;
    CFOViewPainter& operator=(const CFOViewPainter&) = delete;

    // The back buffer is this much larger than the window in each
    // direction, so small growth of the window does not re-create it.
    static const int kBufferSlack = 80;
    // The buffer's size for a client area.
    static CSize BufferSize(const CRect& rcClient);
    // The client area, or while the window has none (hidden, minimised)
    // the size it had at its last sizing.
    static CRect ClientOrLast(const CRect& rcClient, const CSize& sizeLast);
    // The device area two rectangles repaint (an all-zero one counts as
    // absent), with room for marks of the half size given; FALSE when both
    // are absent.
    static BOOL UnitedRepaint(const CRect& rcA, const CRect& rcB, const CSize& sizeHandle, CRect& rcResult);

    // --- back buffer ---
    void CreateBuffer();
    void ReleaseBuffer();
    void Render();
    void Redraw(BOOL bErase, BOOL bUpdate);
    void UpdateRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate);
    void Hold();
    void Release();
    void InvalidateShape(CFODrawShape* pShape);
    void InvalidateShapes(const CFOCompList& shapes);
    void InvalidateLogicalRect(const CRect& rcLogical);
    void UnionRects(const CRect& rcA, const CRect& rcB);
    void HideMarks();
    void ShowMarks();

    // --- painting ---
    void OnPaint();
    void PaintView(CDC* pDC);
    void PaintDirect(CDC* pDC);
    void PaintClippedRect(CDC* pDC, const CRect& rcLogical);
    void FillPageBackground(CDC* pDC, const CRect& rc);
    void DrawPageBackground(CDC* pDC, const CRect& rc);
    void DrawPage(CDC* pDC);
    BOOL RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels);
    const BYTE* RenderPagePixels(CSize& size);
    BOOL RenderPagePixels(const CFOPagePicture::Reader& read);
    void OnSysColorChange();
    // Gaining activation takes effect before the update, so that it draws
    // as the active view; losing it repaints what showed activation.
    void OnActivate(BOOL bActivate);
    // Whether the view is the frame's active view.
    BOOL IsActive() const { return m_bActive; }

private:
    CFOBackBuffer& Buffer() const;
    CFODataModel* Model() const;
    CRect ClientRectOrLast() const;
    // The area to paint in logical units: the window's update rectangle
    // with the pending repaint rectangle, or the DC's clip box when nothing
    // is pending.
    CRect GetRepaintArea(CDC* pDC, BOOL& bFromUpdate);
    // The device pixels a render into pDC touches now: the repaint area
    // with a pixel around it, or the whole buffer when nothing is pending.
    // FALSE for the whole buffer.
    BOOL GetRenderedDeviceArea(CDC* pDC, CRect& rcDevice);
    // The device area of the shapes with room for their selection marks.
    CRect GetMarkedDeviceArea(const CFOCompList& shapes);
    // Renders the whole window that renders of a hidden view left waiting.
    void RenderDeferred();
    // The form's background and shapes drawn into a bitmap of its size
    // through a memory DC compatible with pReferenceDC.
    BOOL DrawFormInto(CBitmap& bitmap, CDC* pReferenceDC, const CRect& rcForm);
    // Renders the pending area over the kept page pixels; FALSE when they
    // cannot serve it and PaintDirect is to.
    BOOL PaintOverSavedPage(CDC* pDC);
    // Copies the kept pixels of a device rectangle into the DC.
    void CopySavedPixels(CDC* pDC, const CRect& rcDevice);

    CFODrawView& m_view;
    BOOL m_bActive = FALSE;
};
