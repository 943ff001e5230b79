/*
 * Lays out, draws and operates a grid of cells inside a host window, with an optional custom
 * button below it. The current choice is kept as a value, not an index; when no cell has that
 * value, the custom choice is taken as current. Mouse and key input changes the value, invalidates
 * the affected cells and posts messages to the host: the base number for a choice, plus 1 for
 * cancel and plus 2 for custom. A pop-up host is hidden after these. The grid variant drops the
 * custom button from its layout and also reports tracking and arrow moves.
 */
#include "engine/ui/FOPickerControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOItemGrid.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOPickerControl, CObject)
IMPLEMENT_DYNAMIC(CFOGridPickerControl, CFOPickerControl)

CFOPickerControl::CFOPickerControl(UINT nNotifyBase, int nRows, int nColumns, int nMargin, BOOL bShowCustom,
                                   UINT nCustomText)
    : m_nFrameKind(FO_FRAME_RAISED), m_nRows(nRows), m_nColumns(nColumns), m_bMenuFont(TRUE), m_bTabKeys(FALSE),
      m_bSeparator(FALSE), m_nNotifyBase(nNotifyBase), m_rcCellArea(0, 0, 0, 0), m_rcControl(0, 0, 0, 0),
      m_rcCustom(0, 0, 0, 0), m_rcSeparator(0, 0, 0, 0), m_rcCustomHome(0, 0, 0, 0), m_nCurrent(0), m_pHost(nullptr),
      m_bPopup(FALSE), m_bCustomPressed(FALSE), m_strCustom(LangLoadString(nCustomText)), m_bShowCustom(bShowCustom),
      m_nMargin(nMargin), m_nFocusInset(1)
{
}

CFOPickerControl::~CFOPickerControl() = default;

void CFOPickerControl::Serialize(CArchive& ar)
{
    (void)ar;
}

BOOL CFOPickerControl::Create(CWnd* pHost, int nValue, const RECT& rect, BOOL bPopup)
{
    // The rectangle and pop-up flag must be stored before UpdateLayout, which computes all
    // positions from them.
    m_rcControl = rect;
    m_pHost = pHost;
    m_nCurrent = nValue;
    m_bPopup = bPopup;
    UpdateLayout();
    return TRUE;
}

void CFOPickerControl::InitCellValues()
{
    for (int i = 0; i < GetCellCount(); ++i)
        GetCellAt(i).m_nValue = i;
}

// Reserves the bottom strip before dividing the rest into cells. With a control bottom of 200, a
// margin of 4 and a separator, the button spans 178 to 196, the separator 174 to 178, and the
// cells end at 172. Without the separator they end at 176.
void CFOPickerControl::UpdateLayout()
{
    InitCellValues();
    // An empty rectangle contains no point, so a hidden button cannot be hit.
    m_rcCustom.SetRectEmpty();
    const int left = m_rcControl.left + m_nMargin, right = m_rcControl.right - m_nMargin;
    int bottom = m_rcControl.bottom - m_nMargin;
    if (m_bShowCustom)
    {
        if (m_bSeparator)
        {
            m_rcSeparator.SetRect(left, bottom - 22, right, bottom - 18);
            bottom -= 24;
        }
        else
            bottom -= 20;
        m_rcCustom.SetRect(left, m_rcControl.bottom - m_nMargin - 18, right, m_rcControl.bottom - m_nMargin);
        m_rcCustomHome = m_rcCustom;
    }
    // A pop-up starts its cells 14 pixels down instead of 4, leaving space along its top edge.
    LayoutCells(left, m_rcControl.top + (m_bPopup ? 14 : 4), right, bottom);
}

// Fills the area row by row: with 3 columns, cell 7 is in column 1 of row 2. Rows and columns must
// not be zero.
void CFOPickerControl::LayoutCells(int left, int top, int right, int bottom)
{
    m_rcCellArea.SetRect(left, top, right, bottom);
    const double w = right - left, h = bottom - top;
    const double fx = 1.0 / m_nColumns, fy = 1.0 / m_nRows;
    for (int k = 0; k < GetCellCount(); ++k)
    {
        const int c = k % m_nColumns, r = k / m_nColumns;
        // Each edge is computed from the full width, so rounding does not add up and neighbours
        // share an edge. A width of 90 in 4 columns gives edges at 0, 22, 45, 67 and 90.
        GetCellAt(k).m_rect.SetRect(left + static_cast<int>(w * fx * c), top + static_cast<int>(h * fy * r),
                                    left + static_cast<int>(w * fx * (c + 1)),
                                    top + static_cast<int>(h * fy * (r + 1)));
    }
}

