// A whiteboard page's item in the page navigator: the engine's item frame
// with its shadow, the page's caption below it (white on the highlight
// colour and framed in navy when the page is selected), and the page itself
// shrunk into the frame.
#include "whiteboard/app/ExtDataModel.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOPageProperties.h"
#include "foundation/Guarded.h"
#include "framework/DC.h"

namespace {
const COLORREF kSelectedFrame = RGB(0, 0, 128);
}

CRect CExtDataModel::GetItemPictureRect() const
{
    const CFOPageProperties* pRecord = GetPageProperties();
    const CRect rc = pRecord ? pRecord->GetPageRect() : CRect(0, 0, 0, 0);
    return CRect(rc.left + 6, rc.top + 6, rc.right - 6, rc.top + 96);
}

void CExtDataModel::DrawItem(CDC* pDC, int nItem)
{
    if (!pDC)
        return;
    if (IsSelected())
        DrawItemWithNameSelected(pDC, nItem);
    else
        DrawItemWithName(pDC, nItem);
    DrawItemShape(GetItemPictureRect(), pDC);
}

void CExtDataModel::DrawItemWithName(CDC* pDC, int nItem)
{
    (void)nItem;
    Guarded(L"CExtDataModel", L"DrawItemWithName", [&] { DrawNamedItem(pDC, FALSE); });
}

void CExtDataModel::DrawItemWithNameSelected(CDC* pDC, int nItem)
{
    (void)nItem;
    Guarded(L"CExtDataModel", L"DrawItemWithNameSelected", [&] { DrawNamedItem(pDC, TRUE); });
}

void CExtDataModel::DrawNamedItem(CDC* pDC, BOOL bSelected)
{
    if (!pDC)
        return;
    const CFOPageProperties* pRecord = GetPageProperties();
    const CRect rc = pRecord ? pRecord->GetPageRect() : CRect(0, 0, 0, 0);
    const CRect rcPicture = GetItemPictureRect();
    const COLORREF crOldText = pDC->SetTextColor(bSelected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont& font = FOGetGlobals().fontMenu;
    CFont* pOldFont = font.GetSafeHandle() ? pDC->SelectObject(&font) : nullptr;

    // The engine's frame, its shadow two pixels off, stays visible beside
    // the picture drawn into it later.
    CFOMultiPageModel::DrawPageIcon(pDC, rcPicture.left, rcPicture.top, rcPicture.right, rcPicture.bottom);
    // Round the picture, not on it: the page's picture fills P afterwards.
    CBrush black(RGB(0, 0, 0));
    CRect rcFrame(rcPicture);
    rcFrame.InflateRect(1, 1);
    pDC->FrameRect(rcFrame, &black);
    CRect rcText(rc.left + 2, rc.top + 100, rc.right - 2, rc.bottom - 2);
    if (bSelected)
    {
        CBrush navy(kSelectedFrame);
        CRect rcOuter(rcPicture);
        rcOuter.InflateRect(2, 2);
        pDC->FrameRect(rcOuter, &navy);
        pDC->FillSolidRect(rcText, FOGetGlobals().clrHilite);
    }
    CString strCaption;
    strCaption.Format(L"%s", static_cast<LPCTSTR>(GetCaption()));
    pDC->DrawText(strCaption, rcText, DT_CENTER | DT_WORDBREAK);

    if (pOldFont)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
}
