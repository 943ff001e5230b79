// What the line-type and line-width pickers share. A picker has no window
// of its own: its host window hands it the paint DC, the mouse and the keys.
// Its cells are a column of sample rows, one value each; the current value
// is drawn selected and focused, and picking a cell posts the chosen
// notification to the host. The pickers differ in their cells' samples, in
// their layout and keys and in whether they have a custom button.
#pragma once

#include "engine/model/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CDC;

// One row of a picker.
class CFOLinePickerCell : public CObject
{
    DECLARE_DYNAMIC(CFOLinePickerCell)
public:
    CFOLinePickerCell();
    ~CFOLinePickerCell() override;

    // Left and top inclusive, right and bottom exclusive.
    virtual BOOL HitTest(int x, int y) const;
    virtual void PrepareDC(CDC* pDC);
    virtual void Draw(CDC* pDC, BOOL bSelected) = 0;
    virtual void DrawFocus(CDC* pDC);
    virtual void EndDraw(CDC* pDC);

    CRect m_rect;
    COLORREF m_crColor;
    int m_nValue;
    CBrush* m_pBrush; // made on first use
    int m_nInset;

private:
    CFOLinePickerCell(const CFOLinePickerCell&) = delete;
    CFOLinePickerCell& operator=(const CFOLinePickerCell&) = delete;
};

template <class TCell, int kCells>
class CFOLinePickerControlT : public CObject
{
public:
    static constexpr int kCellCount = kCells;

    virtual BOOL Create(CWnd* pHost, int nValue, const RECT& rect, BOOL bPopup)
    {
        m_rcControl = rect;
        m_pHost = pHost;
        m_nCurrent = nValue;
        m_bPopup = bPopup;
        UpdateLayout();
        return TRUE;
    }
    virtual void UpdateLayout() = 0;

