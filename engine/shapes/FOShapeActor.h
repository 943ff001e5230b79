// One entry of the view's tracking set: a copy of a shape being moved,
// resized or rotated, drawn as an inverting outline while the mouse moves so
// that the real shape stays untouched until the user lets go. Drawing the
// same outline twice restores the screen.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Object.h"

class CDC;
class CFODrawShape;

class CFOShapeActor : public CObject
{
    DECLARE_SERIAL(CFOShapeActor)
public:
    // Holds a reference on the shape (null is allowed).
    explicit CFOShapeActor(CFODrawShape* pShape = nullptr);
    ~CFOShapeActor() override;
    CFOShapeActor(const CFOShapeActor&) = delete;
    CFOShapeActor& operator=(const CFOShapeActor&) = delete;

    // The shape as an archived object (or a null reference).
    void Serialize(CArchive& ar) override;
    // The shape's own dotted track outline over its track points.
    virtual void DrawTrack(CDC* pDC);
    // A plain frame of the track bounds for the form and frame codes (0,
    // 100-102); nothing for any other shape.
    virtual void DrawOutline(CDC* pDC);

    void SetShape(CFODrawShape* pShape);
    CFODrawShape* GetShape() const { return m_pShape; }

protected:
    CFODrawShape* m_pShape;
    CPen m_pen;
};
