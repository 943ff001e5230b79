// The program's tool bars hosted in the drawing tool bar: the plain one and
// the kinds that differ only in name, and the line-format bar, whose width
// and type buttons open their pickers as the button goes down.
#pragma once

#include "framework/BCGPToolBar.h"

class CExtToolBar : public CBCGPToolBar
{
    DECLARE_DYNAMIC(CExtToolBar)

protected:
    // The tip is the text after the line break of the command's string in
    // the chosen language; none when that part is empty.
    BOOL OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const override;
};

class CDrawDropDownToolBar : public CExtToolBar
{
    DECLARE_DYNAMIC(CDrawDropDownToolBar)
};

class CTBIndicator1 : public CExtToolBar
{
    DECLARE_DYNAMIC(CTBIndicator1)
};

class CTBIndicator2 : public CExtToolBar
{
    DECLARE_DYNAMIC(CTBIndicator2)
};

class CFormatToolBar : public CExtToolBar
{
    DECLARE_DYNAMIC(CFormatToolBar)

protected:
    // The first two items post their command to the owner on the press.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};
