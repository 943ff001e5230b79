// The music pane's play list: the row of the piece made current last is
// drawn black on light blue.
#pragma once

#include "whiteboard/deskbar/UpDownListCtrl.h"

class CMusicColorListCtrl : public OUpDownListCtrl
{
    DECLARE_DYNAMIC(CMusicColorListCtrl)
public:
    static constexpr COLORREF kPlayingText = RGB(0, 0, 0);
    static constexpr COLORREF kPlayingBack = RGB(196, 238, 254);

    int m_nPlayingRow = -1;

protected:
    COLORREF OnGetCellTextColor(int nRow, int nColumn) override;
    COLORREF OnGetCellBkColor(int nRow, int nColumn) override;
};
