/*
 * Wraps a memory DC that gets a white bitmap to draw on and gives that bitmap up on destruction.
 */
#include "engine/shapes/FOPreviewDC.h"

#include "framework/Exceptions.h"

IMPLEMENT_DYNAMIC(CFOPreviewDC, CDC)

CFOPreviewDC::CFOPreviewDC() : m_pOldBitmap(nullptr)
{
    if (!CreateCompatibleDC(nullptr))
        AfxThrowResourceException();
}

CFOPreviewDC::~CFOPreviewDC()
{
    // Putting the first bitmap back deselects the caller's, which cannot be deleted properly while
    // a DC holds it.
    if (m_pOldBitmap)
        SelectObject(m_pOldBitmap);
    DeleteDC();
}

BOOL CFOPreviewDC::CreateBitmap(int nWidth, int nHeight, CBitmap& bitmap)
{
    CClientDC screen(nullptr);
    if (!bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight))
        return FALSE;
    CGdiObject* pOld = SelectObject(&bitmap);
    // Only the first bitmap selected is the one to put back.
    if (!m_pOldBitmap)
        m_pOldBitmap = pOld;
    CRect rc(0, 0, nWidth, nHeight);
    FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    return TRUE;
}
