// The line-width and line-type pickers as pop-ups dropped from a button:
// each places itself next to the button inside the work area, takes the
// focus, and hides itself when it loses activation.
#pragma once

#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthWnd.h"

// Style bit 0 of CreatePopup: below the anchor, left edges aligned;
// without it the pop-up opens at the anchor's bottom-right corner.
#define FO_POPUP_BELOW_ANCHOR 0x0001

// Where a pop-up of the given outer size opens for an anchor (both in
// screen coordinates) inside the work area: beside or above the anchor
// when it would reach the work area's right or bottom edge.
CPoint FOPlacePopup(DWORD dwStyle, const RECT& rcAnchor, CSize szWindow, const RECT& rcWorkArea);

class CFOPopupLineWidthWnd : public CFOLineWidthWnd
{
    DECLARE_DYNAMIC(CFOPopupLineWidthWnd)
public:
    // cx, cy: the client size. FALSE when the window cannot be made.
    virtual BOOL CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                             UINT nReserved = 0);

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

class CFOPopupLineTypeWnd : public CFOLineTypeWnd
{
    DECLARE_DYNAMIC(CFOPopupLineTypeWnd)
public:
    virtual BOOL CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                             UINT nReserved = 0);

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

    DECLARE_MESSAGE_MAP()
};
