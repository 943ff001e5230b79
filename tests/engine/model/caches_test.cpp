/*
 * Checks that the pen and brush caches give one object for equal requests and the right kind of
 * GDI object for each style or fill type. The tests read the objects back with GetLogPen,
 * GetExtLogPen and GetLogBrush instead of drawing with them. Both caches are shared by all tests
 * in the program, so an entry may already be there from an earlier one. For that reason counts are
 * compared with the count taken just before, and only the last test, which frees both caches,
 * expects an exact zero.
 */
#include "engine/base/FOBrushCache.h"
#include "engine/base/FOPenCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The geometric part of a pen: style bits and dash entries.
struct ExtPen
{
    // Holds the pen's type, line style, end cap and join together; the PS_..._MASK values take
    // them apart.
    DWORD style = 0;
    DWORD width = 0;
    COLORREF color = 0;
    std::vector<DWORD> dashes;
};

ExtPen ReadExtPen(CPen* pen)
{
    ExtPen out;
    // EXTLOGPEN ends in a dash array declared with one entry but as long as the pen needs, so room
    // for 16 more follows it.
    BYTE buffer[sizeof(EXTLOGPEN) + 16 * sizeof(DWORD)] = {};
    EXTLOGPEN* elp = reinterpret_cast<EXTLOGPEN*>(buffer);
    // A pen that cannot be read this way comes back all zero, which then fails the test for
    // PS_GEOMETRIC.
    if (!pen->GetExtLogPen(elp, sizeof(buffer)))
        return out;
    out.style = elp->elpPenStyle;
    out.width = elp->elpWidth;
    out.color = elp->elpColor;
    out.dashes.assign(elp->elpStyleEntry, elp->elpStyleEntry + elp->elpNumEntries);
    return out;
}
}

TEST(CFOPenCache, EqualRequestsShareOnePen)
{
    CFOPenCache* cache = FOGetPenCache();
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(cache, FOGetPenCache());
    const INT_PTR before = cache->GetCount();
    CPen* red = cache->GetPen(0, 1, RGB(255, 0, 0));
    ASSERT_NE(nullptr, red);
    EXPECT_NE(nullptr, red->GetSafeHandle());
    EXPECT_EQ(red, cache->GetPen(0, 1, RGB(255, 0, 0)));
    CPen* dashed = cache->GetPen(1, 1, RGB(255, 0, 0));
    EXPECT_NE(red, dashed);
    // At most two more, and not exactly two: either pen may have been asked for earlier.
    EXPECT_LE(cache->GetCount(), before + 2);
    EXPECT_EQ(cache->GetCount(), [&] { cache->GetPen(0, 1, RGB(255, 0, 0)); return cache->GetCount(); }());

    LOGPEN lp = {};
    ASSERT_NE(0, dashed->GetLogPen(&lp)); // one pixel: a cosmetic pen
    EXPECT_EQ(PS_DASH, static_cast<int>(lp.lopnStyle));
}

TEST(CFOPenCache, WideDashedPensUseTheUserDashes)
{
    // Lengths alternate between drawn and gap, and follow the width except for dots, which stay 1.
    // Style 1 at width 3 gives 2 x 3 = 6 and 4 x 3 = 12; style 4 at width 5 gives 10 and 15, then
    // two dots, each followed by a gap of 15.
    const struct { int style, width; std::vector<DWORD> dashes; } cases[] = {
        { 1, 3, { 6, 12 } },
        { 2, 4, { 1, 12 } },
        { 3, 2, { 4, 8, 1, 8 } },
        { 4, 5, { 10, 15, 1, 15, 1, 15 } },
    };
    for (const auto& c : cases)
    {
        const ExtPen pen = ReadExtPen(FOGetPenCache()->GetPen(c.style, c.width, RGB(255, 0, 0)));
        EXPECT_EQ(static_cast<DWORD>(PS_GEOMETRIC), pen.style & PS_TYPE_MASK) << c.style;
        EXPECT_EQ(static_cast<DWORD>(PS_USERSTYLE), pen.style & PS_STYLE_MASK) << c.style;
        EXPECT_EQ(static_cast<DWORD>(PS_ENDCAP_SQUARE), pen.style & PS_ENDCAP_MASK) << c.style;
        EXPECT_EQ(static_cast<DWORD>(PS_JOIN_MITER), pen.style & PS_JOIN_MASK) << c.style;
        EXPECT_EQ(static_cast<DWORD>(c.width), pen.width) << c.style;
        EXPECT_EQ(RGB(255, 0, 0), pen.color);
        EXPECT_EQ(c.dashes, pen.dashes) << c.style;
    }
}

