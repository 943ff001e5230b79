/*
 * Keeps an off-screen bitmap of the page up to date and copies it to the window. Outside a hold,
 * UpdateRect stores a device rectangle as pending, invalidates it and has the view render at once;
 * Render tries PaintOverSavedPage, falls back to the view's PaintDirect, then clears the pending
 * rectangle. A later paint message reaches PaintView, which blits the finished buffer. Between
 * Hold and Release, rectangles are only gathered, then rendered together. The pending rectangle,
 * the kept page pixels and the flags live in the view's back buffer object, so they must be set
 * before the render that reads them.
 */
#include "engine/view/FOViewPainter.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FODibSection.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODrawView.h"

#include <algorithm>

CSize CFOViewPainter::BufferSize(const CRect& rcClient)
{
    // A client area of 800 x 600 gives 880 x 680, and an empty one still gives 81 x 81.
    return CSize(std::max(1, static_cast<int>(rcClient.Width())) + kBufferSlack,
                 std::max(1, static_cast<int>(rcClient.Height())) + kBufferSlack);
}

CRect CFOViewPainter::ClientOrLast(const CRect& rcClient, const CSize& sizeLast)
{
    return rcClient.IsRectEmpty() ? CRect(0, 0, sizeLast.cx, sizeLast.cy) : rcClient;
}

BOOL CFOViewPainter::UnitedRepaint(const CRect& rcA, const CRect& rcB, const CSize& sizeHandle, CRect& rcResult)
{
    rcResult = rcA;
    if (rcA.IsRectNull())
        rcResult = rcB;
    else if (!rcB.IsRectNull())
        rcResult.UnionRect(rcA, rcB);
    if (rcResult.IsRectNull())
        return FALSE;
    // With a 6 x 6 handle each side moves out by 6 / 2 + 2 = 5, so (10,10,20,20) united with an
    // all-zero rectangle becomes (5,5,25,25).
    rcResult.InflateRect(sizeHandle.cx / 2 + 2, sizeHandle.cy / 2 + 2);
    return TRUE;
}

CFOBackBuffer& CFOViewPainter::Buffer() const
{
    return m_view.m_buffer;
}

CFODataModel* CFOViewPainter::Model() const
{
    return m_view.m_pModel;
}

// --- back buffer ---

CRect CFOViewPainter::ClientRectOrLast() const
{
    CRect rc(0, 0, 0, 0);
    if (m_view.m_hWnd)
        m_view.GetClientRect(&rc);
    return ClientOrLast(rc, m_view.m_viewport.sizeLastWindow);
}

void CFOViewPainter::CreateBuffer()
{
    // An existing buffer is left as it is, so a buffer of another size needs ReleaseBuffer first.
    if (!Buffer().bBuffered || !Model() || !m_view.m_hWnd || m_view.HasBackBuffer())
        return;
    const CRect rc = ClientRectOrLast();
    CClientDC dc(&m_view);
    m_view.OnPrepareDC(&dc);
    const CSize size = BufferSize(rc);
    Buffer().Create(&dc, size.cx, size.cy);
}

void CFOViewPainter::ReleaseBuffer()
{
    Buffer().Release();
}

CRect CFOViewPainter::GetRepaintArea(CDC* pDC, BOOL& bFromUpdate)
{
    bFromUpdate = FALSE;
    CRect rcUpdate(0, 0, 0, 0);
    // FALSE asks for no background erase, and reading the rectangle does not validate it. Both
    // this and rcPending are in client pixels, so they are united before the conversion to logical
    // units.
    if (m_view.m_hWnd)
        ::GetUpdateRect(m_view.m_hWnd, &rcUpdate, FALSE);
    if (!Buffer().rcPending.IsRectEmpty())
        rcUpdate.UnionRect(rcUpdate, Buffer().rcPending);
    if (!rcUpdate.IsRectEmpty())
    {
        bFromUpdate = TRUE;
        m_view.DeviceToLogicalRect(rcUpdate);
        rcUpdate.NormalizeRect();
        return rcUpdate;
    }
    // Inside a paint message BeginPaint has already emptied the update region, so with no pending
    // rectangle an unbuffered paint arrives here and gets the paint DC's own clip, already in
    // logical units.
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    return rcClip;
}

