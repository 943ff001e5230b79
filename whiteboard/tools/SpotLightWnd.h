// The spotlight: a layered window over the working monitor that darkens all
// of it but one hole (an ellipse or a rectangle), bordered by a 10-pixel
// ring. Dragging the dark area moves the hole, dragging the ring resizes it,
// a double click switches its shape.
#pragma once

#include "whiteboard/tools/CoverGeometry.h"
#include "whiteboard/tools/ScreenCoverWnd.h"

class CSpotLightWnd : public CScreenCoverWnd
{
public:
    CSpotLightWnd();
    ~CSpotLightWnd() override;

    // Kept from one window to the next; the first three are the options'
    // spotlight group.
    static int& s_nTransparency;
    static int& s_nShape; // a SpotShape
    static COLORREF& s_crColor;
    static CRect s_rcHole; // window coordinates

    HRGN GetRingRegion() const { return m_hRing; }
    const RECT& GetHandleRect(int nHandle) const { return m_rcHandles[nHandle]; }

protected:
    void PrepareShape() override;
    HRGN CoverRegion() const override;
    void LayOutGrips() override;
    void PaintGrips(HDC hDC) override;
    int GripAt(CPoint point) override;
    BOOL DragGrip(int nGrip, CPoint ptLast, CSize step) override;
    LPCWSTR CursorAt(CPoint point) override;
    void OnCoverClosing() override;
    void StoreDefaults(CSkelvinOption& option) const override;
    void OnRectangle() { ChangeShape(SpotRectangle); }
    void OnEllipse() { ChangeShape(SpotEllipse); }
    DECLARE_MESSAGE_MAP()

private:
    // What a press takes: the hole, from the dark area, or its size, from
    // the ring.
    enum Grip
    {
        GripHole = 0,
        GripRing = 1,
    };
    BOOL OnRing(CPoint point) const;
    void DropRing();

    HRGN m_hRing;
    RECT m_rcHandles[SpotHandleCount];
};