// Returns the first cell holding the current value, or -1 if none does, which callers treat as the
// custom choice.
int CFOPickerControl::CurrentIndex() const
{
    for (int i = 0; i < GetCellCount(); ++i)
    {
        if (GetCellAt(i).m_nValue == m_nCurrent)
            return i;
    }
    return -1;
}

void CFOPickerControl::DrawBackground(CDC* pDC)
{
    FODrawPickerBackground(pDC, m_rcControl, m_nMargin, m_bPopup);
}

void CFOPickerControl::DrawCell(CDC* pDC, int nIndex, BOOL bSelected)
{
    GetCellAt(nIndex).Draw(pDC, bSelected);
}

void CFOPickerControl::Draw(CDC* pDC)
{
    // Stays null when the menu font is not used, and the DC's font is then not restored at the
    // end.
    CFont* pOldFont = nullptr;
    if (m_bMenuFont && FOGetGlobals().fontMenu.GetSafeHandle() != nullptr)
        pOldFont = pDC->SelectObject(&FOGetGlobals().fontMenu);
    DrawBackground(pDC);
    for (int i = 0; i < GetCellCount(); ++i)
        DrawCell(pDC, i, GetCellAt(i).m_nValue == m_nCurrent);
    // The focus frame is drawn after all the cells, so a neighbour cannot paint over it.
    const int nCurrent = CurrentIndex();
    if (nCurrent >= 0)
        GetCellAt(nCurrent).DrawFocus(pDC);
    if (m_bShowCustom)
    {
        DrawSeparator(pDC);
        DrawCustomButton(pDC, nCurrent < 0);
        if (m_bCustomPressed)
            DrawCustomFocus(pDC);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

void CFOPickerControl::DrawSeparator(CDC* pDC)
{
    if (!m_bSeparator)
        return;
    CRect rcEtch = m_rcSeparator;
    // Leaves an etched line two pixels high out of the four that UpdateLayout reserves.
    rcEtch.bottom -= 2;
    pDC->Draw3dRect(&rcEtch, FOGetGlobals().clrBtnShadow, RGB(255, 255, 255));
}

void CFOPickerControl::DrawCustomButton(CDC* pDC, BOOL bCurrent)
{
    (void)bCurrent; // drawn the same either way
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rcCustom, m_bCustomPressed ? g.clrDarkFace : g.clrInfoTint);
    // Returns the button to its laid-out place before the caption is positioned.
    m_rcCustom = m_rcCustomHome;
    if (m_strCustom.IsEmpty())
        return;
    CRect rc = m_rcCustom;
    rc.DeflateRect(2, 2);
    DrawCustomCaption(pDC, rc);
}

void CFOPickerControl::DrawCustomCaption(CDC* pDC, CRect rc)
{
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strCustom, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
}

void CFOPickerControl::DrawCustomFocus(CDC* pDC)
{
    FODrawPickerFocus(pDC, m_rcCustom, m_nFocusInset);
}

void CFOPickerControl::FillFaceRect(CDC* pDC, int left, int top, int right, int bottom)
{
    FOFillFaceRect(pDC, left, top, right, bottom);
}

void CFOPickerControl::Draw3dFrame(CDC* pDC, RECT* pRect, int nKind)
{
    if (pRect)
        FODraw3dFrame(pDC, *pRect, nKind);
}

CFOPickerCell* CFOPickerControl::SelectAt(int x, int y)
{
    // The old index has to be found before m_nCurrent changes, or the previously selected cell
    // could not be redrawn.
    const int nOld = CurrentIndex();
    for (int i = 0; i < GetCellCount(); ++i)
    {
        CFOPickerCell& cell = GetCellAt(i);
        if (!cell.HitTest(x, y))
            continue;
        // A hit changes the selection at once, even on a mere mouse move. A point outside the
        // cells leaves it unchanged and returns null.
        m_nCurrent = cell.m_nValue;
        InvalidateCell(cell.GetBoundsRect());
        if (nOld >= 0)
            InvalidateCell(GetCellAt(nOld).GetBoundsRect());
        return &cell;
    }
    return nullptr;
}

void CFOPickerControl::OnSelect(int nValue, LPARAM lParam)
{
    Notify(m_nNotifyBase, nValue, lParam);
}

void CFOPickerControl::OnCancel(int nValue, LPARAM lParam)
{
    Notify(m_nNotifyBase + 1, nValue, lParam);
}

void CFOPickerControl::Notify(UINT nMessage, int nValue, LPARAM lParam)
{
    // Posted, so the host handles it after this input call has returned. The cast through UINT
    // keeps a negative value to 32 bits: -1 travels as 0xFFFFFFFF.
    if (m_pHost)
        m_pHost->PostMessage(nMessage, static_cast<WPARAM>(static_cast<UINT>(nValue)), lParam);
    if (m_bShowCustom)
        InvalidateCell(m_rcCustomHome);
    if (m_bPopup && m_pHost)
        m_pHost->ShowWindow(SW_HIDE);
}

void CFOPickerControl::PostCustom()
{
    // The message carries the value current at that moment, which the custom choice itself does
    // not change.
    if (m_pHost)
        m_pHost->PostMessage(m_nNotifyBase + 2, static_cast<WPARAM>(static_cast<UINT>(m_nCurrent)), 0);
    if (m_bPopup && m_pHost)
        m_pHost->ShowWindow(SW_HIDE);
}

void CFOPickerControl::OnMouseMove(UINT nFlags, int x, int y)
{
    (void)nFlags;
    CFOPickerCell* pHit = SelectAt(x, y);
    if (pHit)
        OnCellTracked(pHit);
    else if (m_bShowCustom && m_rcCustom.PtInRect(CPoint(x, y)))
    {
        // Moving over the button is enough to show it pressed; OnLButtonUp clears the flag.
        m_bCustomPressed = TRUE;
        InvalidateCell(m_rcCustomHome);
    }
}

void CFOPickerControl::OnLButtonUp(UINT nFlags, int x, int y)
{
    (void)nFlags;
    if (m_bCustomPressed)
    {
        m_bCustomPressed = FALSE;
        InvalidateCell(m_rcCustomHome);
    }
    // The release point decides, not the tracked selection, so letting go outside the cells and
    // the button reports nothing.
    for (int i = 0; i < GetCellCount(); ++i)
    {
        if (GetCellAt(i).HitTest(x, y))
        {
            OnSelect(GetCellAt(i).m_nValue, 0);
            return;
        }
    }
    if (m_bShowCustom && m_rcCustom.PtInRect(CPoint(x, y)))
        PostCustom();
}

void CFOPickerControl::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    (void)nFlags;
    (void)x;
    (void)y;
}

