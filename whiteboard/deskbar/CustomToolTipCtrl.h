// The desk bar's tool tip: the kit's tip with the tool's description and a
// 24 x 24 picture, both chosen by the tool being shown (its own identifier,
// or the control identifier of a tool that is a window).
#pragma once

#include "framework/BCGPToolTipCtrl.h"

class CCustomToolTipCtrl : public CBCGPToolTipCtrl
{
    DECLARE_DYNAMIC(CCustomToolTipCtrl)
public:
    CCustomToolTipCtrl();
    ~CCustomToolTipCtrl() override = default;

    // The identifier recorded when the tip last showed; 0 before.
    UINT GetCurrentId() const { return m_nCurrID; }

    CSize GetIconSize() override;
    BOOL OnDrawIcon(CDC* pDC, CRect rect) override;

protected:
    void OnShow(NMHDR* pNMHDR, LRESULT* pResult) override;

private:
    UINT m_nCurrID;
};