BOOL CFOViewPainter::GetRenderedDeviceArea(CDC* pDC, CRect& rcDevice)
{
    BOOL bFromUpdate = FALSE;
    const CRect area = GetRepaintArea(pDC, bFromUpdate);
    if (!bFromUpdate)
    {
        rcDevice.SetRect(0, 0, Buffer().size.cx, Buffer().size.cy);
        return FALSE;
    }
    rcDevice = area;
    pDC->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    // This must stay the same rectangle PaintDirect clips to, because Render reports it to the
    // buffer state as the area that was rendered.
    rcDevice.InflateRect(1, 1);
    return TRUE;
}

void CFOViewPainter::Render()
{
    if (!Model() || !Buffer().bBuffered || !m_view.HasBackBuffer())
    {
        // What changes now is not rendered into the buffer.
        Buffer().saveUnder.Forget();
        Buffer().state.Lost();
        return;
    }
    // A hidden window only notes that a render is owed. The pending rectangle can be dropped
    // because RenderDeferred later covers the whole client area, and bPainting exempts that render
    // from being put off again.
    if (!Buffer().bPainting && m_view.m_hWnd && !::IsWindowVisible(m_view.m_hWnd))
    {
        Buffer().bRenderDeferred = TRUE;
        Buffer().rcPending.SetRectEmpty();
        Buffer().saveUnder.Forget();
        Buffer().state.Lost();
        return;
    }
    const int nSaved = Buffer().dc.SaveDC();
    m_view.OnPrepareDC(&Buffer().dc);
    CRect rcRendered;
    // The area is worked out while rcPending still stands; after it is cleared below, the same
    // call could describe a different area.
    GetRenderedDeviceArea(&Buffer().dc, rcRendered);
    if (!PaintOverSavedPage(&Buffer().dc))
        m_view.PaintDirect(&Buffer().dc);
    // The marks and the tab order are drawn over the page, not part of it.
    CRect rcOver(0, 0, 0, 0);
    // Tab order can touch everything rendered, while marks touch only the surroundings of the
    // selected shapes. The buffer state is told this area so that PaintOverSavedPage does not take
    // those pixels for bare page.
    if (m_view.IsDesignMode() && m_view.m_selection.m_bTabOrderMode)
        rcOver = rcRendered;
    else if (m_view.IsDesignMode() && Buffer().bMarksShown && !m_view.m_selection.IsEmpty())
        rcOver.IntersectRect(rcRendered, GetMarkedDeviceArea(m_view.m_selection));
    Buffer().state.Rendered(Model(), CFOSaveUnder::Stamp::Of(&Buffer().dc, Buffer().size), rcRendered, ClientRectOrLast(),
                           rcOver);
    Buffer().dc.RestoreDC(nSaved);
    Buffer().rcPending.SetRectEmpty();
}

void CFOViewPainter::RenderDeferred()
{
    Buffer().bRenderDeferred = FALSE;
    CRect rc;
    m_view.GetClientRect(&rc);
    // The paint DC has already validated the window, so the client area is set as pending
    // explicitly instead of relying on the update rectangle.
    Buffer().rcPending = rc;
    Buffer().bPainting = TRUE;
    m_view.RenderBackBuffer();
    Buffer().bPainting = FALSE;
}

void CFOViewPainter::Redraw(BOOL bErase, BOOL bUpdate)
{
    if (!Model() || !m_view.m_hWnd)
        return;
    CRect rc;
    m_view.GetClientRect(&rc);
    UpdateRect(rc, bErase, bUpdate);
}

