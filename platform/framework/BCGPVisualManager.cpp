/*
 * Paints bars, captions and control frames in system colours and keeps the two replaceable objects
 * behind that: the display state and the visual manager. Each has a static built-in instance, used
 * while no replacement is set, so the getters always have an object to return. Colours are read at
 * each call, so a changed scheme shows at the next paint. The classic and flat looks share
 * FillFramed and DrawTwoFrames and differ in the colours they pass.
 */
#include "framework/BCGPVisualManager.h"

#include "framework/DC.h"
#include "framework/Wnd.h"

namespace {

CBCGPDisplayState g_systemState;
// Not owned: a replacement must outlive its use here, or be taken back with Set(nullptr) before it
// is destroyed.
CBCGPDisplayState* g_pDisplayState = nullptr;

CBCGPVisualManager g_kitManager;
CBCGPVisualManager* g_pDefaultManager = nullptr;

} // namespace

// --- the display ---

BOOL CBCGPDisplayState::IsHighContrast() const
{
    HIGHCONTRASTW contrast = {};
    // The system call needs the size filled in; if the call fails, the answer is that high
    // contrast is off.
    contrast.cbSize = sizeof contrast;
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

int CBCGPDisplayState::GetBitsPerPixel(CDC* pDC) const
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return 0;
    // Planar devices spread a pixel over several planes: 1 bit on 4 planes gives 4, 32 bits on 1
    // plane gives 32. The 0 above stands for no device, not for a depth.
    return pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES);
}

CBCGPDisplayState& CBCGPDisplayState::Get()
{
    return g_pDisplayState ? *g_pDisplayState : g_systemState;
}

void CBCGPDisplayState::Set(CBCGPDisplayState* pState)
{
    g_pDisplayState = pState;
}

// --- the kit's manager ---

IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)

CBCGPVisualManager* CBCGPVisualManager::GetInstance()
{
    return g_pDefaultManager ? g_pDefaultManager : &g_kitManager;
}

void CBCGPVisualManager::SetDefaultManager(CBCGPVisualManager* pManager)
{
    // The previous manager is not deleted; null brings back the kit's own.
    g_pDefaultManager = pManager;
}

void CBCGPVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient, CRect, BOOL)
{
    // The clip rectangle and the non-client flag are ignored: the whole given rectangle is filled
    // either way.
    pDC->FillSolidRect(&rectClient, ::GetSysColor(COLOR_BTNFACE));
}

void CBCGPVisualManager::OnFillDialogBackground(CDC* pDC, CWnd*, const CRect& rect)
{
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void CBCGPVisualManager::FillFramed(CDC* pDC, const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    CRect frame = rect;
    // Shrinks a copy: (0, 0, 100, 20) becomes (1, 1, 99, 19), so a ring of face colour one pixel
    // wide stays outside the frame.
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, topLeft, bottomRight);
}

void CBCGPVisualManager::DrawTwoFrames(CDC* pDC, const CRect& rect, const COLORREF outer[2], const COLORREF inner[2])
{
    // Index 0 colours the left and top edges, index 1 the right and bottom. The inside of the
    // second frame is left unpainted, so a control's content survives.
    pDC->Draw3dRect(&rect, outer[0], outer[1]);
    CRect frame = rect;
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, inner[0], inner[1]);
}

void CBCGPVisualManager::OnFillHighlightedArea(CDC* pDC, const CRect& rect)
{
    // Light above and dark below makes the area look raised.
    FillFramed(pDC, rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
}

void CBCGPVisualManager::OnDrawControlBorder(CDC* pDC, const CRect& rect)
{
    // Dark above and light below, the reverse of the highlight, makes the control look sunken.
    const COLORREF outer[2] = {::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT)};
    const COLORREF inner[2] = {::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT)};
    DrawTwoFrames(pDC, rect, outer, inner);
}

COLORREF CBCGPVisualManager::OnFillCaptionBarArea(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // Returned to match the face colour just filled; the text itself is left to the caller.
    return ::GetSysColor(COLOR_BTNTEXT);
}

// --- the flat look ---

IMPLEMENT_DYNCREATE(CBCGPWinXPVisualManager, CBCGPVisualManager)

void CBCGPWinXPVisualManager::OnFillHighlightedArea(CDC* pDC, const CRect& rect)
{
    // One colour on all four sides takes away the raised effect.
    FillFramed(pDC, rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void CBCGPWinXPVisualManager::OnDrawControlBorder(CDC* pDC, const CRect& rect)
{
    const COLORREF outer[2] = {::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW)};
    const COLORREF inner[2] = {::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNHIGHLIGHT)};
    DrawTwoFrames(pDC, rect, outer, inner);
}
