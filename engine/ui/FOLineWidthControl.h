// The line-width picker: eight widths (0 for none, 1-4, 6, 8, 10) as rows
// of sample bars, and a "Custom..." button below them. The control has no
// window of its own: its host window hands it the paint DC, the mouse and
// the keys, and gets its notifications (1254 chosen, 1255 cancelled, 1256
// custom) posted.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

class CDC;
class CWnd;

class CFOLineWidthCellObj : public CObject
{
    DECLARE_DYNAMIC(CFOLineWidthCellObj)
public:
    CFOLineWidthCellObj();
    ~CFOLineWidthCellObj() override;

    // Left and top inclusive, right and bottom exclusive.
    virtual BOOL HitTest(int x, int y) const;
    virtual void PrepareDC(CDC* pDC);
    // "None" in a grey frame for width 0, else the label and a bar as many
    // pixels high as the width.
    virtual void Draw(CDC* pDC, BOOL bSelected);
    virtual void DrawFocus(CDC* pDC);
    virtual void EndDraw(CDC* pDC);

    CRect m_rect;
    COLORREF m_crColor;
    int m_nValue;
    CBrush* m_pBrush; // the bar's, made on first use
    int m_nInset;
    CString m_strNone;

private:
    CFOLineWidthCellObj(const CFOLineWidthCellObj&) = delete;
    CFOLineWidthCellObj& operator=(const CFOLineWidthCellObj&) = delete;
};

class CFOLineWidthControl : public CObject
{
    DECLARE_DYNAMIC(CFOLineWidthControl)
public:
    static const int kCellCount = 8;

    CFOLineWidthControl();

    virtual BOOL Create(CWnd* pHost, int nValue, const RECT& rect, BOOL bPopup);
    virtual void UpdateLayout();
    virtual void LayoutCells(int left, int top, int right, int bottom);
    virtual void InitCellValues();
    virtual void Draw(CDC* pDC);
    // Makes the cell under the point current; null when none is there.
    virtual CFOLineWidthCellObj* SelectAt(int x, int y);
    // Post the chosen (base) or cancelled (base + 1) notification to the
    // host, which hides itself in a pop-up.
    virtual void OnSelect(int nValue, LPARAM lParam);
    virtual void OnCancel(int nValue, LPARAM lParam);
    virtual void DrawCustomButton(CDC* pDC, BOOL bCurrent);
    virtual void DrawCustomFocus(CDC* pDC);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseMove(UINT nFlags, int x, int y);
    void OnLButtonUp(UINT nFlags, int x, int y);
    void MoveSelection(int nValue);
    void InvalidateCell(const RECT& rc);

    int GetCurrentValue() const { return m_nCurrent; }
    BOOL IsPopup() const { return m_bPopup; }
    const CFOLineWidthCellObj& GetCell(int i) const { return m_cells[i]; }
    CRect GetCustomButtonRect() const { return m_rcCustom; }
    BOOL IsCustomPressed() const { return m_bCustomPressed; }

protected:
    // The index of the cell holding the current value, or -1.
    int CurrentIndex() const;
    void PostCustom();

    CFOLineWidthCellObj m_cells[kCellCount];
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
    int m_nFrameKind;
    int m_nRows;
    int m_nColumns;
};