void CFOViewPainter::UpdateRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate)
{
    if (!Model() || !m_view.m_hWnd)
        return;
    CRect rc(rcDevice);
    m_view.DeviceToLogicalRect(rc);
    rc.NormalizeRect();
    // The trip through logical units with one unit added makes up for rounding at the right and
    // bottom edges; at two pixels to a unit it adds two pixels there.
    rc.right += 1;
    rc.bottom += 1;
    m_view.LogicalToDeviceRect(rc);
    // During a hold the window is invalidated at once but nothing is rendered; Release renders the
    // gathered rectangle.
    if (Buffer().IsHeld())
    {
        Buffer().Gather(rc, bUpdate);
        ::InvalidateRect(m_view.m_hWnd, &rc, bErase);
        return;
    }
    // The order matters: the render reads rcPending, and UpdateWindow must come last because the
    // paint it triggers merely copies what the buffer holds by then.
    Buffer().rcPending = rc;
    ::InvalidateRect(m_view.m_hWnd, &rc, bErase);
    m_view.RenderBackBuffer();
    if (bUpdate)
        ::UpdateWindow(m_view.m_hWnd);
}

void CFOViewPainter::Hold()
{
    Buffer().Hold();
}

void CFOViewPainter::Release()
{
    FOHeldRender held;
    if (!Buffer().ReleaseHold(held))
        return;
    CRect rc(held.rcDevice);
    if (!Model() || !m_view.m_hWnd || (!held.bWhole && rc.IsRectEmpty()))
        return;
    // The separate rectangles were invalidated as UpdateRect gathered them, but a whole-window
    // repaint has to be invalidated here.
    if (held.bWhole)
    {
        m_view.GetClientRect(&rc);
        ::InvalidateRect(m_view.m_hWnd, &rc, FALSE);
    }
    Buffer().rcPending = rc;
    // Names the single shape put on or taken off the top, for this one render. It is cleared right
    // after, or a later unrelated render could wrongly reuse the page pixels kept under that
    // shape. A whole-window repaint passes none.
    Buffer().pTopChange = held.bWhole ? nullptr : held.pTopChange;
    m_view.RenderBackBuffer();
    Buffer().pTopChange = nullptr;
    if (held.bUpdate)
        ::UpdateWindow(m_view.m_hWnd);
}

void CFOViewPainter::InvalidateShape(CFODrawShape* pShape)
{
    if (!pShape || !m_view.m_hWnd)
        return;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    // The extra margin is in page units and scales with the zoom, so it is added before the
    // conversion, unlike the room for the marks.
    rc.InflateRect(pShape->GetExtraMargin(), pShape->GetExtraMargin());
    m_view.LogicalToDeviceRect(rc);
    // Room for the selection marks, whose size does not follow the zoom.
    rc.InflateRect(m_view.m_selection.m_sizeHandle.cx * 2 + 2, m_view.m_selection.m_sizeHandle.cy * 2 + 2);
    UpdateRect(rc, FALSE, FALSE);
}

CRect CFOViewPainter::GetMarkedDeviceArea(const CFOCompList& shapes)
{
    CRect rcAll = FOShapeListBounds(
        shapes,
        [](const CFODrawShape& s) {
            CRect rc = FONormalizedRect(s);
            rc.InflateRect(s.GetExtraMargin(), s.GetExtraMargin());
            return rc;
        },
        FO_BOUNDS_ENCLOSE_AFTER_NULL);
    m_view.LogicalToDeviceRect(rcAll);
    // Handles 6 pixels wide give 6 * 2 + 2 = 14 pixels on each side, the same allowance as in
    // InvalidateShape.
    rcAll.InflateRect(m_view.m_selection.m_sizeHandle.cx * 2 + 2, m_view.m_selection.m_sizeHandle.cy * 2 + 2);
    return rcAll;
}

void CFOViewPainter::InvalidateShapes(const CFOCompList& shapes)
{
    if (shapes.IsEmpty() || !m_view.m_hWnd)
        return;
    UpdateRect(GetMarkedDeviceArea(shapes), FALSE, FALSE);
}

