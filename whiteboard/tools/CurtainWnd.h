// The curtain: a layered window over the working monitor that hides part of
// it and is opened step by step. A vertical curtain opens a band between a
// top and a bottom half, a horizontal one between a left and a right half,
// the standard curtain is one panel whose four edges are pushed in. Green
// arrows on the movable edges are the drag handles.
#pragma once

#include "whiteboard/tools/ArrowShape.h"
#include "whiteboard/tools/CoverGeometry.h"
#include "whiteboard/tools/ScreenCoverWnd.h"

class CCurtainWnd : public CScreenCoverWnd
{
public:
    CCurtainWnd();
    ~CCurtainWnd() override;

    void ResetOpening();

    // Kept from one window to the next; the options' curtain group.
    static int& s_nTransparency;
    static int& s_nShape;
    static COLORREF& s_crColor;

    const CRect& GetOpening() const { return m_rcOpening; }
    CArrowShape& GetArrow(int nHandle);

protected:
    void PrepareShape() override;
    HRGN CoverRegion() const override;
    void LayOutGrips() override;
    void PaintGrips(HDC hDC) override;
    int GripAt(CPoint point) override;
    BOOL DragGrip(int nGrip, CPoint ptLast, CSize step) override;
    LPCWSTR CursorAt(CPoint point) override;
    void OnShapeChanged() override { ResetOpening(); }
    void StoreDefaults(CSkelvinOption& option) const override;
    void OnStandard() { ChangeShape(CurtainStandard); }
    void OnVertical() { ChangeShape(CurtainVertical); }
    void OnHorizontal() { ChangeShape(CurtainHorizontal); }
    DECLARE_MESSAGE_MAP()

private:
    int HandleAt(CPoint point);

    CRect m_rcOpening;
    CArrowShape m_arrowLeft;
    CArrowShape m_arrowRight;
    CArrowShape m_arrowTop;
    CArrowShape m_arrowBottom;
};
