#include "engine/ui/FOLineWidthWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOLineWidthWnd, CFOLinePickerWnd)

BEGIN_MESSAGE_MAP(CFOLineWidthWnd, CFOLinePickerWnd)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE, &CFOLineWidthWnd::OnChosen)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE + 1, &CFOLineWidthWnd::OnCancelled)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE + 2, &CFOLineWidthWnd::OnCustom)
END_MESSAGE_MAP()

CFOLineWidthWnd::CFOLineWidthWnd() : CFOLinePickerWndT<CFOLineWidthControl>(FO_MSG_LINE_WIDTH_BASE)
{
}

BOOL CFOLineWidthWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved,
                             int nValue, BOOL bPopup)
{
    (void)dwStyle;
    (void)nReserved;
    return CreateHost(left, top, right, bottom, pOwner, nValue, bPopup, TRUE);
}
