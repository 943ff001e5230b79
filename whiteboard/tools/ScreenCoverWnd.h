// What the spotlight and the curtain share: a layered window over the whole
// working monitor in one colour, whose region decides what it covers, with a
// close button in its top right corner, a transparency and a colour chosen
// from its menu, and a new size when the display or the working monitor
// changes.
#pragma once

#include "framework/Geometry.h"
#include "whiteboard/tools/GlassButton.h"
#include "whiteboard/tools/ToolWnd.h"

class CScreenCoverWnd : public CToolWnd
{
public:
    CScreenCoverWnd() : m_rcWindow(0, 0, 0, 0) {}

    // Fills the window and gives it its region.
    virtual void vUpdateRgn() = 0;
    // Applies the alpha of a transparency and repaints.
    void SetTransparency(int nPercent);
    CGlassButton& GetCloseButton() { return m_btnClose; }

protected:
    // The tool's class-wide transparency (percent) and colour.
    virtual int& Transparency() = 0;
    virtual COLORREF& Color() = 0;

    // The window over the working monitor, owned by the main window; FALSE
    // when it cannot be made.
    BOOL CreateCover();
    void CreateCloseButton();
    // The close button goes and the tool is reset; the window is destroyed.
    void CloseCover();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void OnOpaque() { ChangeTransparency(0); }
    void On30() { ChangeTransparency(30); }
    void On50() { ChangeTransparency(50); }
    void On80() { ChangeTransparency(80); }
    void OnBlack() { ChangeColor(RGB(0, 0, 0)); }
    void OnGray() { ChangeColor(RGB(192, 192, 192)); }
    void OnNavy() { ChangeColor(RGB(30, 30, 180)); }
    void OnCloseCommand() { SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()

    CGlassButton m_btnClose;
    CRect m_rcWindow; // (0, 0, monitor width, monitor height)

private:
    void ChangeTransparency(int nPercent);
    void ChangeColor(COLORREF color);
};
