/*
 * Supplies what the control shapes share: edge drawing, text measuring, default properties,
 * outline creation, input handling and integer storage. The edges are nested one-pixel rings whose
 * first colour goes to the top and left and whose second goes to the bottom and right.
 * FOPressState is a small state machine with two flags, pressed for the look and tracking for a
 * mouse press still in progress, and its methods return whether the event counts as a change.
 */
#include "engine/controls/FOControlShapeSupport.h"

#include "engine/model/DiagramGlobals.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

CRect FODeflated(const RECT& rc, int n)
{
    return CRect(rc.left + n, rc.top + n, rc.right - n, rc.bottom - n);
}

COLORREF FOControlFace()
{
    return FOGetGlobals().clrBtnFace;
}

// --- edges ---

void FODrawFlatFrame(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_BLACK, FO_CTRL_BLACK);
}

// Dark above and left with light below and right reads as sunken; FODrawRaisedEdge swaps the light
// and dark sides. Both take two pixels on each side, so content should start at FODeflated(rc, 2).
void FODrawSunkenEdge(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_GREY, FO_CTRL_WHITE);
    const CRect rcInner = FODeflated(rc, 1);
    pDC->Draw3dRect(&rcInner, FO_CTRL_BLACK, FOControlFace());
}

void FODrawRaisedEdge(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_WHITE, FO_CTRL_BLACK);
    const CRect rcInner = FODeflated(rc, 1);
    pDC->Draw3dRect(&rcInner, FOControlFace(), FO_CTRL_GREY);
}

void FODrawPressedFrame(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_BLACK, FO_CTRL_WHITE);
}

void FODrawArrowButton(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_SILVER, FO_CTRL_BLACK);
    const CRect rcInner = FODeflated(rc, 1);
    pDC->Draw3dRect(&rcInner, FO_CTRL_WHITE, FO_CTRL_DARK);
    // The face is filled over everything inside the two rings, so an arrow glyph has to be drawn
    // afterwards.
    const CRect rcFace = FODeflated(rc, 2);
    pDC->FillSolidRect(&rcFace, FOControlFace());
}

void FODrawEtchedFrame(CDC* pDC, const RECT& rc)
{
    pDC->Draw3dRect(&rc, FO_CTRL_DARK, FO_CTRL_WHITE);
    const CRect rcInner = FODeflated(rc, 1);
    pDC->Draw3dRect(&rcInner, FO_CTRL_WHITE, FO_CTRL_DARK);
}

void FODrawEtchedLine(CDC* pDC, const RECT& rc)
{
    const DiagramGlobals& globals = FOGetGlobals();
    pDC->Draw3dRect(&rc, globals.clrBtnShadow, globals.clrBtnHilite);
}

void FOFillGlyph(CDC* pDC, const POINT* pts, int nCount)
{
    // The shared brush exists once the engine is initialised; a picture
    // drawn before that (a thumbnail at start-up) takes the stock one.
    HBRUSH hBlack = static_cast<HBRUSH>(FOGetGlobals().brushBlack.GetSafeHandle());
    if (!hBlack)
        hBlack = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    // The old brush is put back after the polygon. Neither black brush belongs to this function,
    // so nothing is deleted.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBlack);
    pDC->Polygon(pts, nCount);
    ::SelectObject(pDC->m_hDC, hOld);
}

int FOCaptionWidth(CDC* pDC, const CString& strCaption)
{
    if (strCaption.IsEmpty())
        return 0;
    SIZE size = {0, 0};
    // Measurements come from the attribute DC when there is one, since output may be going to a
    // different device context.
    HDC hdc = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    ::GetTextExtentPoint32W(hdc, strCaption, strCaption.GetLength(), &size);
    return size.cx;
}

int FOControlLineHeight(CDC* pDC)
{
    TEXTMETRICW tm = {};
    HDC hdc = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    if (!::GetTextMetricsW(hdc, &tm))
        return 12;
    // The result is never below 12, even when the metrics cannot be read: a height of 9 with a
    // leading of 1 gives 12, and 16 with 0 gives 16.
    const int h = tm.tmHeight + tm.tmExternalLeading;
    return h < 12 ? 12 : h;
}

// --- defaults ---

void FOUseRecordDefaults(CFODrawShape& shape)
{
    CFOCompProperties record;
    record.SetPenWidth(1);
    record.SetPenColor(FO_CTRL_BLACK);
    shape.ReplaceProperty(&record);
}

// --- outline ---

void FOCreateControlOutline(CFODrawPortsShape& shape, const RECT& rc, const CString& strCaption)
{
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    shape.SetPointCount(4);
    shape.SetPoints(corners, 4);
    // The qualified name bypasses virtual dispatch. A plain Create would reach the control's own
    // override, which calls this function, and recurse without end.
    shape.CFODrawPortsShape::Create(rc, strCaption);
    shape.CreatePort(0.5, 0.5);
}

bool FOIsInControl(const CFODrawShape& shape, POINT pt)
{
    // PtInRect leaves out the right and bottom edges, so in a rectangle from 0 to 13 a point at x
    // 13 is outside.
    return shape.GetRect().PtInRect(pt) != FALSE;
}

// --- input ---

void FOReleaseOverControl(CFODrawShape& shape, POINT pt)
{
    shape.ApplyCursor();
    if (FOIsInControl(shape, pt))
        shape.RunClickAction();
}

void FOSetShapeMouseCapture(CFODrawShape& shape, BOOL bOn)
{
    // A shape has no window of its own, so the capture is taken by its owner window; without one
    // the call does nothing.
    HWND hOwner = shape.GetOwnerWnd() ? shape.GetOwnerWnd()->GetSafeHwnd() : nullptr;
    if (!hOwner)
        return;
    if (bOn)
        ::SetCapture(hOwner);
    else if (::GetCapture() == hOwner)
        ::ReleaseCapture();
}

bool FOPressState::ButtonDown()
{
    m_nPressed = 1;
    m_nTracking = 1;
    return true;
}

// Dragging off the control lifts the pressed look but keeps tracking, so dragging back presses it
// again. After a button down, moves out, out and in return true, false and true.
bool FOPressState::MouseMove(bool bInside)
{
    if (!m_nTracking)
        return false;
    const int nPressed = bInside ? 1 : 0;
    if (nPressed == m_nPressed)
        return false;
    m_nPressed = nPressed;
    return true;
}

bool FOPressState::ButtonUp()
{
    m_nPressed = 0;
    m_nTracking = 0;
    return true;
}

bool FOPressState::KeyDown(UINT nChar)
{
    if (nChar != FO_CTRL_PRESS_KEY)
        return false;
    // Tracking stays untouched, so mouse moves do not cancel a press made with the key alone.
    m_nPressed = 1;
    return true;
}

bool FOPressState::KeyUp(UINT nChar)
{
    if (nChar != FO_CTRL_PRESS_KEY || !m_nPressed)
        return false;
    m_nPressed = 0;
    return true;
}

bool FOPressState::Reset()
{
    // Tracking is tested as well because a drag that has left the control has pressed at 0 but is
    // still in progress.
    if (!m_nPressed && !m_nTracking)
        return false;
    m_nPressed = 0;
    m_nTracking = 0;
    return true;
}

// --- storage ---

void FOSerializeInt32(CArchive& ar, int& nValue)
{
    if (ar.IsStoring())
        ar << nValue;
    else
        ar >> nValue;
}
