/*
 * Takes button tips from the language strings and turns a press on the first two format buttons
 * into a posted command for the command owner.
 */
#include "whiteboard/deskbar/DrawToolBars.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/res/DrawToolBarRes.h"

IMPLEMENT_DYNAMIC(CExtToolBar, CBCGPToolBar)
IMPLEMENT_DYNAMIC(CDrawDropDownToolBar, CExtToolBar)
IMPLEMENT_DYNAMIC(CTBIndicator1, CExtToolBar)
IMPLEMENT_DYNAMIC(CTBIndicator2, CExtToolBar)
IMPLEMENT_DYNAMIC(CFormatToolBar, CExtToolBar)

BOOL CExtToolBar::OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const
{
    const CString text = LangLoadString(pButton->m_nID);
    const int nBreak = text.Find(L'\n');
    strTTText = nBreak < 0 ? CString() : text.Mid(nBreak + 1);
    return !strTTText.IsEmpty();
}

void CFormatToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nIndex = HitTest(point);
    if (nIndex == 0 || nIndex == 1) {
        // Posted, so the press handler returns before the picker opens. Skipping the base class
        // means no ordinary button click follows.
        if (CWnd* pOwner = GetCommandOwner())
            pOwner->PostMessage(WM_COMMAND, nIndex == 0 ? ID_LINE_WIDTH : ID_LINE_TYPE, 0);
        return;
    }
    CExtToolBar::OnLButtonDown(nFlags, point);
}
