/*
 * Paints the backgrounds and hint text of the panes, leaving colours and drawing to the visual
 * manager. Each function works from the pane's current client size and keeps nothing between
 * calls.
 */
#include "whiteboard/deskbar/PaneLook.h"

#include "framework/DC.h"
#include "framework/Wnd.h"
#include "whiteboard/app/VqVisualManager.h"

void ErasePaneBackground(CWnd* pPane, CDC* pDC, int nHeaderId)
{
    CRect client;
    pPane->GetClientRect(&client);
    // Starts with no height; without the marker control it stays empty and no header is drawn.
    CRect header(client.left, client.top, client.right, client.top);
    if (CWnd* pMarker = pPane->GetDlgItem(nHeaderId)) {
        CRect marker;
        pMarker->GetWindowRect(&marker);
        pPane->ScreenToClient(&marker);
        header.bottom = marker.bottom;
    }
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    look.DrawPaneBackground(pDC, pPane, client);
    if (!header.IsRectEmpty())
        look.DrawPaneHeader(pDC, pPane, header);
}

void PaintPaneHint(CWnd* pPane, CDC* pDC, const CString& text)
{
    CRect client;
    pPane->GetClientRect(&client);
    CRect box(0, 0, client.Width(), 60);
    // A pane 200 wide gives the text the box (5, 5, 195, 55).
    box.DeflateRect(5, 5);
    CVqVisualManager::GetInstance().DrawPaneHintText(pDC, box, text);
}

void EraseBandedPane(CWnd* pPane, CDC* pDC)
{
    CRect client;
    pPane->GetClientRect(&client);
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    look.DrawPaneHeader(pDC, pPane, client);
    CRect below = client;
    below.top = 60;
    // A pane less than 60 high has no room below the band, so the header fill is all it gets.
    if (!below.IsRectEmpty())
        look.DrawPaneBackground(pDC, pPane, below);
}
