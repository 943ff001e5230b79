// The picker control that every picker family builds on. A control has no
// window of its own: its host window (FOPickerWnd.h) hands it the paint DC,
// the mouse and the keys, and gets its notifications posted: base chosen,
// base + 1 cancelled, base + 2 the custom button. The control owns a fixed
// grid of cells (rows x columns, row-major), keeps the current value and
// turns input into those notifications. A family gives the cells, their
// values and layout, and picks from the few behaviours that differ below.
#pragma once

#include "engine/base/FOObjectFile.h"
#include "engine/ui/FOPickerCell.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CFOPickerControl : public CFOFileObject
{
    DECLARE_DYNAMIC(CFOPickerControl)
public:
    ~CFOPickerControl() override;

    // Stores nothing: a picker's state lives in its owner.
    void Serialize(CArchive& ar) override;

    // Stores the rectangle (host client coordinates), host, value and mode,
    // then lays out.
    virtual BOOL Create(CWnd* pHost, int nValue, const RECT& rect, BOOL bPopup);
    // Cell values, the custom button and separator, then the cells.
    virtual void UpdateLayout();
    // An even grid over the area: the remainder is spread over the cells.
    virtual void LayoutCells(int left, int top, int right, int bottom);
    // Cell k holds value k.
    virtual void InitCellValues();
    // Background, pop-up band, cells, the current cell's focus and the
    // custom button.
    virtual void Draw(CDC* pDC);
    virtual void FOPickerRelayout() { UpdateLayout(); }
    // Makes the cell under the point current; null when no cell is there.
    virtual CFOPickerCell* SelectAt(int x, int y);
    // Post base (chosen) or base + 1 (cancelled) to the host; neither
    // changes the current value. A pop-up host hides itself.
    virtual void OnSelect(int nValue, LPARAM lParam);
    virtual void OnCancel(int nValue, LPARAM lParam);
    virtual void FillFaceRect(CDC* pDC, int left, int top, int right, int bottom);
    virtual void OnCancelMode() {}
    virtual void Draw3dFrame(CDC* pDC, RECT* pRect, int nKind);
    // bCurrent: no cell holds the current value.
    virtual void DrawCustomButton(CDC* pDC, BOOL bCurrent);
    virtual void DrawCustomFocus(CDC* pDC);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseMove(UINT nFlags, int x, int y);
    void OnLButtonUp(UINT nFlags, int x, int y);
    virtual void OnLButtonDblClk(UINT nFlags, int x, int y);
    // Moves the highlight without telling anyone.
    void MoveSelection(int nValue);
    // Invalidates the rectangle grown by 2 pixels in the host, with erase.
    void InvalidateCell(const RECT& rc);

    virtual int GetCellCount() const = 0;
    virtual CFOPickerCell& GetCellAt(int nIndex) = 0;
    const CFOPickerCell& GetCellAt(int nIndex) const { return const_cast<CFOPickerControl*>(this)->GetCellAt(nIndex); }

    int GetCurrentValue() const { return m_nCurrent; }
    BOOL IsPopup() const { return m_bPopup; }
    UINT GetNotifyBase() const { return m_nNotifyBase; }
    CRect GetCustomButtonRect() const { return m_rcCustom; }
    CRect GetControlRect() const { return m_rcControl; }
    BOOL IsCustomPressed() const { return m_bCustomPressed; }
    // The index of the cell holding the current value, or -1.
    int CurrentIndex() const;

    int m_nFrameKind; // of Draw3dFrame; only the hosted grid pickers draw it
    int m_nRows;
    int m_nColumns;

protected:
    // nNotifyBase: the chosen message; cancelled and custom follow it.
    CFOPickerControl(UINT nNotifyBase, int nRows, int nColumns, int nMargin, BOOL bShowCustom, UINT nCustomText);

    // What the families do differently.
    // An arrow key moved the highlight to nValue: by default nothing more.
    virtual void OnArrowMoved(int nValue) { (void)nValue; }
    // The cell an arrow key moves to from cell nIndex: by default the grid
    // walk, wrapping over the rows and columns; -1 for none.
    virtual int ArrowTarget(UINT nChar, int nIndex) const;
    // Tab (when m_bTabKeys): Shift+Tab leaves for the previous control,
    // Tab posts the custom message.
    virtual void OnTabKey();
    // A captured mouse move selected this cell: by default nothing more.
    virtual void OnCellTracked(CFOPickerCell* pCell) { (void)pCell; }
    // The control's face: the list look (face ring, menu background, band).
    virtual void DrawBackground(CDC* pDC);
    // Between the cells and the custom button.
    virtual void DrawSeparator(CDC* pDC);
    // Draws cell i; selected when it holds the current value.
    virtual void DrawCell(CDC* pDC, int nIndex, BOOL bSelected);
    // Whether Draw selects the menu font.
    BOOL m_bMenuFont;
    // Whether Tab posts the custom message and Shift+Tab leaves for the
    // previous control; otherwise both do nothing.
    BOOL m_bTabKeys;
    // Whether the custom button has the etched separator above it.
    BOOL m_bSeparator;

    // The focus to the previous tab item of the host's parent, if any.
    void FocusPreviousControl();
    // The custom message (base + 2) with the current value.
    void PostCustom();
    void Notify(UINT nMessage, int nValue, LPARAM lParam);
    void DrawCustomCaption(CDC* pDC, CRect rc);

    const UINT m_nNotifyBase;
    CRect m_rcCellArea;
    CRect m_rcControl;
    CRect m_rcCustom;
    CRect m_rcSeparator;
    CRect m_rcCustomHome;
    int m_nCurrent;
    CWnd* m_pHost; // not owned
    BOOL m_bPopup;
    BOOL m_bCustomPressed;
    CString m_strCustom;
    BOOL m_bShowCustom;
    int m_nMargin;
    int m_nFocusInset;
};

