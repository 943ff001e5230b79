// A bar of colour cells taken from a palette, laid out in a given number of
// columns and fitted to the bar (square cells, centred). A click selects the
// cell's colour and sends the bar's id as a command to its owner; the cells'
// tool tips show the names given to the colours.
#pragma once

#include "framework/CommonControls.h"
#include "framework/GdiObjects.h"
#include "framework/Wnd.h"

#include <vector>

class CBCGPColorBar : public CWnd
{
    DECLARE_DYNAMIC(CBCGPColorBar)
public:
    CBCGPColorBar();
    ~CBCGPColorBar() override;

    // A visible child over rect with the colours of pPalette (copied).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                        const RECT& rect);

    COLORREF GetColor() const { return m_colorSelected; }
    // Selects the cell of that colour (none when no cell has it).
    void SetColor(COLORREF color);
    void SetColumnsNumber(int nColumns);
    int GetColumnsNumber() const { return m_nColumns; }
    void SetHorzMargin(int nMargin) { m_nHorzMargin = nMargin; }
    void SetVertMargin(int nMargin) { m_nVertMargin = nMargin; }
    // Fits the cells to the client area again.
    void AdjustLayout();

    int GetCellCount() const { return static_cast<int>(m_colors.size()); }
    CRect GetCellRect(int nIndex) const;
    COLORREF GetCellColor(int nIndex) const { return m_colors[static_cast<size_t>(nIndex)]; }
    int HitTest(CPoint point) const;

    // The name of a colour in every colour bar's tool tips.
    static void SetColorName(COLORREF color, const CString& strName);
    static BOOL GetColorName(COLORREF color, CString& strName);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnPaint();
    void Select(int nIndex);
    void UpdateToolTips();
    // The tip window, made when a mouse message first comes to the bar.
    void MakeToolTipOnFirstMouse(UINT message);

    std::vector<COLORREF> m_colors;
    std::vector<CRect> m_cells;
    COLORREF m_colorSelected;
    int m_nColumns;
    int m_nHorzMargin;
    int m_nVertMargin;
    CToolTipCtrl m_toolTip;
    BOOL m_bToolTipFailed = FALSE;
};
