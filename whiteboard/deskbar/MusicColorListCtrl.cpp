/*
 * Colours the row numbered m_nPlayingRow and leaves the others to the base list; the initial -1
 * matches no row.
 */
#include "whiteboard/deskbar/MusicColorListCtrl.h"

IMPLEMENT_DYNAMIC(CMusicColorListCtrl, OUpDownListCtrl)

COLORREF CMusicColorListCtrl::OnGetCellTextColor(int nRow, int nColumn)
{
    return nRow == m_nPlayingRow ? kPlayingText : OUpDownListCtrl::OnGetCellTextColor(nRow, nColumn);
}

COLORREF CMusicColorListCtrl::OnGetCellBkColor(int nRow, int nColumn)
{
    return nRow == m_nPlayingRow ? kPlayingBack : OUpDownListCtrl::OnGetCellBkColor(nRow, nColumn);
}