void CFOViewPainter::InvalidateLogicalRect(const CRect& rcLogical)
{
    // Only a rectangle whose two corners coincide is skipped. A level line from (10,20) to (90,20)
    // has no height but is still repainted, since the two pixels added below give it an area.
    if (rcLogical.TopLeft() == rcLogical.BottomRight() || !m_view.m_hWnd)
        return;
    CRect rc(rcLogical);
    rc.NormalizeRect();
    m_view.LogicalToDeviceRect(rc);
    rc.InflateRect(2, 2);
    UpdateRect(rc, FALSE, FALSE);
}

void CFOViewPainter::HideMarks()
{
    // Only the flag changes here; marks already drawn stay in the buffer until a render covers
    // them.
    if (Buffer().bHideMarksTracking)
        Buffer().bMarksShown = FALSE;
}

void CFOViewPainter::ShowMarks()
{
    if (!Buffer().bHideMarksTracking)
        return;
    // The flag goes first because InvalidateShapes can render straight away, and that render reads
    // it.
    Buffer().bMarksShown = TRUE;
    m_view.InvalidateShapes(m_view.m_selection);
}

// --- painting ---

void CFOViewPainter::OnPaint()
{
    // Constructed before the model test so that the window is validated even without a model;
    // otherwise Windows would keep sending paint messages.
    CPaintDC dc(&m_view);
    if (!Model())
    {
        CRect rc;
        m_view.GetClientRect(&rc);
        dc.FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
        return;
    }
    m_view.OnPrepareDC(&dc);
    PaintView(&dc);
}

void CFOViewPainter::PaintView(CDC* pDC)
{
    if (!Model() || !pDC)
        return;
    // The buffer's screen pixels are not sent to a printer: a printing DC goes to the view's
    // PaintDirect, and the version in this class returns at once for it.
    if (!Buffer().bBuffered || !m_view.HasBackBuffer() || pDC->IsPrinting())
    {
        m_view.PaintDirect(pDC);
        return;
    }
    // The buffer is stale after changes made while the view was hidden, so it is brought up to
    // date before the copy.
    if (Buffer().bRenderDeferred)
        RenderDeferred();
    // OnPrepareDC may have set a zoom or scroll mapping on either DC. Both are put into plain
    // pixels so that the copy is one to one, and both get their mapping back afterwards.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    const int nBufSaved = Buffer().dc.SaveDC();
    Buffer().dc.SetMapMode(MM_TEXT);
    Buffer().dc.SetWindowOrg(0, 0);
    Buffer().dc.SetViewportOrg(0, 0);
    CPalette* pOldPalette = nullptr;
    if (Buffer().palette.GetSafeHandle())
    {
        pOldPalette = pDC->SelectPalette(&Buffer().palette, FALSE);
        pDC->RealizePalette();
    }
    CRect rc;
    m_view.GetClientRect(&rc);
    // Only the client area is copied; the slack on the right and bottom of the buffer is never
    // shown.
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &Buffer().dc, 0, 0, SRCCOPY);
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, FALSE);
    Buffer().dc.RestoreDC(nBufSaved);
    pDC->RestoreDC(nSaved);
}

void CFOViewPainter::PaintDirect(CDC* pDC)
{
    if (!Model() || !pDC || pDC->IsPrinting())
        return;
    BOOL bFromUpdate = FALSE;
    const CRect area = GetRepaintArea(pDC, bFromUpdate);
    if (area.IsRectEmpty())
        return;
    CRgn rgn;
    // An area taken from the clip box is already bounded by the DC, so only an update area needs a
    // clip region. The region is in device pixels, hence the conversion.
    if (bFromUpdate)
    {
        CRect rcDevice(area);
        pDC->LPtoDP(&rcDevice);
        rcDevice.NormalizeRect();
        rcDevice.InflateRect(1, 1);
        rgn.CreateRectRgnIndirect(&rcDevice);
        pDC->SelectClipRgn(&rgn);
    }
    // Later layers cover earlier ones: background, shapes, tab order, marks. PaintOverSavedPage
    // ends with the same upper layers, so a change to this order has to be made there too.
    m_view.DrawPageBackground(pDC, area);
    Model()->DrawShapes(pDC, area);
    if (m_view.m_selection.m_bTabOrderMode && m_view.IsDesignMode())
        Model()->DrawTabOrder(pDC, area);
    if (m_view.IsDesignMode() && Buffer().bMarksShown)
        m_view.DrawSelectionMarks(pDC, area);
    if (bFromUpdate)
        pDC->SelectClipRgn(nullptr);
}

