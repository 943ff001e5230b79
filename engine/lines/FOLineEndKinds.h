// The thirty-nine line-end kinds, one class each, named by their line-end
// index (FOArrowType). The class names are stored in documents, spelling and
// all. A kind adds no data: its constructor sets length 8 and width 4, and it
// builds and draws its own outline (FOLineEndKinds.cpp has the figures).
#pragma once

#include "engine/lines/FOBaseEndObject.h"

#define FO_DECLARE_LINE_END(class_name)                                                             \
    class class_name : public CFOBaseEndObject                                                      \
    {                                                                                               \
        DECLARE_SERIAL(class_name)                                                                  \
    public:                                                                                         \
        class_name();                                                                               \
        void BuildOutline() override;                                                               \
        void DrawOutline(CDC* pDC) override;                                                        \
    };

FO_DECLARE_LINE_END(CFONormalArrowObject)          // 1
FO_DECLARE_LINE_END(CFOEmptyArrowObject)           // 2
FO_DECLARE_LINE_END(CFOSolidArrowObject)           // 3
FO_DECLARE_LINE_END(CFOEmptyTriArrowObject)        // 4
FO_DECLARE_LINE_END(CFOSolidTriArrowObject)        // 5
FO_DECLARE_LINE_END(CFOEmptyRTriArrowObject)       // 6
FO_DECLARE_LINE_END(CFOSolidRTriArrowObject)       // 7
FO_DECLARE_LINE_END(CFOEmptyRectArrowObject)       // 8
FO_DECLARE_LINE_END(CFOSolidRectArrowObject)       // 9
FO_DECLARE_LINE_END(CFOEmptyRoundArrowObject)      // 10
FO_DECLARE_LINE_END(CFOSolidRoundArrowObject)      // 11
FO_DECLARE_LINE_END(CFOEmptyFlagArrowObject)       // 12
FO_DECLARE_LINE_END(CFOSolidFlagArrowObject)       // 13
FO_DECLARE_LINE_END(CFOCrossArrowObject)           // 14
FO_DECLARE_LINE_END(CFOXArrowObject)               // 15
FO_DECLARE_LINE_END(CFOBiCrossArrowObject)         // 16
FO_DECLARE_LINE_END(CFOTriCrossArrowObject)        // 17
FO_DECLARE_LINE_END(CFOAntennaArrowObject)         // 18
FO_DECLARE_LINE_END(CFOXAntennaArrowObject)        // 19
FO_DECLARE_LINE_END(CFOAntennaRoundArrowObject)    // 20
FO_DECLARE_LINE_END(CFOTRoundArrowObject)          // 21
FO_DECLARE_LINE_END(CFORoundCrossArrowObject)      // 22
FO_DECLARE_LINE_END(CFORoundBiCrossArrowObject)    // 23
FO_DECLARE_LINE_END(CFORounTriCrossArrowObject)    // 24
FO_DECLARE_LINE_END(CFORoundFlagArrowObject)       // 25
FO_DECLARE_LINE_END(CFOSRoundCrossObject)          // 26
FO_DECLARE_LINE_END(CFOSRoundBiCrossArrowObject)   // 27
FO_DECLARE_LINE_END(CFOSRoundTriCrossObject)       // 28
FO_DECLARE_LINE_END(CFOSRoundFlagArrowObject)      // 29
FO_DECLARE_LINE_END(CFOBiTriArrowObject)           // 30
FO_DECLARE_LINE_END(CFOSBiTriArrowObject)          // 31
FO_DECLARE_LINE_END(CFONormalCrossArrowObject)     // 32
FO_DECLARE_LINE_END(CFOBiNormalCrossArrowObject)   // 33
FO_DECLARE_LINE_END(CFORounTriArrowObject)         // 34
FO_DECLARE_LINE_END(CFOSRoundTriArrowObject)       // 35
FO_DECLARE_LINE_END(CFORoundRTriArrowObject)       // 36
FO_DECLARE_LINE_END(CFOSRoundRTriArrowObject)      // 37
FO_DECLARE_LINE_END(CFOEArrowObject)               // 38
FO_DECLARE_LINE_END(CFOTArrowObject)               // 39

#undef FO_DECLARE_LINE_END

// The class of a line-end index, null for 0, a negative index or one above 39.
const CRuntimeClass* FOLineEndClass(int nIndex);
// A new line end of that index (the caller owns it), or null.
CFOBaseEndObject* FOCreateLineEnd(int nIndex);
// Every line-end class, base included, for registration by name.
const CRuntimeClass* const* FOLineEndClasses(int* pCount);
