/*
 * Points the global links at their parts or, given null, back at the logging fallbacks; it only
 * assigns pointers and neither creates nor deletes a part.
 */
#include "whiteboard/app/AppWiring.h"

#include "whiteboard/app/AppLinks.h"

void WireParts(const WhiteboardParts& parts)
{
    g_pToolsLink = parts.pTools;
    g_pBalloonLink = parts.pBalloon;
    g_pDeskBarLink = parts.pDeskBar;
    g_pDrawToolBarLink = parts.pDrawToolBar;
}

void WireFrame(IMainFrameLink* pFrame)
{
    g_pMainFrameLink = pFrame;
}

void WireView(ISkelvinViewLink* pView)
{
    g_pViewLink = pView;
}

void WireTimerDisplay(ITimerDisplayLink* pTimer)
{
    g_pTimerDisplayLink = pTimer;
}

void UnwireTimerDisplay(ITimerDisplayLink* pTimer)
{
    // The cast reads where the link leads now: if display A was replaced by B, a late unwiring of
    // A changes nothing and B stays wired.
    if (pTimer != nullptr && static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink) == pTimer)
        g_pTimerDisplayLink = nullptr;
}

void WirePointerPane(IPointerPaneLink* pPane)
{
    g_pPointerPaneLink = pPane;
}

void UnwirePointerPane(IPointerPaneLink* pPane)
{
    if (pPane != nullptr && static_cast<IPointerPaneLink*>(g_pPointerPaneLink) == pPane)
        g_pPointerPaneLink = nullptr;
}

void UnwireParts()
{
    g_pToolsLink = nullptr;
    g_pBalloonLink = nullptr;
    g_pDeskBarLink = nullptr;
    g_pDrawToolBarLink = nullptr;
    g_pMainFrameLink = nullptr;
    g_pViewLink = nullptr;
    g_pTimerDisplayLink = nullptr;
    g_pPointerPaneLink = nullptr;
}
