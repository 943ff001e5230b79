// The program's text shape: the engine's text shape whose caption is written
// line by line at the shape's alignment, without wrapping and without
// clipping. Lines break at carriage returns, line feeds and the escape
// character. Its record is the engine's text-shape record.
#pragma once

#include "engine/shapes/FOStaticShape.h"
#include "whiteboard/app/CaptionLayout.h"

class OTextShape : public CFOStaticShape
{
    DECLARE_SERIAL(OTextShape)
public:
    OTextShape();
    OTextShape(const OTextShape& source);

    void Serialize(CArchive& ar) override;
    CFODrawShape* Copy() const override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Offset(int dx, int dy) override;
    void Offset(POINT ptOffset) override;
    void EndEdit() override;
    // While the editor is open it only fits the editor to the shape.
    void DrawTextBody(CDC* pDC) override;
    virtual void DrawTextNew(CDC* pDC);

    const CCaptionLayout& GetLayout() const { return m_layout; }

private:
    CCaptionLayout m_layout;
};
