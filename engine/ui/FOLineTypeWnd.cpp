#include "engine/ui/FOLineTypeWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOLineTypeWnd, CFOLinePickerWnd)

BEGIN_MESSAGE_MAP(CFOLineTypeWnd, CFOLinePickerWnd)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE, &CFOLineTypeWnd::OnChosen)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE + 1, &CFOLineTypeWnd::OnCancelled)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE + 2, &CFOLineTypeWnd::OnCustom)
END_MESSAGE_MAP()

CFOLineTypeWnd::CFOLineTypeWnd() : CFOLinePickerWndT<CFOLineTypeControl>(FO_MSG_LINE_TYPE_BASE)
{
}

BOOL CFOLineTypeWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved,
                             int nValue, BOOL bPopup)
{
    (void)dwStyle;
    (void)nReserved;
    return CreateHost(left, top, right, bottom, pOwner, nValue, bPopup, FALSE);
}
