// What the spotlight and the curtain share: a layered window over the whole
// working monitor in one colour, whose region decides what it covers, with
// grips the presenter drags, a close button in its top right corner, a
// shape, transparency and colour chosen from its menu and kept for the next
// window, and a new size when the display or the working monitor changes.
// Each cover says only what differs: its region, its grips and how a drag
// on them changes the shape.
#pragma once

#include "framework/Geometry.h"
#include "whiteboard/app/SpotDefaults.h"
#include "whiteboard/tools/CoverDrag.h"
#include "whiteboard/tools/GlassButton.h"
#include "whiteboard/tools/ToolWnd.h"

class CSkelvinOption;

class CScreenCoverWnd : public CToolWnd
{
public:
    // The look is the tool's class-wide group (kept from one window to the
    // next); a double click cycles through nShapes shapes; a right click
    // shows the main frame's pop-up nPopup; grips are drawn in crGrip.
    CScreenCoverWnd(CSpotDefaults& look, int nShapes, int nPopup, COLORREF crGrip);
    ~CScreenCoverWnd() override;

    BOOL Create() override;
    // Fills the window, gives it its region and lays its grips out again.
    void vUpdateRgn();
    // Applies the alpha of a transparency and repaints.
    void SetTransparency(int nPercent);
    void OnSaveAsDefaults();
    CGlassButton& GetCloseButton() { return m_btnClose; }

protected:
    // Sets the shape up for a new window (m_rcWindow is the monitor's).
    virtual void PrepareShape() = 0;
    // The part of the window the cover keeps; the caller owns the region.
    virtual HRGN CoverRegion() const = 0;
    // Places the grips after the shape changed.
    virtual void LayOutGrips() = 0;
    virtual void PaintGrips(HDC hDC) = 0;
    // The grip a press at the point takes, or CCoverDrag::kNoGrip.
    virtual int GripAt(CPoint point) = 0;
    // Follows a drag step on the grip that last followed the pointer at
    // ptLast; FALSE when the step is refused (the pointer is sent back).
    virtual BOOL DragGrip(int nGrip, CPoint ptLast, CSize step) = 0;
    // The system cursor shown over the point.
    virtual LPCWSTR CursorAt(CPoint point) = 0;
    // The shape was switched: a shape that starts afresh does it here.
    virtual void OnShapeChanged() {}
    // The window is about to close.
    virtual void OnCoverClosing() {}
    // The look's part of the options that the cover's look is saved to.
    virtual void StoreDefaults(CSkelvinOption& option) const = 0;

    int& Shape() { return m_look.nShape; }
    int Shape() const { return m_look.nShape; }
    COLORREF Color() const { return m_look.clrColor; }
    HBRUSH GripBrush() const { return m_hGripBrush; }
    void ChangeShape(int nShape);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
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
    // The window over the working monitor, owned by the main window; FALSE
    // when it cannot be made.
    BOOL CreateCover();
    void ChangeTransparency(int nPercent);
    void ChangeColor(COLORREF color);

    CSpotDefaults& m_look;
    const int m_nShapes;
    const int m_nPopup;
    HBRUSH m_hGripBrush;
    CCoverDrag m_drag;
};
