// Pictures of four common dialog controls, each drawn the same in the flat
// and the 3-D style and without any behaviour of its own: the horizontal
// and vertical scroll bars (types 10, 11; arrow buttons at both ends, no
// thumb), the spin edit (12; a field with stacked up and down buttons), the
// slider (14; a groove with its thumb at the left end) and the report-style
// list control (15; two column headers over a white field). They store
// exactly the record of a shape with ports.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

// What the four share: the family's outline, copying and files.
#define FO_DECLARE_BAR_SHAPE(class_name)                                                           \
    DECLARE_SERIAL(class_name)                                                                     \
public:                                                                                            \
    class_name();                                                                                  \
    class_name(const class_name& source);                                                          \
    ~class_name() override;                                                                        \
    void Serialize(CArchive& ar) override;                                                         \
    BOOL SaveToFile(LPCTSTR lpszPathName) override;                                                \
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;                                              \
    void Create(const RECT& rcPos, CString strCaption) override;                                   \
    CFODrawShape* Copy() const override;                                                           \
    void DrawFlat(CDC* pDC) override;                                                              \
    void DrawBody(CDC* pDC) override;

class CFOHorzScrollBarShape : public CFODrawPortsShape
{
    FO_DECLARE_BAR_SHAPE(CFOHorzScrollBarShape)
};

class CFOVertScrollBarShape : public CFODrawPortsShape
{
    FO_DECLARE_BAR_SHAPE(CFOVertScrollBarShape)
};

class CFOSpinEditShape : public CFODrawPortsShape
{
    FO_DECLARE_BAR_SHAPE(CFOSpinEditShape)
};

class CFOSliderShape : public CFODrawPortsShape
{
    FO_DECLARE_BAR_SHAPE(CFOSliderShape)
};

class CFOListCtrlShape : public CFODrawPortsShape
{
    FO_DECLARE_BAR_SHAPE(CFOListCtrlShape)
};