    // The background, the cells with the current one focused, and the custom
    // button when the picker shows one.
    virtual void Draw(CDC* pDC)
    {
        CFont* pOldFont = nullptr;
        if (FOGetGlobals().fontMenu.GetSafeHandle() != nullptr)
            pOldFont = pDC->SelectObject(&FOGetGlobals().fontMenu);
        FODrawPickerBackground(pDC, m_rcControl, m_nMargin, m_bPopup);
        for (TCell& cell : m_cells)
            cell.Draw(pDC, cell.m_nValue == m_nCurrent);
        const int nCurrent = CurrentIndex();
        if (nCurrent >= 0)
            m_cells[nCurrent].DrawFocus(pDC);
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
    virtual void DrawCustomButton(CDC* pDC, BOOL bCurrent) = 0;

    // Makes the cell under the point current; null when none is there.
    virtual TCell* SelectAt(int x, int y)
    {
        const int nOld = CurrentIndex();
        for (TCell& cell : m_cells)
        {
            if (!cell.HitTest(x, y))
                continue;
            m_nCurrent = cell.m_nValue;
            InvalidateCell(cell.m_rect);
            if (nOld >= 0)
                InvalidateCell(m_cells[nOld].m_rect);
            return &cell;
        }
        return nullptr;
    }
    // Post the chosen (base) or cancelled (base + 1) notification to the
    // host, which hides itself in a pop-up.
    virtual void OnSelect(int nValue, LPARAM lParam) { Notify(m_nNotifyBase, nValue, lParam); }
    virtual void OnCancel(int nValue, LPARAM lParam) { Notify(m_nNotifyBase + 1, nValue, lParam); }
    virtual void DrawCustomFocus(CDC* pDC) { FODrawPickerFocus(pDC, m_rcCustom, m_nFocusInset); }

    void OnMouseMove(UINT nFlags, int x, int y)
    {
        (void)nFlags;
        if (SelectAt(x, y) == nullptr && m_bShowCustom && m_rcCustom.PtInRect(CPoint(x, y)))
        {
            m_bCustomPressed = TRUE;
            InvalidateCell(m_rcCustomHome);
        }
    }
    // A release over a cell chooses its value; over the custom button it
    // posts the custom notification.
    void OnLButtonUp(UINT nFlags, int x, int y)
    {
        (void)nFlags;
        if (m_bCustomPressed)
        {
            m_bCustomPressed = FALSE;
            InvalidateCell(m_rcCustomHome);
        }
        for (TCell& cell : m_cells)
        {
            if (cell.HitTest(x, y))
            {
                OnSelect(cell.m_nValue, 0);
                return;
            }
        }
        if (m_bShowCustom && m_rcCustom.PtInRect(CPoint(x, y)))
            PostCustom();
    }
    void MoveSelection(int nValue)
    {
        const int nOld = CurrentIndex();
        m_nCurrent = nValue;
        const int nNew = CurrentIndex();
        InvalidateCell(nNew >= 0 ? m_cells[nNew].m_rect : m_rcCustomHome);
        if (nOld >= 0)
            InvalidateCell(m_cells[nOld].m_rect);
    }
    void InvalidateCell(const RECT& rc)
    {
        if (m_pHost == nullptr || m_pHost->GetSafeHwnd() == nullptr)
            return;
        CRect r = rc;
        r.InflateRect(2, 2);
        m_pHost->InvalidateRect(&r, TRUE);
    }

    int GetCurrentValue() const { return m_nCurrent; }
    BOOL IsPopup() const { return m_bPopup; }
    const TCell& GetCell(int i) const { return m_cells[i]; }

protected:
    // nNotifyBase: the chosen message; cancelled and custom follow it.
    CFOLinePickerControlT(UINT nNotifyBase, BOOL bShowCustom)
        : m_nNotifyBase(nNotifyBase), m_rcControl(0, 0, 0, 0), m_rcCustom(0, 0, 0, 0), m_rcCustomHome(0, 0, 0, 0), m_nCurrent(0),
          m_pHost(nullptr), m_bPopup(FALSE), m_bCustomPressed(FALSE), m_strCustom(LangLoadString(IDS_FO_CUSTOM)),
          m_bShowCustom(bShowCustom), m_nMargin(8), m_nFocusInset(1), m_nFrameKind(2), m_nRows(kCells), m_nColumns(1)
    {
    }

    // The index of the cell holding the current value, or -1.
    int CurrentIndex() const
    {
        for (int i = 0; i < kCells; ++i)
        {
            if (m_cells[i].m_nValue == m_nCurrent)
                return i;
        }
        return -1;
    }

    // Escape ends a pop-up picker as cancelled and Return as chosen, with the
    // current value; TRUE when the key was one of them.
    BOOL OnEndKey(UINT nChar)
    {
        switch (nChar)
        {
        case VK_ESCAPE:
        case VK_CANCEL:
            if (m_bPopup)
                OnCancel(m_nCurrent, 0);
            return TRUE;
        case VK_RETURN:
            if (m_bPopup)
                OnSelect(m_nCurrent, 0);
            return TRUE;
        default:
            return FALSE;
        }
    }
    // The custom button's caption in black, centred in rc; the DC's text
    // colour and background mode are kept.
    void DrawCustomCaption(CDC* pDC, CRect rc)
    {
        const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strCustom, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(crOld);
    }
    // Between the cells and the custom button; nothing here.
    virtual void DrawSeparator(CDC* pDC) { (void)pDC; }
    // The custom notification (base + 2) with the current value.
    void PostCustom()
    {
        if (m_pHost)
            m_pHost->PostMessage(m_nNotifyBase + 2, static_cast<WPARAM>(m_nCurrent), 0);
        if (m_bPopup && m_pHost)
            m_pHost->ShowWindow(SW_HIDE);
    }
    void Notify(UINT nMessage, int nValue, LPARAM lParam)
    {
        if (m_pHost)
            m_pHost->PostMessage(nMessage, static_cast<WPARAM>(nValue), lParam);
        if (m_bShowCustom)
            InvalidateCell(m_rcCustomHome);
        if (m_bPopup && m_pHost)
            m_pHost->ShowWindow(SW_HIDE);
    }

    const UINT m_nNotifyBase;
    TCell m_cells[kCells];
    CRect m_rcControl;
    CRect m_rcCustom;
    CRect m_rcCustomHome;
    int m_nCurrent;
    CWnd* m_pHost; // not owned
    BOOL m_bPopup;
    BOOL m_bCustomPressed;
    CString m_strCustom;
    BOOL m_bShowCustom;
    int m_nMargin;
    int m_nFocusInset;
    int m_nFrameKind;
    int m_nRows;
    int m_nColumns;
};