TEST(CFOPenCache, NullWideSolidAndOddStyles)
{
    LOGPEN lp = {};
    // Style 5 is PS_NULL, a pen that draws nothing, whatever width is asked for.
    FOGetPenCache()->GetPen(5, 7, RGB(1, 2, 3))->GetLogPen(&lp);
    EXPECT_EQ(PS_NULL, static_cast<int>(lp.lopnStyle));
    FOGetPenCache()->GetPen(0, 6, RGB(1, 2, 3))->GetLogPen(&lp);
    EXPECT_EQ(PS_SOLID, static_cast<int>(lp.lopnStyle));
    EXPECT_EQ(6, lp.lopnWidth.x);
    // No dash pattern for such a style: still a pen that draws.
    CPen* odd = FOGetPenCache()->GetPen(9, 3, RGB(1, 2, 3));
    EXPECT_NE(nullptr, odd->GetSafeHandle());
}

TEST(CFOPenCache, WidthMinusOneDrawsAsOneButIsItsOwnKey)
{
    CPen* minusOne = FOGetPenCache()->GetPen(0, -1, RGB(9, 9, 9));
    CPen* one = FOGetPenCache()->GetPen(0, 1, RGB(9, 9, 9));
    // The width asked for is the key, not the width drawn, so two pens exist that look the same.
    EXPECT_NE(minusOne, one);
    LOGPEN lp = {};
    minusOne->GetLogPen(&lp);
    EXPECT_EQ(1, lp.lopnWidth.x);
}

TEST(CFOBrushCache, EntriesByFillTypeAndColour)
{
    CFOBrushCache* cache = FOGetBrushCache();
    ASSERT_NE(nullptr, cache);
    CBrush* patternSolid = cache->GetBrush(2, RGB(255, 0, 0));
    CBrush* solid = cache->GetBrush(1, RGB(255, 0, 0));
    // Both fill types give a solid brush of the same colour, but the type is part of the key.
    EXPECT_NE(patternSolid, solid);
    EXPECT_EQ(solid, cache->GetBrush(1, RGB(255, 0, 0)));
    for (CBrush* brush : { patternSolid, solid })
    {
        LOGBRUSH lb = {};
        ASSERT_NE(0, brush->GetLogBrush(&lb));
        EXPECT_EQ(static_cast<UINT>(BS_SOLID), lb.lbStyle);
        EXPECT_EQ(RGB(255, 0, 0), lb.lbColor);
    }

    // The third value counts only for BS_HATCHED. BS_HOLLOW and BS_NULL are two names for the same
    // number, so types 0, 50, 91 and -3 all expect a brush that paints nothing.
    const struct { int fillType; UINT style; ULONG_PTR hatch; } cases[] = {
        { 0, BS_HOLLOW, 0 }, { 3, BS_PATTERN, 0 }, { 35, BS_PATTERN, 0 }, { 36, BS_HATCHED, HS_HORIZONTAL },
        { 41, BS_HATCHED, HS_DIAGCROSS }, { 50, BS_NULL, 0 }, { 91, BS_NULL, 0 }, { -3, BS_NULL, 0 },
    };
    for (const auto& c : cases)
    {
        const INT_PTR before = cache->GetCount();
        CBrush* brush = cache->GetBrush(c.fillType, RGB(0, 0, 200));
        EXPECT_LE(cache->GetCount(), before + 1);
        LOGBRUSH lb = {};
        ASSERT_NE(0, brush->GetLogBrush(&lb)) << c.fillType;
        EXPECT_EQ(c.style, lb.lbStyle) << c.fillType;
        // For the other styles lbHatch is either ignored or, for a pattern, a bitmap handle, so
        // there is no fixed value to compare.
        if (c.style == BS_HATCHED)
        {
            EXPECT_EQ(c.hatch, lb.lbHatch) << c.fillType;
            EXPECT_EQ(RGB(0, 0, 200), lb.lbColor);
        }
    }
    // A gradient's request still makes an entry of its own.
    const INT_PTR before = cache->GetCount();
    // No other test here uses this colour, so the request must add exactly one entry, even though
    // fill type 50 only gives a null brush.
    cache->GetBrush(50, RGB(4, 5, 6));
    EXPECT_EQ(before + 1, cache->GetCount());
}

TEST(FOFreeCaches, EmptyEverythingAndStartAgain)
{
    // Puts at least one entry in each cache, so that the zeros below say something.
    FOGetPenCache()->GetPen(0, 2, RGB(1, 1, 1));
    FOGetBrushCache()->GetBrush(1, RGB(1, 1, 1));
    FOFreePenCache();
    FOFreeBrushCache();
    // Asked for again after freeing: the answer is a usable empty cache and not null.
    CFOPenCache* pens = FOGetPenCache();
    ASSERT_NE(nullptr, pens);
    EXPECT_EQ(0, pens->GetCount());
    EXPECT_EQ(0, FOGetBrushCache()->GetCount());
}
