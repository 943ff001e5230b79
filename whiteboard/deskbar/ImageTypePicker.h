// A picker of pictures: a grid of bitmaps (from the resources or from the
// .bmp files of a folder) chosen with the mouse or the arrow keys. Built on
// the engine's picker control and host; the host tells its owner 2174
// (chosen, sent), 2175 (cancelled) and 2176 (custom button), each with the
// cell's value in wParam and the picker id in lParam.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

#include <map>
#include <memory>
#include <vector>

class CImageCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CImageCellObj)
public:
    CImageCellObj();
    // Picture number m_nValue of the list, unscaled, at the top-left inset.
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC, const std::vector<HBITMAP>& pictures, BOOL bSelected);
};

class CImageTypeControl : public CFOPickerControl
{
    DECLARE_DYNAMIC(CImageTypeControl)
public:
    CImageTypeControl();
    ~CImageTypeControl() override;

    // Adds a picture and its cell; a file that is no bitmap adds nothing.
    BOOL vAddImage(const CString& strPath);
    BOOL vAddImage(UINT nBitmapId);
    // Cell size, the .bmp files of a folder (may be empty), room for the
    // pop-up band; lays out the grid as near a square as the count allows.
    BOOL bInit(int cxCell, int cyCell, const CString& strFolder, BOOL bPopupBand);
    CString GetSelectedPath() const;

    int GetPictureCount() const { return static_cast<int>(m_pictures.size()); }
    void UpdateLayout() override;
    void LayoutCells(int left, int top, int right, int bottom) override;
    int GetCellCount() const override { return static_cast<int>(m_cells.size()); }
    CFOPickerCell& GetCellAt(int nIndex) override { return *m_cells[static_cast<size_t>(nIndex)]; }

protected:
    // Left from the first cell stays there; the rest is the grid walk.
    int ArrowTarget(UINT nChar, int nIndex) const override;
    void DrawBackground(CDC* pDC) override;
    void DrawCell(CDC* pDC, int nIndex, BOOL bSelected) override;

private:
    void AddPicture(HBITMAP hBitmap, const CString& strPath);

    std::vector<HBITMAP> m_pictures; // owned
    std::map<int, CString> m_paths;
    std::vector<std::unique_ptr<CImageCellObj>> m_cells;
    int m_cxCell;
    int m_cyCell;
};

class CImageTypeWnd : public CFOPickerWndT<CImageTypeControl>
{
    DECLARE_DYNAMIC(CImageTypeWnd)
public:
    CImageTypeWnd();

    // The control, made before the window so that it can be filled first.
    CImageTypeControl* GetImageControl();
    int GetPickerId() const { return m_nPickerId; }
    // A child (or, with WS_POPUP, a pop-up) of pOwner over the rectangle.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, int nPickerId, int nSelected, BOOL bPopup);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nPickerId;
};

class CPopupImageTypeWnd : public CImageTypeWnd
{
    DECLARE_DYNAMIC(CPopupImageTypeWnd)
public:
    CPopupImageTypeWnd();
    // Hidden until its owner shows it; takes the focus.
    BOOL Create(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner, int nSelected);
};
