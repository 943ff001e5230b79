/*
 * Fills a picker grid with the ".png" files of one folder. bInit turns the matching files into
 * cells and then lays out the grid; a cell loads its picture the first time it is drawn;
 * SelectPath finds a cell by its path. The host hands out its control in its own type, so that a
 * caller can run bInit on it before SelectPath.
 */
#include "pointer/settings/PointerPicturePicker.h"

#include "framework/DC.h"

namespace {

const int kCellInset = 2;

bool IsPngFile(const CString& name)
{
    // The last dot decides: "arrow.PNG" gives ".PNG" and matches, while "arrow.png.bak" gives
    // ".bak" and does not.
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 && name.Mid(dot).CompareNoCase(L".png") == 0;
}

} // namespace

// --- cell ---

IMPLEMENT_DYNAMIC(CPointerPictureCell, CFOPickerCell)

CPointerPictureCell::CPointerPictureCell(const CString& path) : m_strPath(path), m_bRead(FALSE)
{
    m_bSelectsBrush = FALSE;
    m_crColor = RGB(0, 128, 128);
    m_nInset = kCellInset;
}

void CPointerPictureCell::Draw(CDC* pDC, BOOL bSelected)
{
    PrepareDC(pDC);
    pDC->FillSolidRect(&m_rect, bSelected ? ::GetSysColor(COLOR_3DLIGHT) : ::GetSysColor(COLOR_BTNFACE));
    if (!m_bRead) {
        // Read once: the grid repaints with every move of the selection.
        m_bRead = TRUE;
        // The flag is already set, so a file that fails to load is not tried again at the next
        // repaint.
        m_pPicture = std::make_unique<CxImage>();
        if (!m_pPicture->Load(m_strPath, CxImage::GetTypeIdFromName(L"png")) || !m_pPicture->IsValid())
            m_pPicture.reset();
    }
    if (m_pPicture) {
        CRect inside = m_rect;
        inside.DeflateRect(m_nInset, m_nInset);
        m_pPicture->Draw(pDC->GetSafeHdc(), inside, nullptr, true);
    }
    EndDraw(pDC);
}

// --- control ---

IMPLEMENT_DYNAMIC(CPointerPictureControl, CFOPicturePickerControl)

CPointerPictureControl::CPointerPictureControl() : CFOPicturePickerControl(kPointerPictureChosen, 0)
{
}

void CPointerPictureControl::bInit(int cxCell, int cyCell, const CString& strFolder, BOOL bPopupBand)
{
    if (!strFolder.IsEmpty()) {
        WIN32_FIND_DATAW found = {};
        HANDLE hFind = ::FindFirstFileW(strFolder + L"\\*.*", &found);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                // The search returns folders too, and one named "a.png" would otherwise become a
                // cell.
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsPngFile(found.cFileName)) {
                    const CString path = strFolder + L"\\" + found.cFileName;
                    AddCell(std::make_unique<CPointerPictureCell>(path), path);
                }
            } while (::FindNextFileW(hFind, &found));
            ::FindClose(hFind);
        }
    }
    // Runs even without a folder or a match, so an empty grid gets its cell size too.
    LayOutGrid(cxCell, cyCell, bPopupBand);
}

int CPointerPictureControl::SelectPath(const CString& strPath)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        if (GetPath(i).CompareNoCase(strPath) == 0) {
            MoveSelection(i);
            return 0;
        }
    }
    if (GetCellCount() == 0)
        return 0;
    MoveSelection(0);
    return 1;
}

// --- host ---

IMPLEMENT_DYNAMIC(CPopupPointerPictureWnd, CFOPicturePickerWnd)

CPopupPointerPictureWnd::CPopupPointerPictureWnd() : CFOPicturePickerWnd(kPointerPictureChosen, L"PointerPicture")
{
}

CPointerPictureControl* CPopupPointerPictureWnd::GetPictureControl()
{
    return static_cast<CPointerPictureControl*>(EnsureControl());
}