void CFOPickerControl::MoveSelection(int nValue)
{
    const int nOld = CurrentIndex();
    m_nCurrent = nValue;
    const int nNew = CurrentIndex();
    // A value that no cell holds belongs to the custom button, so that is redrawn instead.
    InvalidateCell(nNew >= 0 ? GetCellAt(nNew).GetBoundsRect() : m_rcCustomHome);
    if (nOld >= 0)
        InvalidateCell(GetCellAt(nOld).GetBoundsRect());
}

void CFOPickerControl::InvalidateCell(const RECT& rc)
{
    // Without a host window there is nothing to redraw, and selection changes still take effect.
    if (m_pHost == nullptr || m_pHost->GetSafeHwnd() == nullptr)
        return;
    CRect r = rc;
    // Adds two pixels on each side, so a cell from 10 to 30 invalidates 8 to 32 and drawing just
    // over its edge is refreshed too.
    r.InflateRect(2, 2);
    m_pHost->InvalidateRect(&r, TRUE);
}

void CFOPickerControl::FocusPreviousControl()
{
    CWnd* pParent = m_pHost ? m_pHost->GetParent() : nullptr;
    if (pParent)
    {
        if (CWnd* pPrev = pParent->GetNextDlgTabItem(m_pHost, TRUE))
            pPrev->SetFocus();
    }
}

