// The engine's rectangle (shape type 30): the four corners of its rectangle
// filled and outlined as one polygon, with one port at its centre.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFORectShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFORectShape)
public:
    CFORectShape();
    CFORectShape(const CFORectShape& source);
    ~CFORectShape() override;

    // Corners in the order given (not normalised), caption, centre port.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};
