// What the tools controller and the main frame ask of the page view, beyond
// the display modes and tools that the view's own files hold.
#include "whiteboard/app/SkelvinView.h"

#include "engine/model/FOMultiPageModel.h"
#include "whiteboard/app/PageImages.h"

BOOL CSkelvinView::IsToolArmed() const
{
    return GetCreateType() != 0 || GetMouseState() != FO_STATE_IDLE;
}

int CSkelvinView::GetCurrentPageId() const
{
    const CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(m_pModel);
    return pPage ? pPage->GetPageId() : -1;
}

// In overlay mode the frame itself is the layered window over the desktop.
HWND CSkelvinView::GetOverlayWnd() const
{
    if (m_modes.Mode() != DisplayOverlay)
        return nullptr;
    CWnd* pFrame = GetFrameWnd();
    return pFrame ? pFrame->m_hWnd : nullptr;
}

void CSkelvinView::InsertCapturedBitmap(HBITMAP hBitmap)
{
    ::InsertCapturedBitmap(hBitmap);
}