void CFOViewPainter::PaintClippedRect(CDC* pDC, const CRect& rcLogical)
{
    if (!Model() || !pDC)
        return;
    CRect rcDevice(rcLogical);
    pDC->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcDevice);
    // Clips to exactly the given rectangle, without the extra pixel PaintDirect adds. At the end
    // the DC has no clip region, so one set by the caller does not survive.
    pDC->SelectClipRgn(&rgn);
    m_view.DrawPageBackground(pDC, rcLogical);
    Model()->DrawShapes(pDC, rcLogical);
    if (m_view.m_selection.m_bTabOrderMode)
        Model()->DrawTabOrder(pDC, rcLogical);
    if (Buffer().bMarksShown)
        m_view.DrawSelectionMarks(pDC, rcLogical);
    pDC->SelectClipRgn(nullptr);
}

void CFOViewPainter::FillPageBackground(CDC* pDC, const CRect& rc)
{
    if (!pDC)
        return;
    if (pDC->IsPrinting())
    {
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        return;
    }
    // Without a model or a form the fill falls back to the workspace colour and the page to white.
    CFOFormProperties* pForm = Model() ? Model()->GetFormProperties() : nullptr;
    // Outside the form the window shows the workspace colour.
    pDC->FillSolidRect(&rc, pForm ? pForm->GetBackColor() : ::GetSysColor(COLOR_APPWORKSPACE));
    // The whole rectangle has the outer colour by now; only its part inside the form is painted
    // over with the page's brush.
    CRect rcPage;
    if (!rcPage.IntersectRect(rc, m_view.GetFormRect()))
        return;
    if (CBrush* pBrush = pForm ? pForm->GetBackBrush(pDC) : nullptr)
        pDC->FillRect(&rcPage, pBrush);
    else
        pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
}

void CFOViewPainter::DrawPageBackground(CDC* pDC, const CRect& rc)
{
    m_view.FillPageBackground(pDC, rc);
    // Needs a model and does not test for one; the callers in this class check first.
    Model()->DrawBackground(pDC, rc);
}

void CFOViewPainter::DrawPage(CDC* pDC)
{
    if (!Model() || !pDC || pDC->IsPrinting())
        return;
    const CRect rcForm = m_view.GetFormRect();
    m_view.DrawPageBackground(pDC, rcForm);
    Model()->DrawAllShapes(pDC);
    // Rectangle fills with the current brush, so the null brush keeps the outline from covering
    // the shapes just drawn.
    CBrush* pOld = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    CPen* pOldPen = pDC->SelectObject(&Buffer().penSolid);
    pDC->Rectangle(&rcForm);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOld);
}

