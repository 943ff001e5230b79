// The line-type picker: the five pen styles (solid, dash, dot, dash-dot,
// dash-dot-dot) as rows of sample lines. It works as the line-width picker
// does, without a custom button; its notifications are 1264 (chosen) and
// 1265 (cancelled).
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

class CDC;
class CWnd;

class CFOLineTypeCellObj : public CObject
{
    DECLARE_DYNAMIC(CFOLineTypeCellObj)
public:
    CFOLineTypeCellObj();
    ~CFOLineTypeCellObj() override;

    virtual BOOL HitTest(int x, int y) const;
    virtual void PrepareDC(CDC* pDC);
    // A sample line of the cell's pen style through the middle of the cell.
    virtual void Draw(CDC* pDC, BOOL bSelected);
    virtual void DrawFocus(CDC* pDC);
    virtual void EndDraw(CDC* pDC);

    CRect m_rect;
    COLORREF m_crColor;
    int m_nValue; // PS_SOLID .. PS_DASHDOTDOT
    CBrush* m_pBrush;
    int m_nInset;

private:
    CFOLineTypeCellObj(const CFOLineTypeCellObj&) = delete;
    CFOLineTypeCellObj& operator=(const CFOLineTypeCellObj&) = delete;
};

class CFOLineTypeControl : public CObject
{
    DECLARE_DYNAMIC(CFOLineTypeControl)
public:
    static const int kCellCount = 5;

    CFOLineTypeControl();

    virtual BOOL Create(CWnd* pHost, int nValue, const RECT& rect, BOOL bPopup);
    virtual void UpdateLayout();
    virtual void LayoutCells(int left, int top, int right, int bottom);
    virtual void InitCellValues();
    virtual void Draw(CDC* pDC);
    virtual CFOLineTypeCellObj* SelectAt(int x, int y);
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
    const CFOLineTypeCellObj& GetCell(int i) const { return m_cells[i]; }

protected:
    int CurrentIndex() const;

    CFOLineTypeCellObj m_cells[kCellCount];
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
