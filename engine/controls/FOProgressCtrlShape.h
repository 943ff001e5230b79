// The progress bar shape (type 13): a framed white field with a navy bar
// showing where its position lies within its range, and its caption. The
// range and position are set when it is made (0 to 100, at 60) and by
// loading; it stores them after the record of a shape with ports.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

// How long the bar is in a field nInner units long: the share of the range
// below the position, with the position held inside the range and the
// arithmetic in 64 bits. An empty range (maximum equal to minimum) or a
// field of no length shows no bar; a reversed range counts from its lower
// end.
int FOProgressBarLength(int nInner, int nPos, int nMin, int nMax);

class CFOProgressCtrlShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOProgressCtrlShape)
public:
    CFOProgressCtrlShape();
    CFOProgressCtrlShape(const CFOProgressCtrlShape& source);
    ~CFOProgressCtrlShape() override;

    // The ports shape's record, then position, minimum and maximum.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    // A black frame around the field.
    void DrawFlat(CDC* pDC) override;
    // A sunken field; the bar inside its inner edge.
    void DrawBody(CDC* pDC) override;

    int GetPos() const { return m_nPos; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

protected:
    // The filled field in a flat frame or a sunken edge, then the bar and
    // the caption.
    void DrawField(CDC* pDC, bool bSunken);
    // The bar in rc's field (2 units in from rc) and the caption.
    void DrawBarAndCaption(CDC* pDC, const CRect& rcField, const CRect& rcShape);

    int m_nMin;
    int m_nMax;
    int m_nPos;
};