BOOL CFOViewPainter::RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels)
{
    if (!Model())
        return FALSE;
    const CRect rcForm = m_view.GetFormRect();
    HDC hdcScreen = nullptr;
    CDC screen;
    if (!pReferenceDC)
    {
        hdcScreen = ::GetDC(nullptr);
        screen.Attach(hdcScreen);
        pReferenceDC = &screen;
    }
    // A 32-bit DIB section, not a bitmap of the screen's kind: whoever takes
    // the picture (a file writer, the clipboard) reads its pixels as they
    // are, without a conversion.
    void* pBits = nullptr;
    // An empty form still gets a 1 x 1 bitmap. DrawFormInto runs only if the section was created
    // and attached.
    BOOL bDone = bitmap.Attach(FOCreateDibSection32(pReferenceDC->GetSafeHdc(),
                                                    std::max(1, static_cast<int>(rcForm.Width())),
                                                    std::max(1, static_cast<int>(rcForm.Height())), TRUE, &pBits)) &&
                 DrawFormInto(bitmap, pReferenceDC, rcForm);
    // The pointer leads into the bitmap's own memory, so it is valid only as long as the bitmap
    // exists. On failure the caller's variable is left untouched.
    if (bDone && ppPixels)
        *ppPixels = static_cast<const BYTE*>(pBits);
    if (hdcScreen)
    {
        // The CDC destructor would delete a handle it still holds, but one from GetDC must be
        // released, so it is detached first.
        screen.Detach();
        ::ReleaseDC(nullptr, hdcScreen);
    }
    return bDone;
}

const BYTE* CFOViewPainter::RenderPagePixels(CSize& size)
{
    size = CSize(0, 0);
    const BYTE* pPixels = nullptr;
    CSize drawn;
    // Asks for all s.cy rows before keeping the pointer, and fails if they are refused. The
    // caller's size stays (0,0) unless the whole call succeeds.
    const BOOL bDrawn = RenderPagePixels([&](const BYTE* p, CSize s, const CFOPagePicture::RowsReady& rowsReady) {
        if (rowsReady && !rowsReady(static_cast<int>(s.cy)))
            return FALSE;
        pPixels = p;
        drawn = s;
        return TRUE;
    });
    if (!bDrawn)
        return nullptr;
    size = drawn;
    return pPixels;
}

BOOL CFOViewPainter::RenderPagePixels(const CFOPagePicture::Reader& read)
{
    if (!Model() || !read)
        return FALSE;
    const CRect rcForm = m_view.GetFormRect();
    const CSize sizeForm(std::max(1, static_cast<int>(rcForm.Width())), std::max(1, static_cast<int>(rcForm.Height())));
    return Buffer().pagePicture.Draw(Model(), sizeForm, [&](CDC* pDC) { m_view.DrawPageBackground(pDC, rcForm); }, read);
}

BOOL CFOViewPainter::DrawFormInto(CBitmap& bitmap, CDC* pReferenceDC, const CRect& rcForm)
{
    CDC mem;
    if (!mem.CreateCompatibleDC(pReferenceDC))
        return FALSE;
    // OnPrepareDC is not called, so the new memory DC keeps its default mapping of one unit to a
    // pixel, whatever the view's zoom.
    CBitmap* pOld = mem.SelectObject(&bitmap);
    m_view.DrawPageBackground(&mem, rcForm);
    Model()->DrawAllShapes(&mem);
    // A bitmap can be selected into only one DC at a time, so it is taken out before the caller
    // uses it.
    mem.SelectObject(pOld);
    // Whoever reads the pixels in place must see every drawing done.
    ::GdiFlush();
    return TRUE;
}

void CFOViewPainter::UnionRects(const CRect& rcA, const CRect& rcB)
{
    CRect rc;
    if (UnitedRepaint(rcA, rcB, m_view.m_selection.m_sizeHandle, rc))
        UpdateRect(rc, FALSE, FALSE);
}

void CFOViewPainter::OnSysColorChange()
{
    // The colours are refreshed first, since Redraw renders the buffer with them.
    FOGetGlobals().UpdateSysColors();
    Redraw(FALSE, FALSE);
}