void CFOPickerControl::OnTabKey()
{
    // A negative key state means Shift is held down: Shift+Tab goes back to the previous control,
    // plain Tab opens the custom choice if there is one.
    if (::GetKeyState(VK_SHIFT) < 0)
        FocusPreviousControl();
    else if (m_bShowCustom)
        PostCustom();
}

int CFOPickerControl::ArrowTarget(UINT nChar, int nIndex) const
{
    // Every cell of the rows counts: a move to a cell past the last is refused by the caller.
    return FOGridArrowTarget(nChar, nIndex, m_nRows * m_nColumns, m_nColumns, TRUE);
}

void CFOPickerControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    switch (nChar)
    {
    case VK_ESCAPE:
    case VK_CANCEL:
        // Escape and Return report to the host only from a pop-up; in an embedded picker they are
        // swallowed.
        if (m_bPopup)
            OnCancel(m_nCurrent, 0);
        return;
    case VK_RETURN:
        if (m_bPopup)
            OnSelect(m_nCurrent, 0);
        return;
    case VK_TAB:
        if (m_bTabKeys)
            OnTabKey();
        return;
    default:
        break;
    }
    // With a custom value there is no current index, so the arrows start from cell 0.
    const int nTarget = ArrowTarget(nChar, std::max(0, CurrentIndex()));
    // Ten cells in a grid of 3 rows by 4 columns can yield target 10 or 11. These have no cell, so
    // the selection stays.
    if (nTarget < 0 || nTarget >= GetCellCount())
        return;
    const int nValue = GetCellAt(nTarget).m_nValue;
    MoveSelection(nValue);
    OnArrowMoved(nValue);
}

// --- the grid pickers ---

void CFOGridPickerControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    // With a margin of 4, a pop-up's cells start 14 pixels down, below the caption band that
    // DrawBackground paints from 4 to 10.
    LayoutCells(m_rcControl.left + m_nMargin, m_rcControl.top + m_nMargin + (m_bPopup ? 10 : 0),
                m_rcControl.right - m_nMargin, m_rcControl.bottom - m_nMargin);
}

void CFOGridPickerControl::OnArrowMoved(int nValue)
{
    // Posts directly instead of through OnSelect, which would hide a pop-up after the first arrow
    // key.
    if (m_pHost)
        m_pHost->PostMessage(m_nNotifyBase, static_cast<WPARAM>(nValue), 0);
}

void CFOGridPickerControl::OnCellTracked(CFOPickerCell* pCell)
{
    // An embedded grid reports a choice as soon as the mouse moves over a cell. A pop-up waits for
    // the button release or Return.
    if (!m_bPopup)
        OnSelect(pCell->m_nValue, 0);
}

void CFOGridPickerControl::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    (void)nFlags;
    CFOPickerCell* pHit = SelectAt(x, y);
    // The lParam lets the host tell a double click from a plain choice, which carries 0.
    if (pHit && !m_bPopup)
        OnSelect(pHit->m_nValue, FO_PICKER_DOUBLE_CLICK);
}

void CFOGridPickerControl::DrawBackground(CDC* pDC)
{
    // The base background serves pop-ups without a framed face; all other cases are painted below.
    if (m_bPopup && !m_bFramedFace)
    {
        CFOPickerControl::DrawBackground(pDC);
        return;
    }
    pDC->FillSolidRect(&m_rcControl, FOGetGlobals().clrBtnFace);
    if (m_bPopup)
    {
        CRect band(m_rcControl.left + m_nMargin, m_rcControl.top + 4, m_rcControl.right - m_nMargin,
                   m_rcControl.top + 10);
        pDC->FillSolidRect(&band, FOGetGlobals().clrActiveCaption);
    }
    // The frame goes on last, over the face and the band, and works on a copy because Draw3dFrame
    // takes a non-const rectangle.
    CRect rc = m_rcControl;
    Draw3dFrame(pDC, &rc, m_nFrameKind);
}
