/*
 * Converts lengths by table lookup: the source unit picks the table, the target unit picks the
 * factor in it. Pixel conversions go through inches, dividing or multiplying by the screen's dots
 * per inch for the chosen axis. Each direction has its own cached resolution, which is not
 * refreshed once it has been read, so a later change of screen resolution goes unseen. Unknown
 * unit codes give 0.
 */
#include "engine/shapes/FOScaleUint.h"

#include "engine/base/FOGeometry.h"

namespace {
// Factors from one unit to each target unit 0-9. Most were rounded to single
// precision once and documents depend on those exact values (25.4 is
// 25.399999618530273 here), so they stay as they are.
const double kFromInch[10] = { 1, 0.08333329856395721, 25.399999618530273, 2.5399999618530273,
    0.02539999969303608, 2.5400000595254824e-05, 0.027777699753642082, 1.578282899572514e-05, 72, 1440 };
const double kFromFoot[10] = { 12, 1, 304.79998779296875, 30.479999542236328, 0.30480000376701355,
    0.00030479999259114265, 0.3333333134651184, 0.00018939393339678645, 864, 17280 };
const double kFromMm[10] = { 0.03937007859349251, 0.0032808398827910423, 1, 0.10000000149011612,
    0.0010000000474974513, 9.999999974752427e-07, 0.001093613333068788, 6.213712140379357e-07,
    2.8346457481384277, 56.69291317462921 };
const double kFromCm[10] = { 0.3937007784843445, 0.03280840069055557, 10, 1, 0.009999999776482582,
    9.999999747378752e-06, 0.01093613263219595, 6.213711913005682e-06, 28.34645652770996, 566.929121017456 };
const double kFromM[10] = { 39.370079040527344, 3.2808399200439453, 1000, 100, 1, 0.0010000000474974513,
    1.0936132669448853, 0.000621371204033494, 2834.645751953125, 56692.913818359375 };
const double kFromKm[10] = { 39370.078125, 3280.83984375, 1000000, 100000, 1000, 1, 1093.61328125,
    0.6213712096214294, 2834645.75, 56692912.5 };
const double kFromYard[10] = { 36, 3, 914.4000244140625, 91.44000244140625, 0.9143999814987183,
    0.000914399977773428, 1, 0.0005681809852831066, 2592, 51840 };
const double kFromMile[10] = { 63360, 5280, 1609344, 160934.40625, 1609.343994140625, 1.6093440055847168,
    1760, 1, 4561920, 91238400 };

// Source tables for units 0-7, for the way to inches.
const double* const kTables[8] = { kFromInch, kFromFoot, kFromMm, kFromCm, kFromM, kFromKm, kFromYard, kFromMile };

double Convert(const double* table, int target, double value)
{
    // Tested before indexing, because FO_UNIT_NONE is -1 and the tables hold ten factors.
    if (target < 0 || target > 9)
        return 0 * value;
    return table[target] * value;
}

struct Resolution
{
    int x = 0;
    int y = 0;
    // Read again while either value is still missing.
    void Ensure()
    {
        // A failed read leaves a zero, so the next call tries again; once both values are set the
        // screen is not asked any more.
        if (x != 0 && y != 0)
            return;
        HDC dc = ::CreateCompatibleDC(nullptr); // a memory DC like the screen
        if (!dc)
            return;
        x = ::GetDeviceCaps(dc, LOGPIXELSX);
        y = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::DeleteDC(dc);
    }
    int Get(BOOL vertical) const { return vertical ? y : x; }
};

// One cache per conversion direction.
Resolution g_toUnits;
Resolution g_toPixels;
}

// These functions differ only in the table they pass. Three feet in yards use the factor
// 0.3333333134651184 and give 0.99999994, not exactly 1, so results should not be compared for
// equality.
double CFOScaleUint::FromInches(const int& nTarget, double value) { return Convert(kFromInch, nTarget, value); }
double CFOScaleUint::FromFeet(const int& nTarget, double value) { return Convert(kFromFoot, nTarget, value); }
double CFOScaleUint::FromMillimetres(const int& nTarget, double value) { return Convert(kFromMm, nTarget, value); }
double CFOScaleUint::FromCentimetres(const int& nTarget, double value) { return Convert(kFromCm, nTarget, value); }
double CFOScaleUint::FromMetres(const int& nTarget, double value) { return Convert(kFromM, nTarget, value); }
double CFOScaleUint::FromKilometres(const int& nTarget, double value) { return Convert(kFromKm, nTarget, value); }
double CFOScaleUint::FromYards(const int& nTarget, double value) { return Convert(kFromYard, nTarget, value); }
double CFOScaleUint::FromMiles(const int& nTarget, double value) { return Convert(kFromMile, nTarget, value); }

double CFOScaleUint::PixelsToUnits(const int& nUnit, int pixels, BOOL bVertical)
{
    g_toUnits.Ensure();
    const int dpi = g_toUnits.Get(bVertical);
    // Answered before the resolution test, since a point here is one device pixel and needs no
    // screen.
    if (nUnit == FO_UNIT_POINT)
        return pixels;
    if (dpi == 0) // no screen to measure
        return 0;
    // The cast keeps the fraction: 48 pixels at 96 dpi are 0.5 inch, hence about 1.27 cm or 720
    // twips, where integer division would give 0.
    const double inches = static_cast<double>(pixels) / dpi;
    if (nUnit == FO_UNIT_INCH)
        return inches;
    if (nUnit >= FO_UNIT_FOOT && nUnit <= FO_UNIT_MILE)
        return FromInches(nUnit, inches);
    if (nUnit == FO_UNIT_TWIP)
        return inches * 1440;
    return 0;
}

int CFOScaleUint::UnitsToPixels(const int& nUnit, double value, BOOL bVertical)
{
    g_toPixels.Ensure();
    // No zero test is needed here because the resolution is multiplied: without a screen the
    // product is 0.
    const double dpi = g_toPixels.Get(bVertical);
    if (nUnit == FO_UNIT_INCH)
        return FORound(value * dpi);
    // The range test keeps the index inside kTables, which has no row for points or twips. At 96
    // dpi, 2 feet become 24 inches and then 2304 pixels.
    if (nUnit >= FO_UNIT_FOOT && nUnit <= FO_UNIT_MILE)
        return FORound(Convert(kTables[nUnit], FO_UNIT_INCH, value) * dpi);
    if (nUnit == FO_UNIT_POINT)
        return FORound(value);
    if (nUnit == FO_UNIT_TWIP)
        return FORound(value * dpi / 1440);
    return 0;
}
