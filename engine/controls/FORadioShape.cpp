/*
 * Each use of the caption cuts it into items again through GetItems, so no item list is kept that
 * could go stale. DrawItems and HitTestItem both place item i at i line heights below the top
 * edge, and the two must stay in step or clicks would land on the wrong row. Mouse input ends in
 * SelectAt, which stores the hit index, reports it and asks for a repaint.
 */
#include "engine/controls/FORadioShape.h"

#include "engine/shapes/FOFill.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

IMPLEMENT_SERIAL(CFORadioShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kRadioType = 7;
// Width of the column that holds the round buttons, before the texts.
const int kButtonColumn = 18;
}

CFORadioShape::CFORadioShape() : m_nSelected(0)
{
    FOUseRecordDefaults(*this);
    // The record's fill colour (button face) stays.
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kRadioType);
    m_bLine = FALSE;
    m_bText = TRUE;
}

CFORadioShape::CFORadioShape(const CFORadioShape& source)
    : CFOPressableShape<CFODrawPortsShape>(source), m_nSelected(source.m_nSelected)
{
}

CFORadioShape::~CFORadioShape() = default;

void CFORadioShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // The index follows the base record both ways; swapping the two calls would misread stored
    // pages.
    FOSerializeInt32(ar, m_nSelected);
}

BOOL CFORadioShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFORadioShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFORadioShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
}

CFODrawShape* CFORadioShape::Copy() const
{
    return new CFORadioShape(*this);
}

void CFORadioShape::GetItems(CStringArray& items) const
{
    // Cleared before the record is looked up, so a shape without a record yields an empty list and
    // not the caller's old items.
    items.RemoveAll();
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return;
    const CString& strCaption = pRecord->GetCaption();
    const int n = strCaption.GetLength();
    int nStart = 0;
    // Runs one step past the last character so that the end of the caption closes the last item.
    // For "A\r\n\r\nB" (n = 6), the break at 1 adds "A", those at 2, 3 and 4 find nothing pending,
    // and i = 6 adds "B".
    for (int i = 0; i <= n; ++i)
    {
        const bool bBreak = i == n || strCaption[i] == L'\r' || strCaption[i] == L'\n';
        if (!bBreak)
            continue;
        if (i > nStart)
            items.Add(strCaption.Mid(nStart, i - nStart));
        nStart = i + 1;
    }
}

int CFORadioShape::HitTestItem(POINT pt)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return -1;
    CStringArray items;
    GetItems(items);
    if (items.GetSize() == 0)
        return -1;
    // Measured as the shape is drawn: in the owner window's DC with the
    // shape's font (the screen's DC when the shape has no window yet).
    HWND hWnd = m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr;
    HDC hdc = ::GetDC(hWnd);
    if (!hdc)
        return -1;
    CDC dc;
    dc.Attach(hdc);
    CFont* pFont = pRecord->GetFont(&dc);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int h = FOControlLineHeight(&dc);
    const CRect rc = GetRect();
    int nHit = -1;
    int y = 0;
    for (int i = 0; i < static_cast<int>(items.GetSize()); ++i, y += h)
    {
        // With rc.top 100 and h 16, item 1 covers y from 116 up to but not including 132. The
        // button column counts in full, but the text only as wide as it measures, so the space
        // right of a short text hits nothing.
        const CRect rcButton(rc.left, rc.top + y, rc.left + kButtonColumn, rc.top + y + h);
        CRect rcText(rc.left + kButtonColumn, rc.top + y, rc.left + kButtonColumn, rc.top + y);
        dc.DrawText(items[i], &rcText, DT_SINGLELINE | DT_CALCRECT);
        if (rcButton.PtInRect(pt) || rcText.PtInRect(pt))
        {
            nHit = i;
            break;
        }
    }
    // The font must be out of the DC before the DC is released and the record drops the font.
    if (pOld)
        dc.SelectObject(pOld);
    dc.Detach();
    ::ReleaseDC(hWnd, hdc);
    // The font was made for this DC: the next drawing makes its own.
    pRecord->ResetFont();
    return nHit;
}

void CFORadioShape::SelectAt(POINT pt)
{
    m_press.ButtonUp();
    // Stored before the call to OnStateChanged, so an override that reads GetSelectedIndex sees
    // the new value. A miss passes on -1, and a click on the item already selected is reported
    // again.
    m_nSelected = HitTestItem(pt);
    OnStateChanged(m_nSelected);
    InvalidateBounds();
}

void CFORadioShape::OnLButtonDblClk(UINT, CPoint point)
{
    SelectAt(point);
}

void CFORadioShape::OnLButtonUp(UINT, CPoint point)
{
    FOReleaseOverControl(*this, point);
    SelectAt(point);
}

void CFORadioShape::DrawItems(CDC* pDC, BOOL bClassic)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int h = FOControlLineHeight(pDC);
    const CRect rc = GetRect();
    CStringArray items;
    GetItems(items);
    pDC->SaveDC();
    // Rows that do not fit are cut off at the shape's rectangle; RestoreDC lifts the clip again.
    pDC->IntersectClipRect(&rc);
    for (int i = 0; i < static_cast<int>(items.GetSize()); ++i)
    {
        const int nTop = rc.top + i * h;
        const CRect rcRow(rc.left, nTop, rc.right, nTop + h);
        // An index that is negative or past the last item equals no i, so no button is drawn as
        // selected.
        FODrawRadioGlyph(pDC, rcRow, i == m_nSelected, bClassic);
        CRect rcText(rc.left + kButtonColumn, nTop, rc.right, nTop + h);
        pDC->DrawText(items[i], &rcText, FO_CTRL_TEXT_TOP_LEFT);
    }
    pDC->RestoreDC(-1);
    pDC->SetBkMode(nOldMode);
}

void CFORadioShape::DrawFlat(CDC* pDC)
{
    DrawItems(pDC, FALSE);
}

void CFORadioShape::DrawBody(CDC* pDC)
{
    DrawItems(pDC, TRUE);
}
