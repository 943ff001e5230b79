// The page view's back buffer and what its paints need: the off-screen
// bitmap every render goes into, the area waiting to be rendered, the page
// kept under the top shape, what the buffer holds, the page picture, and
// the repaints held while an operation makes several changes. The view
// renders and paints; this keeps the state, and gathers held repaints into
// the one render their release asks for without a window.
#pragma once

#include "engine/view/FOBufferState.h"
#include "engine/view/FOPagePicture.h"
#include "engine/view/FOSaveUnder.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

class CFODrawShape;

// What the last release of held repaints renders.
struct FOHeldRender
{
    BOOL bWhole;               // the whole window
    BOOL bUpdate;              // the window is updated after the render
    CRect rcDevice;            // else the area gathered
    CFODrawShape* pTopChange;  // the one top shape all the changes put on or took off, or null
};

class CFOBackBuffer
{
public:
    CFOBackBuffer();
    ~CFOBackBuffer() { Release(); }
    CFOBackBuffer(const CFOBackBuffer&) = delete;
    CFOBackBuffer& operator=(const CFOBackBuffer&) = delete;

    // A bitmap of cx x cy compatible with pDC, selected into a memory DC
    // with the palette; FALSE (no buffer) when either cannot be made.
    BOOL Create(CDC* pDC, int cx, int cy);
    // The bitmap, its DC and the kept page go; the buffer's pixels are
    // unknown.
    void Release();
    BOOL Exists() const { return dc.GetSafeHdc() != nullptr; }
    // Selects and realises the palette in the buffer, keeping what it had
    // for the release.
    void SelectPalette();
    // Drops the palette copy, first taking it out of the buffer.
    void DropPalette();

    // Held repaints: nested holds; while held, a repaint of the page only
    // gathers its device area, and a repaint inside nOverlayRepaint changes
    // only what lies over the page.
    void Hold() { ++m_nHold; }
    BOOL IsHeld() const { return m_nHold > 0; }
    // The release renders the whole window.
    void HoldWhole() { m_bHeldWhole = TRUE; }
    void Gather(const CRect& rcDevice, BOOL bUpdate);
    // Ends one hold; TRUE at the last, with what it renders (the gathered
    // state is then forgotten).
    BOOL ReleaseHold(FOHeldRender& render);

    CDC dc;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
    CSize size = CSize(0, 0);
    // A copy of the program's palette (none on true-colour screens).
    CPalette palette;
    CPalette* pOldPalette = nullptr;
    // The device area the next render covers.
    CRect rcPending = CRect(0, 0, 0, 0);
    BOOL bBuffered = TRUE;
    // A view whose window is hidden (the whiteboard's frame stays hidden
    // until drawing starts) renders nothing until it is painted: a full
    // page of strokes would otherwise be drawn at every page change nobody
    // sees. Set while renders wait for the next paint, which renders the
    // whole window first; bPainting lets that paint render whatever the
    // window's state (a print of a hidden window paints too).
    BOOL bRenderDeferred = FALSE;
    BOOL bPainting = FALSE;
    // The page's pixels under its top shape, and while a change puts one
    // shape on the page or takes it off, that shape.
    CFOSaveUnder saveUnder;
    CFODrawShape* pTopChange = nullptr;
    // The nesting of the view's COverlayRepaint.
    int nOverlayRepaint = 0;
    // What the buffer holds: where it shows the page as it is, the page
    // under a new top shape is copied from it.
    CFOBufferState state;
    // The picture the page's pixels are drawn into for readers, kept.
    CFOPagePicture pagePicture;
    BOOL bMarksShown = TRUE;
    BOOL bHideMarksTracking = FALSE;
    // The selection marks' outline pen and fills (cyan, green for the
    // primary shape, the button face for a locked one), and the bands'
    // solid and dashed pens.
    CPen penDotted;
    CPen penSolid;
    CPen penDashed;
    CBrush brushGreen;
    CBrush brushFace;
    CBrush brushCyan;

private:
    int m_nHold = 0;
    CRect m_rcHeld = CRect(0, 0, 0, 0);
    BOOL m_bHeldWhole = FALSE;
    BOOL m_bHeldUpdate = FALSE;
    // Whether a held repaint changed the page (the held top change is then
    // the one change of them all, or null).
    BOOL m_bHeldPageChange = FALSE;
    CFODrawShape* m_pHeldTopChange = nullptr;
};
