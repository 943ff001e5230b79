// What a view's back buffer holds, as far as the renders into it tell: whether
// every change of the page so far reached it under one mapping, and where it
// may hold more than the page (selection marks, the tab order, a blend laid
// over the render). Where it holds the page alone, the page before a new top
// shape can be copied from it instead of drawing every shape there again.
#pragma once

#include "engine/view/FOSaveUnder.h"

class CFOBufferState
{
public:
    // The buffer's pixels are unknown: made anew, released, or a change of
    // the page was not rendered into it.
    void Lost();
    // rcDevice of the buffer was rendered from pModel under stamp, with
    // something beside the page drawn over rcOver (empty for nothing).
    // rcClient is the window's client area: a render covering it sets the
    // whole buffer.
    void Rendered(const CFODataModel* pModel, const CFOSaveUnder::Stamp& stamp, const CRect& rcDevice,
                  const CRect& rcClient, const CRect& rcOver);
    // Something beside the page was drawn over rcDevice after its render.
    void DrawnOver(const CRect& rcDevice);
    // The buffer shows pModel under stamp over rcDevice with nothing drawn
    // over it, for a window whose client area is rcClient.
    BOOL HoldsPage(const CFODataModel* pModel, const CFOSaveUnder::Stamp& stamp, const CRect& rcDevice,
                   const CRect& rcClient) const;

private:
    BOOL m_bCurrent = FALSE;
    const CFODataModel* m_pModel = nullptr;
    CFOSaveUnder::Stamp m_stamp = {};
    CRect m_rcClient = CRect(0, 0, 0, 0);
    CRect m_rcOver = CRect(0, 0, 0, 0);
};
