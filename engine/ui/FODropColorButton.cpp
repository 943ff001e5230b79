/*
 * Shows the stored colour as a swatch and takes new ones from the palette pop-up or, through
 * OnCustomPicked, from the colour dialog.
 */
#include "engine/ui/FODropColorButton.h"

#include "engine/ui/FOColorDialog.h"
#include "engine/ui/FOColorPaletteWnd.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

IMPLEMENT_DYNAMIC(CFODropColorButton, CFODropPickerButton)

CFODropColorButton::CFODropColorButton() : CFODropPickerButton(FO_MSG_COLOR_BASE, 0, 200, 150)
{
}

CFOPickerWnd* CFODropColorButton::MakePopup()
{
    return new CFOPopupColorPaletteWnd;
}

void CFODropColorButton::DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled)
{
    (void)bHot;
    CRect rc = rcArea;
    rc.DeflateRect(2, 2);
    CBrush brush(GetColor());
    CPen pen(PS_SOLID, 1, ::GetSysColor(bDisabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    // The old objects go back before the local pen and brush are destroyed, as GDI objects must
    // not be deleted while selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

BOOL CFODropColorButton::AskColor(COLORREF cr, COLORREF& crChosen)
{
    CFOColorDialog dlg;
    dlg.m_crColor = cr;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    crChosen = dlg.m_crColor;
    return TRUE;
}

void CFODropColorButton::OnCustomPicked(int nValue)
{
    // Read before SetColor replaces it, since the change test at the end needs the earlier colour.
    const COLORREF crOld = GetColor();
    COLORREF crNew = static_cast<COLORREF>(nValue);
    COLORREF crChosen = crNew;
    if (AskColor(crNew, crChosen))
    {
        crNew = crChosen;
        SetColor(crNew);
    }
    // Also runs after a cancel, with the reported colour. Choosing the colour already held sends
    // only the first notification; a different one sends both.
    ClosePopup(static_cast<int>(crNew));
    Tell(m_nNotifyBase, static_cast<int>(crNew));
    if (crNew != crOld)
        Tell(m_nNotifyBase + 3, static_cast<int>(crNew));
}
