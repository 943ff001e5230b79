// A picker of pictures: a grid of cells, each standing for one picture (a
// file, or a picture of the program's own), laid out as near a square as
// the count allows, chosen with the mouse or the arrow keys. What a cell
// shows is the family's: the control here keeps the cells, their paths and
// the grid. Its host tells the owner base (chosen, sent, after a pop-up hid
// itself), base + 1 (cancelled) and base + 2 (custom button), both posted,
// each with the cell's value in wParam and the picker id in lParam.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

#include <map>
#include <memory>
#include <vector>

class CFOPicturePickerControl : public CFOPickerControl
{
    DECLARE_DYNAMIC(CFOPicturePickerControl)
public:
    ~CFOPicturePickerControl() override;

    // The cell size, and the grid over the cells added so far: the control
    // rectangle holds them with the margin around (and room for the pop-up
    // band); the first cell is selected. With no cells only the selection
    // is reset.
    void LayOutGrid(int cxCell, int cyCell, BOOL bPopupBand);
    // The path of the selected cell, empty when it has none.
    CString GetSelectedPath() const;
    // The path of cell nIndex, empty when none.
    CString GetPath(int nIndex) const;

    void UpdateLayout() override;
    void LayoutCells(int left, int top, int right, int bottom) override;
    int GetCellCount() const override { return static_cast<int>(m_cells.size()); }
    CFOPickerCell& GetCellAt(int nIndex) override { return *m_cells[static_cast<size_t>(nIndex)]; }

protected:
    CFOPicturePickerControl(UINT nNotifyBase, UINT nCustomText);

    // Appends a cell (the family's kind) for the next picture and maps its
    // value to the path.
    void AddCell(std::unique_ptr<CFOPickerCell> pCell, const CString& strPath);
    // Left from the first cell stays there; the rest is the grid walk.
    int ArrowTarget(UINT nChar, int nIndex) const override;
    void DrawBackground(CDC* pDC) override;

    std::map<int, CString> m_paths;
    std::vector<std::unique_ptr<CFOPickerCell>> m_cells;
    int m_cxCell;
    int m_cyCell;
};

class CFOPicturePickerWnd : public CFOPickerWnd
{
    DECLARE_DYNAMIC(CFOPicturePickerWnd)
public:
    int GetPickerId() const { return m_nPickerId; }
    // A child (or, with bPopup, a pop-up that its owner shows) of pOwner over
    // the rectangle, with the control filled before (see GetPictureControl).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, int nPickerId, int nSelected, BOOL bPopup);
    // The same as a pop-up, taking the focus.
    BOOL CreatePopupPicker(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner, int nSelected);

protected:
    CFOPicturePickerWnd(UINT nNotifyBase, LPCTSTR pszChildName);

    // The control, made before the window so that it can be filled first.
    CFOPickerControl* EnsureControl();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nPickerId;
};
