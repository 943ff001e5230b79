// The round button (type 19): an elliptic push button. Its body is the
// filled ellipse of the shape's rectangle, edged by three one-pixel rings
// (plain in the flat style, shaded as lit from the upper left in 3-D) and
// carrying its caption centred. It presses like the push button: black
// rings while pressed, and the click action on the release. The ellipse's
// thirteen curve points follow the rectangle; they are its shadow and,
// taken as a polygon, its hit area.
#pragma once

#include <memory>

#include "engine/controls/FOPressableShape.h"

class CFORoundButtonShape : public CFOPressableShape<CFODrawPortsShape>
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
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;

    // The thirteen curve points of the ellipse in rc, as given.
    virtual void BuildBezierOutline(const RECT& rc);
    // The pressed rings.
    virtual void DrawPressed(CDC* pDC, const CRect& rc);
    virtual void DrawPressedHook(CDC* pDC, const CRect& rc) { (void)pDC; (void)rc; }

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

    std::unique_ptr<Outline> m_pEllipse;
};
