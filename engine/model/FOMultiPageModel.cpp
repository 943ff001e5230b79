/*
 * Keeps a page's identity, caption and selection in a page record held among the model's
 * containers, and draws the page's navigator item from it. The getters and setters go through
 * GetPageProperties on each call, so no second copy of these values can drift from the record.
 * Drawing runs from DrawItem through one of two overridable variants to DrawNamedItem, which calls
 * DrawPageIcon for the picture.
 */
#include "engine/model/FOMultiPageModel.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOPageProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

IMPLEMENT_SERIAL(CFOMultiPageModel, CFODataModel, VERSIONABLE_SCHEMA | 3)

namespace {
// A COLORREF holds red in its lowest byte, so the paper below is red 255, green 254, blue 248.
const COLORREF kSelectedFrame = RGB(0, 0, 128);
const COLORREF kPagePaper = 0xF8FEFF;
}

// The record is added at once, so a new page can take its identifier and caption before it joins a
// manager.
CFOMultiPageModel::CFOMultiPageModel() : m_nExtra(0), m_pManager(nullptr)
{
    CFOPageProperties record;
    AddContainer(&record);
}

CFOMultiPageModel::~CFOMultiPageModel() = default;

// Both directions must keep the same order, base part first, or the text and number would be read
// from the wrong bytes.
void CFOMultiPageModel::Serialize(CArchive& ar)
{
    CFODataModel::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strExtra << m_nExtra;
    else
        ar >> m_strExtra >> m_nExtra;
}

void CFOMultiPageModel::CopyFrom(CFODataModel* pSource)
{
    CFODataModel::CopyFrom(pSource);
    // A source that is a plain data model gives only the base part; the extra text, number and
    // manager here then stay as they were.
    if (CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(pSource))
        if (pPage != this)
        {
            m_strExtra = pPage->m_strExtra;
            m_nExtra = pPage->m_nExtra;
            m_pManager = pPage->m_pManager;
        }
}

CString CFOMultiPageModel::GetPageNumberText()
{
    CString s;
    s.Format(L"%u", static_cast<unsigned>(GetPageId()));
    return s;
}

CString CFOMultiPageModel::GetPageLabelText()
{
    return GetCaption();
}

CFOPageProperties* CFOMultiPageModel::GetPageProperties() const
{
    return dynamic_cast<CFOPageProperties*>(FindContainer(FO_RECORD_PAGE));
}

// Without a record the answer is 0, which lies below the identifiers the manager hands out.
int CFOMultiPageModel::GetPageId() const
{
    const CFOPageProperties* p = GetPageProperties();
    return p ? p->GetPageId() : 0;
}

CString CFOMultiPageModel::GetCaption() const
{
    const CFOPageProperties* p = GetPageProperties();
    return p ? p->GetCaption() : CString();
}

BOOL CFOMultiPageModel::IsSelected() const
{
    const CFOPageProperties* p = GetPageProperties();
    return p ? p->IsSelected() : FALSE;
}

// Without a record the value is dropped silently, as in the two setters below.
void CFOMultiPageModel::SetPageId(int nId)
{
    if (CFOPageProperties* p = GetPageProperties())
        p->SetPageId(nId);
}

void CFOMultiPageModel::SetCaption(const CString& strCaption)
{
    if (CFOPageProperties* p = GetPageProperties())
        p->SetCaption(strCaption);
}

void CFOMultiPageModel::SetSelected(BOOL bSelected)
{
    if (CFOPageProperties* p = GetPageProperties())
        p->SetSelected(bSelected);
}

// --- the navigator item ---

void CFOMultiPageModel::DrawItem(CDC* pDC, int nItem)
{
    if (IsSelected())
        DrawItemWithNameSelected(pDC, nItem);
    else
        DrawItemWithName(pDC, nItem);
}

// The page must come from new, and nothing may touch it after this call.
void CFOMultiPageModel::DeletePage()
{
    delete this;
}

void CFOMultiPageModel::DrawItemWithName(CDC* pDC, int nItem)
{
    DrawNamedItem(pDC, nItem, FALSE);
}

void CFOMultiPageModel::DrawItemWithNameSelected(CDC* pDC, int nItem)
{
    DrawNamedItem(pDC, nItem, TRUE);
}

// The layout hangs on the thumbnail rectangle. For (10, 20, 110, 150) the icon is (16, 26, 104,
// 116), the selection frame lies two units outside it at (14, 24, 106, 118), and the text gets
// (12, 120, 108, 148).
void CFOMultiPageModel::DrawNamedItem(CDC* pDC, int nItem, BOOL bSelected)
{
    if (!pDC)
        return;
    const CFOPageProperties* pRecord = GetPageProperties();
    const CRect rc = pRecord ? pRecord->GetPageRect() : CRect(0, 0, 0, 0);
    const CRect rcIcon(rc.left + 6, rc.top + 6, rc.right - 6, rc.top + 96);
    DrawPageIcon(pDC, rcIcon.left, rcIcon.top, rcIcon.right, rcIcon.bottom);

    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(rcIcon, &black);
    const CRect rcText(rc.left + 2, rc.top + 100, rc.right - 2, rc.bottom - 2);
    if (bSelected)
    {
        CBrush navy(kSelectedFrame);
        pDC->FrameRect(CRect(rc.left + 4, rc.top + 4, rc.right - 4, rc.top + 98), &navy);
        pDC->FillSolidRect(rcText, FOGetGlobals().clrActiveCaption);
    }

    CString strText;
    strText.Format(L"%d.%s", nItem, static_cast<LPCTSTR>(GetCaption()));
    const COLORREF crOld = pDC->SetTextColor(bSelected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont& font = FOGetGlobals().fontMenu;
    // Without a created menu font the context keeps its own, and the null pointer tells the end of
    // the method to restore nothing.
    CFont* pOldFont = font.GetSafeHandle() ? pDC->SelectObject(&font) : nullptr;
    CRect rcDraw = rcText;
    pDC->DrawText(strText, rcDraw, DT_CENTER | DT_WORDBREAK);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
}

BOOL CFOMultiPageModel::DrawPageIcon(CDC* pDC, int left, int top, int right, int bottom)
{
    if (!pDC)
        return FALSE;
    CRect rc(left, top, right, bottom);
    CRect rcShadow = rc;
    rcShadow.OffsetRect(2, 2);
    // The shadow goes first, so the paper covers all of it but a strip of two units at the right
    // and bottom.
    pDC->FillSolidRect(rcShadow, FOGetGlobals().clr3DDkShadow);
    pDC->FillSolidRect(rc, kPagePaper);
    pDC->MoveTo(left + 4, top + 6);
    pDC->LineTo(right - 4, top + 6);
    pDC->MoveTo(left + 4, bottom - 6);
    pDC->LineTo(right - 4, bottom - 6);
    return TRUE;
}
