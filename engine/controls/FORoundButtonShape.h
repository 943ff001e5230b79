// The round button (type 19): an elliptic push button. Its body is the
// filled ellipse of the shape's rectangle, edged by three one-pixel rings
// (plain in the flat style, shaded as lit from the upper left in 3-D) and
// carrying its caption centred. It presses like the push button: black
// rings while pressed, and the click action on the release. The ellipse's
// thirteen curve points follow the rectangle; they are its shadow and,
// taken as a polygon, its hit area.
#pragma once

#include "engine/controls/FOControlShapeSupport.h"

class CFORoundButtonShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFORoundButtonShape)
public:
    enum
    {
        kOutlinePoints = 13
    };

    CFORoundButtonShape();
    CFORoundButtonShape(const CFORoundButtonShape& source);
    ~CFORoundButtonShape() override;

    // The ports shape's record; loading lays the curve out again.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    // The curve again for the corners; the area is the polygon through it.
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void ResetPressState() override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;

    virtual void SetMouseCapture(BOOL bOn);
    // The thirteen curve points of the ellipse in rc, as given.
    virtual void BuildBezierOutline(const RECT& rc);
    // The pressed rings.
    virtual void DrawPressed(CDC* pDC, const CRect& rc);
    virtual void DrawPressedHook(CDC* pDC, const CRect& rc) { (void)pDC; (void)rc; }

    BOOL IsPressed() const { return m_press.IsPressed(); }
    BOOL IsTracking() const { return m_press.IsTracking(); }
    // The curve points (null before the shape is laid out).
    const POINT* GetEllipsePoints() const { return m_pEllipse ? m_pEllipse->pts : nullptr; }

protected:
    struct Outline
    {
        POINT pts[kOutlinePoints];
    };
    // The body with the rings in the style's colours.
    void DrawRingsAndCaption(CDC* pDC, bool bShaded);
    // The curve for the rectangle spanned by points 0 and 2.
    void LayOutFromCorners(bool bNormalise);
    void Repaint(bool bChanged);

    std::unique_ptr<Outline> m_pEllipse;
    FOPressState m_press;
};