void CFOViewPainter::OnActivate(BOOL bActivate)
{
    // Negating both sides compares truth values, so any nonzero bActivate counts as active.
    if (!bActivate == !m_bActive)
        return;
    if (bActivate)
        m_bActive = TRUE;
    m_view.OnUpdate(nullptr, 0, nullptr);
    if (!bActivate != !m_bActive && m_view.m_hWnd)
    {
        const CFOCompList& selection = m_view.m_selection;
        if (!selection.IsEmpty())
            m_view.InvalidateShapes(selection);
        else
        {
            const CSize sizeHandle = m_view.m_selection.m_sizeHandle;
            const int hx = sizeHandle.cx / 2, hy = sizeHandle.cy / 2;
            // With no selection a fixed area at the form's top-left corner is repainted: 6-pixel
            // handles give offsets from -5 to 105 in both directions.
            CRect rc(-hx - 2, -hy - 2, hx + 102, hy + 102);
            rc.OffsetRect(m_view.GetFormRect().TopLeft());
            m_view.InvalidateLogicalRect(rc);
        }
    }
    m_bActive = bActivate ? TRUE : FALSE;
}

BOOL CFOViewPainter::PaintOverSavedPage(CDC* pDC)
{
    CFODrawShape* pTop = Buffer().pTopChange;
    // The pixels PaintDirect would touch.
    CRect rcDevice;
    // The area was grown by a pixel on each side, so a width or height of 2 means there was
    // nothing to render.
    if (!GetRenderedDeviceArea(pDC, rcDevice) || rcDevice.Width() <= 2 || rcDevice.Height() <= 2 ||
        Buffer().palette.GetSafeHandle())
    {
        // An unclipped render, or a palette the kept bitmap does not share.
        Buffer().saveUnder.Forget();
        return FALSE;
    }
    // Kept pixels are usable only for the same model, mapping and buffer size; after a scroll or
    // zoom they would land in the wrong place.
    const CFOSaveUnder::Stamp stamp = CFOSaveUnder::Stamp::Of(pDC, Buffer().size);
    if (!Buffer().saveUnder.HoldsFor(Model(), stamp))
        Buffer().saveUnder.Forget();
    CFODrawShape* pKept = Buffer().saveUnder.GetShape();
    const BOOL bNewShape = pTop && pTop != pKept;
    if (!bNewShape && !Buffer().saveUnder.Meets(rcDevice))
        return FALSE; // the kept pixels lie elsewhere and stay true
    CFODrawShape* pShape = bNewShape ? pTop : pKept;
    // The shape is drawn last, over the kept pixels: on the page it must be
    // the top shape.
    const CFOShapeList& shapes = Model()->GetShapes();
    const BOOL bOnPage = !shapes.IsEmpty() && shapes.GetTail() == pShape;
    // A shape still on the page but no longer last has others above it, and drawing it last would
    // cover them. A shape that has left the page passes this test, and its kept pixels then
    // uncover what was beneath.
    if (!bOnPage && shapes.Find(pShape))
    {
        Buffer().saveUnder.Forget();
        return FALSE;
    }
    // Only the shape's own insertion or removal, alone in the area to
    // render, leaves the page under it as kept.
    CRect rcPending(Buffer().rcPending), rcUpdate(0, 0, 0, 0), rcBoth;
    rcPending.NormalizeRect();
    ::GetUpdateRect(m_view.m_hWnd, &rcUpdate, FALSE);
    rcBoth.UnionRect(rcUpdate, rcPending);
    // If pending is (10,10,50,50) and the window's update area reaches out to (0,0,50,50), the
    // union differs, something else may have changed, and the page beneath is drawn afresh.
    const BOOL bReuse = pTop && !bNewShape && rcBoth == rcPending && Buffer().saveUnder.Covers(rcDevice);

    CRect rcLogical(rcDevice);
    pDC->DPtoLP(&rcLogical);
    rcLogical.NormalizeRect();
    // The extra unit makes up for rounding so that shapes touching the edge are drawn; the clip
    // region keeps the output within rcDevice.
    rcLogical.InflateRect(1, 1);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcDevice);
    // A shape just put on top, while the buffer shows every earlier change
    // of the page and nothing over it: the buffer is the page under it.
    CRect rcClient(ClientRectOrLast()), rcCopy;
    rcClient.InflateRect(1, 1);
    const BOOL bCopy = bNewShape && bOnPage && pDC == &Buffer().dc && !Buffer().bRenderDeferred &&
                       rcCopy.IntersectRect(rcDevice, rcClient) &&
                       Buffer().state.HoldsPage(Model(), stamp, rcDevice, ClientRectOrLast());
    // The page beneath comes from one of three sources: a copy of the buffer, the pixels already
    // kept, or a fresh drawing without the shape. The copy must be made before the shape is drawn
    // into the buffer below.
    if (bCopy)
    {
        CDC* pSave = Buffer().saveUnder.GetDC(&Buffer().dc, Buffer().size);
        if (!pSave)
        {
            Buffer().saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = Buffer().dc.SaveDC();
        Buffer().dc.SetMapMode(MM_TEXT);
        Buffer().dc.SetWindowOrg(0, 0);
        Buffer().dc.SetViewportOrg(0, 0);
        pSave->BitBlt(rcCopy.left, rcCopy.top, rcCopy.Width(), rcCopy.Height(), &Buffer().dc, rcCopy.left, rcCopy.top,
                      SRCCOPY);
        Buffer().dc.RestoreDC(nSaved);
        // Beyond the window the buffer shows nothing and was never
        // rendered: only what lies inside is kept.
        Buffer().saveUnder.Keep(Model(), pShape, stamp, rcCopy);
    }
    else if (!bReuse)
    {
        CDC* pSave = Buffer().saveUnder.GetDC(&Buffer().dc, Buffer().size);
        if (!pSave)
        {
            Buffer().saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = pSave->SaveDC();
        m_view.OnPrepareDC(pSave);
        // Pixels drawn under another mapping would not line up with the buffer, so a mismatch
        // drops them and leaves the work to PaintDirect.
        const BOOL bSameMapping = CFOSaveUnder::Stamp::Of(pSave, Buffer().size) == stamp;
        if (bSameMapping)
        {
            // The whole clipped area is filled, so the kept pixels depend on
            // the page alone, never on what the bitmap held before.
            pSave->SelectClipRgn(&rgn);
            m_view.DrawPageBackground(pSave, rcLogical);
            Model()->DrawShapesExcept(pSave, rcLogical, pShape);
            pSave->SelectClipRgn(nullptr);
        }
        pSave->RestoreDC(nSaved);
        if (!bSameMapping)
        {
            Buffer().saveUnder.Forget();
            return FALSE;
        }
        // A new shape starts a new record, while a redraw under the same shape only renews this
        // part of the existing one.
        if (bNewShape)
            Buffer().saveUnder.Keep(Model(), pShape, stamp, rcDevice);
        else
            Buffer().saveUnder.Refreshed(rcDevice);
    }
    pDC->SelectClipRgn(&rgn);
    // After a buffer copy the page is already in place in pDC, so nothing needs copying back.
    if (!bCopy)
        CopySavedPixels(pDC, rcDevice);
    // A removed shape is not drawn, which leaves the restored page showing.
    if (bOnPage)
        Model()->DrawOneShape(pDC, rcLogical, pShape);
    if (m_view.m_selection.m_bTabOrderMode && m_view.IsDesignMode())
        Model()->DrawTabOrder(pDC, rcLogical);
    if (m_view.IsDesignMode() && Buffer().bMarksShown)
        m_view.DrawSelectionMarks(pDC, rcLogical);
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

void CFOViewPainter::CopySavedPixels(CDC* pDC, const CRect& rcDevice)
{
    CDC* pSave = Buffer().saveUnder.GetDC(&Buffer().dc, Buffer().size);
    if (!pSave)
        return;
    // The caller's clip region is in device pixels, so it still bounds the copy after the mapping
    // is reset.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->BitBlt(rcDevice.left, rcDevice.top, rcDevice.Width(), rcDevice.Height(), pSave, rcDevice.left,
                rcDevice.top, SRCCOPY);
    pDC->RestoreDC(nSaved);
}
