// The calendar shape (type 17): a picture of a month calendar for the month
// current when the shape object was made (by the factory, by loading or by
// copying). It stores nothing of its own; its month object lays out and
// draws the grid over the shape's rectangle at every drawing.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

#include <memory>

class CFOYueObj;

class CFOCalendarShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOCalendarShape)
public:
    CFOCalendarShape();
    CFOCalendarShape(const CFOCalendarShape& source);
    ~CFOCalendarShape() override;

    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    CFOYueObj* GetMonth() const { return m_pMonth.get(); }

private:
    std::unique_ptr<CFOYueObj> m_pMonth;
};
