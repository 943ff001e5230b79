// The pointer page's picker of pointer pictures: the ".png" files of a
// folder in a grid of cells, each drawn stretched into its cell, chosen
// with the mouse or the arrow keys. The host tells its owner
// kPointerPictureChosen (sent) with the picker id in lParam; the owner then
// reads the chosen file from the control.
#pragma once

#include "engine/ui/FOPicturePicker.h"
#include "imaging/Image.h"

#include <memory>

const UINT kPointerPictureChosen = 2174;

class CPointerPictureCell : public CFOPickerCell
{
    DECLARE_DYNAMIC(CPointerPictureCell)
public:
    explicit CPointerPictureCell(const CString& path);
    // The picture of the file, read on the first draw, stretched into the
    // cell less its inset; a file that cannot be read leaves the cell empty.
    void Draw(CDC* pDC, BOOL bSelected) override;

private:
    CString m_strPath;
    std::unique_ptr<CxImage> m_pPicture;
    BOOL m_bRead;
};

class CPointerPictureControl : public CFOPicturePickerControl
{
    DECLARE_DYNAMIC(CPointerPictureControl)
public:
    CPointerPictureControl();

    // Cell size, every ".png" file of the folder (the case of the extension
    // does not matter) in the order the search returns them, room for the
    // pop-up band.
    void bInit(int cxCell, int cyCell, const CString& strFolder, BOOL bPopupBand);
    // Selects the cell of the file (the case does not matter). 0 when it is
    // there or there are no cells; 1 when it is not, and the first cell was
    // selected instead (the caller then stores that one's path).
    int SelectPath(const CString& strPath);
};

class CPopupPointerPictureWnd : public CFOPicturePickerWnd
{
    DECLARE_DYNAMIC(CPopupPointerPictureWnd)
public:
    CPopupPointerPictureWnd();
    // The control, made before the window so that it can be filled first.
    CPointerPictureControl* GetPictureControl();

protected:
    CFOPickerControl* MakeControl() override { return new CPointerPictureControl; }
};
