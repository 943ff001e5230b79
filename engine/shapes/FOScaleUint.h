// Conversions between the engine's measuring units and between those units
// and screen pixels. Unit codes: -1 none, 0 inch, 1 foot, 2 millimetre,
// 3 centimetre, 4 metre, 5 kilometre, 6 yard, 7 mile, 8 point, 9 twip. In the
// pixel conversions unit 8 is one device pixel.
#pragma once

#include "framework/Types.h"

enum FOUnitCode
{
    FO_UNIT_NONE = -1,
    FO_UNIT_INCH = 0,
    FO_UNIT_FOOT = 1,
    FO_UNIT_MM = 2,
    FO_UNIT_CM = 3,
    FO_UNIT_METER = 4,
    FO_UNIT_KM = 5,
    FO_UNIT_YARD = 6,
    FO_UNIT_MILE = 7,
    FO_UNIT_POINT = 8,
    FO_UNIT_TWIP = 9,
};

class CFOScaleUint
{
public:
    virtual ~CFOScaleUint() {}

    // value in the named unit converted to the target unit; target -1 or an
    // unknown code gives 0.
    static double FromInches(const int& nTarget, double value);
    static double FromFeet(const int& nTarget, double value);
    static double FromMillimetres(const int& nTarget, double value);
    static double FromCentimetres(const int& nTarget, double value);
    static double FromMetres(const int& nTarget, double value);
    static double FromKilometres(const int& nTarget, double value);
    static double FromYards(const int& nTarget, double value);
    static double FromMiles(const int& nTarget, double value);

    // Through the screen's resolution, read once per direction and kept.
    static double PixelsToUnits(const int& nUnit, int pixels, BOOL bVertical);
    static int UnitsToPixels(const int& nUnit, double value, BOOL bVertical);
};
