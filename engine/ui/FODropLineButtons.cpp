/*
 * Draws the line width as a bar and the line type as a sample line, each in white while the button
 * is hot. The width button's custom path asks the dialog, stores the answer, closes the pop-up and
 * then reports a change.
 */
#include "engine/ui/FODropLineButtons.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthDlg.h"
#include "engine/ui/FOLineWidthWnd.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFODropLineWidthButton, CFODropPickerButton)
IMPLEMENT_DYNAMIC(CFODropLineTypeButton, CFODropPickerButton)

// --- line width ---

CFODropLineWidthButton::CFODropLineWidthButton()
    : CFODropPickerButton(FO_MSG_LINE_WIDTH_BASE, 0, 155, 200), m_crSample(RGB(0, 0, 0)),
      m_strNone(LangLoadString(IDS_FO_NONE))
{
}

CFOPickerWnd* CFODropLineWidthButton::MakePopup()
{
    return new CFOPopupLineWidthWnd;
}

void CFODropLineWidthButton::DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled)
{
    (void)bDisabled;
    const int v = m_nValue;
    if (v > 0)
    {
        const int mid = (rcArea.top + rcArea.bottom) / 2;
        // The bar is centred on the area: width 5 with mid 10 gives top 7 and bottom 12, so five
        // rows. Its height is not limited to the area.
        CRect bar(rcArea.left, mid - v / 2 - 1, rcArea.right, mid + v / 2);
        pDC->FillSolidRect(&bar, bHot ? RGB(255, 255, 255) : m_crSample);
        return;
    }
    CFont* pOld = nullptr;
    // The DC is not saved here, so the previous font is kept and selected again after the text.
    if (FOGetGlobals().fontMenu.GetSafeHandle() != nullptr)
        pOld = pDC->SelectObject(&FOGetGlobals().fontMenu);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bHot ? RGB(255, 255, 255) : RGB(0, 0, 0));
    CRect rc = rcArea;
    pDC->DrawText(m_strNone, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOld)
        pDC->SelectObject(pOld);
}

int CFODropLineWidthButton::AskCustomWidth(int nValue)
{
    CFOLineWidthDlg dlg(this);
    dlg.m_nWidth = nValue;
    // A cancel hands back the starting value, so the caller needs no separate case for it.
    return dlg.DoModal() == IDOK ? dlg.m_nWidth : nValue;
}

void CFODropLineWidthButton::OnCustomPicked(int nValue)
{
    // Kept before SetValue overwrites it; otherwise the test below could not see a change.
    const int nOld = m_nValue;
    const int nNew = AskCustomWidth(nValue);
    SetValue(nNew);
    ClosePopup(nNew);
    // From width 2, an answer of 5 is reported, while an answer of 2 only closes the pop-up.
    if (nNew != nOld)
        Tell(m_nNotifyBase + 3, nNew);
}

// --- line type ---

CFODropLineTypeButton::CFODropLineTypeButton() : CFODropPickerButton(FO_MSG_LINE_TYPE_BASE, PS_SOLID, 155, 125)
{
}

CFOPickerWnd* CFODropLineTypeButton::MakePopup()
{
    return new CFOPopupLineTypeWnd;
}

void CFODropLineTypeButton::DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled)
{
    (void)bDisabled;
    // The value is passed on as the pen style, which starts as PS_SOLID.
    FODrawLineTypeSample(pDC, m_nValue, rcArea.left, rcArea.right, (rcArea.top + rcArea.bottom) / 2,
                         bHot ? RGB(255, 255, 255) : RGB(0, 0, 0));
}
