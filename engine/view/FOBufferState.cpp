#include "engine/view/FOBufferState.h"

namespace {
BOOL Contains(const CRect& rcOuter, const CRect& rcInner)
{
    CRect rcBoth;
    rcBoth.UnionRect(rcOuter, rcInner);
    return rcBoth == rcOuter;
}
}

void CFOBufferState::Lost()
{
    m_bCurrent = FALSE;
    m_pModel = nullptr;
    m_rcOver.SetRectEmpty();
}

void CFOBufferState::Rendered(const CFODataModel* pModel, const CFOSaveUnder::Stamp& stamp, const CRect& rcDevice,
                              const CRect& rcClient, const CRect& rcOver)
{
    if (rcDevice.IsRectEmpty())
        return;
    if (Contains(rcDevice, rcClient))
    {
        // Every pixel the window shows was rendered just now.
        m_bCurrent = TRUE;
        m_pModel = pModel;
        m_stamp = stamp;
        m_rcClient = rcClient;
        m_rcOver = rcOver;
        return;
    }
    if (!m_bCurrent || pModel != m_pModel || !(stamp == m_stamp) || rcClient != m_rcClient)
    {
        // Part of the window under one page or mapping, part under another
        // or never rendered.
        Lost();
        return;
    }
    // What lay over the page inside the area is gone.
    if (!m_rcOver.IsRectEmpty() && Contains(rcDevice, m_rcOver))
        m_rcOver.SetRectEmpty();
    DrawnOver(rcOver);
}

void CFOBufferState::DrawnOver(const CRect& rcDevice)
{
    if (rcDevice.IsRectEmpty())
        return;
    if (m_rcOver.IsRectEmpty())
        m_rcOver = rcDevice;
    else
        m_rcOver.UnionRect(m_rcOver, rcDevice);
}

BOOL CFOBufferState::HoldsPage(const CFODataModel* pModel, const CFOSaveUnder::Stamp& stamp,
                               const CRect& rcDevice, const CRect& rcClient) const
{
    if (!m_bCurrent || !pModel || pModel != m_pModel || !(stamp == m_stamp) || rcClient != m_rcClient ||
        rcDevice.IsRectEmpty())
        return FALSE;
    CRect rcMeet;
    return !rcMeet.IntersectRect(rcDevice, m_rcOver);
}
