// A picker of pictures: a grid of bitmaps (from the resources or from the
// .bmp files of a folder) chosen with the mouse or the arrow keys. Built on
// the engine's picture picker; the host tells its owner 2174 (chosen,
// sent), 2175 (cancelled) and 2176 (custom button), each with the cell's
// value in wParam and the picker id in lParam.
#pragma once

#include "engine/ui/FOPicturePicker.h"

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

class CImageTypeControl : public CFOPicturePickerControl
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

    int GetPictureCount() const { return static_cast<int>(m_pictures.size()); }

protected:
    void DrawCell(CDC* pDC, int nIndex, BOOL bSelected) override;

private:
    void AddPicture(HBITMAP hBitmap, const CString& strPath);

    std::vector<HBITMAP> m_pictures; // owned
};

class CImageTypeWnd : public CFOPicturePickerWnd
{
    DECLARE_DYNAMIC(CImageTypeWnd)
public:
    CImageTypeWnd();

    // The control, made before the window so that it can be filled first.
    CImageTypeControl* GetImageControl();

protected:
    CFOPickerControl* MakeControl() override { return new CImageTypeControl; }
};

class CPopupImageTypeWnd : public CImageTypeWnd
{
    DECLARE_DYNAMIC(CPopupImageTypeWnd)
public:
    CPopupImageTypeWnd();
    // Hidden until its owner shows it; takes the focus.
    BOOL Create(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner, int nSelected);
};