// The pickers laid out as an even grid with the margin on every side: the
// brush, gradient, texture, bullet and arrow-head pickers. Hosted in a
// dialog they show a face with a 3-D frame; picking is reported as the
// mouse moves and by double clicks, and an arrow key reports the cell it
// moves to.
class CFOGridPickerControl : public CFOPickerControl
{
    DECLARE_DYNAMIC(CFOGridPickerControl)
public:
    // The cell area is the control rectangle less the margin, 10 pixels
    // lower in a pop-up (room for the band).
    void UpdateLayout() override;
    // A hosted picker chooses the cell under a double click (lParam 10000).
    void OnLButtonDblClk(UINT nFlags, int x, int y) override;

protected:
    using CFOPickerControl::CFOPickerControl;

    void OnArrowMoved(int nValue) override;
    void OnCellTracked(CFOPickerCell* pCell) override;
    void DrawBackground(CDC* pDC) override;

    // The gradient, texture and bullet pickers: always the face with its
    // frame, a pop-up marked by a band in the active-caption colour.
    BOOL m_bFramedFace = FALSE;
};

// A control of either kind holding its cells by value.
template <class TBase, class TCell, int kCells>
class CFOCellArrayT : public TBase
{
public:
    static constexpr int kCellCount = kCells;

    int GetCellCount() const override { return kCells; }
    TCell& GetCellAt(int nIndex) override { return m_cells[nIndex]; }
    const TCell& GetCell(int nIndex) const { return m_cells[nIndex]; }

protected:
    using TBase::TBase;

    TCell m_cells[kCells];
};

template <class TCell, int kCells>
using CFOPickerControlT = CFOCellArrayT<CFOPickerControl, TCell, kCells>;
template <class TCell, int kCells>
using CFOGridPickerControlT = CFOCellArrayT<CFOGridPickerControl, TCell, kCells>;
