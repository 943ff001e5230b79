/*
 * Checks the affine matrix by mapping integer points through it and, where exactness matters, by
 * comparing its six cells. Steps such as Rotate, Translate and Scale accumulate in one matrix, and
 * their order is part of what is tested. The small helpers map copies of points forwards or
 * backwards, so a table row or loop value is never altered. The last test carries the cells
 * through an archive in both directions and fixes their stored layout.
 */
#include "engine/shapes/FOMatrix.h"

#include "framework/Geometry.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
CPoint Mapped(const CFOMatrix& m, int x, int y)
{
    POINT p = { x, y };
    m.TransformPoint(p);
    return CPoint(p);
}

CPoint Unmapped(const CFOMatrix& m, int x, int y)
{
    POINT p = { x, y };
    m.InverseTransformPoint(p);
    return CPoint(p);
}

// Compares the bits, not the values: 0.0 and -0.0 count as different here, although == would
// accept them. A step that must change nothing therefore has to leave all 48 bytes alone.
bool SameCells(const CFOMatrix& a, const CFOMatrix& b)
{
    const double ca[6] = { a.GetA(), a.GetB(), a.GetC(), a.GetD(), a.GetE(), a.GetF() };
    const double cb[6] = { b.GetA(), b.GetB(), b.GetC(), b.GetD(), b.GetE(), b.GetF() };
    return std::memcmp(ca, cb, sizeof(ca)) == 0;
}
}

TEST(CFOMatrix, RotatesClockwiseOnTheScreen)
{
    // Angles are in tenths of a degree. At 450, (100, 0) maps to 70.71 on both axes, which rounds
    // to 71.
    const struct { double tenths; POINT in, out; } cases[] = {
        { 900, { 10, 0 }, { 0, 10 } },
        { -900, { 10, 0 }, { 0, -10 } },
        { 1800, { 10, 5 }, { -10, -5 } },
        { 450, { 100, 0 }, { 71, 71 } },
        { 0, { 3, -4 }, { 3, -4 } },
        { 2700, { 10, 0 }, { 0, -10 } },
    };
    for (const auto& c : cases)
    {
        CFOMatrix m;
        m.Rotate(c.tenths);
        EXPECT_EQ(CPoint(c.out), Mapped(m, c.in.x, c.in.y)) << c.tenths;
    }
}

TEST(CFOMatrix, QuarterAndHalfTurnsAreExact)
{
    CFOMatrix m;
    m.Rotate(1800);
    // In doubles the sine of pi is about 1.2e-16 and not 0, so right-angle turns cannot be taken
    // straight from sin() if these comparisons are to hold.
    EXPECT_EQ(-1.0, m.GetA());
    EXPECT_EQ(0.0, m.GetB());
    EXPECT_EQ(0.0, m.GetC());
    EXPECT_EQ(-1.0, m.GetD());
}

TEST(CFOMatrix, StepsApplyAfterTheMappingAlreadyHeld)
{
    CFOMatrix m;
    m.Translate(10, 0);
    m.Rotate(900); // (0, 0) -> (10, 0) -> (0, 10)
    EXPECT_EQ(CPoint(0, 10), Mapped(m, 0, 0));

    CFOMatrix n;
    // (10, 10) is scaled to (20, 30) and then shifted to (25, 35). Shifting first would give (30,
    // 45).
    n.Scale(2, 3);
    n.Offset(CPoint(5, 5));
    EXPECT_EQ(CPoint(25, 35), Mapped(n, 10, 10));
}

TEST(CFOMatrix, RoundsHalvesAwayFromZero)
{
    CFOMatrix half;
    half.SetCells(0.5, 0, 0, 0.5, 0, 0);
    EXPECT_EQ(CPoint(1, 1), Mapped(half, 1, 1));
    CFOMatrix minusHalf;
    minusHalf.SetCells(-0.5, 0, 0, -0.5, 0, 0);
    EXPECT_EQ(CPoint(-1, -1), Mapped(minusHalf, 1, 1));
}

TEST(CFOMatrix, ScaleByOneChangesNothingAndZeroIsRefused)
{
    CFOMatrix m;
    // An odd angle and fractional shifts fill the cells with values in which a needless
    // recalculation could show.
    m.Rotate(333);
    m.Translate(1.25, -7.5);
    CFOMatrix before(m);
    EXPECT_TRUE(m.Scale(1, 1));
    EXPECT_TRUE(SameCells(before, m));

    // A zero factor would leave the matrix without an inverse.
    EXPECT_FALSE(m.Scale(0, 2));
    // The valid factor 3 must not reach the cells before the zero beside it is refused.
    EXPECT_FALSE(m.Scale(3, 0));
    EXPECT_TRUE(SameCells(before, m));
}

TEST(CFOMatrix, InverseOfASingularMatrixLeavesThePoint)
{
    CFOMatrix flat;
    flat.SetCells(1, 1, 1, 1, 0, 0); // determinant 0
    EXPECT_EQ(CPoint(4, 9), Unmapped(flat, 4, 9));
}

TEST(CFOMatrix, RightAngleTurnsWithIntegerShiftsMapBackExactly)
{
    // These turns have cells of 0, 1 and -1, and the shifts are whole, so rounding to integers
    // loses nothing on the way. At 900, (0, 0) goes to (7, -11), then (11, 7), then (-289, 49),
    // and back.
    const double angles[] = { -900, 0, 900, 1800, 2700 };
    const POINT points[] = { { 0, 0 }, { 17, -3 }, { -250, 999 }, { 123456, -654321 } };
    for (double angle : angles)
    {
        CFOMatrix m;
        m.Translate(7, -11);
        m.Rotate(angle);
        m.Translate(-300, 42);
        for (const POINT& p : points)
        {
            const CPoint there = Mapped(m, p.x, p.y);
            EXPECT_EQ(CPoint(p), Unmapped(m, there.x, there.y)) << angle << " " << p.x << "," << p.y;
        }
    }
}

TEST(CFOMatrix, TurningByAQuarterAndBackRestoresEveryPoint)
{
    CFOMatrix m;
    m.Rotate(900);
    m.Rotate(-900);
    for (int x = -50; x <= 50; x += 7)
        for (int y = -50; y <= 50; y += 9)
            EXPECT_EQ(CPoint(x, y), Mapped(m, x, y));
}

TEST(CFOMatrix, ShearAddsTheTangent)
{
    CFOMatrix m;
    // The shear angle is in radians, unlike the tenths of a degree that Rotate takes. At y = 10, x
    // grows by 10 * tan(45 degrees) = 10.
    m.ShearX(0.7853981633974483); // 45 degrees
    EXPECT_EQ(CPoint(10, 0), Mapped(m, 10, 0));
    EXPECT_EQ(CPoint(10, 10), Mapped(m, 0, 10));
    CFOMatrix n;
    n.ShearY(0.7853981633974483);
    EXPECT_EQ(CPoint(10, 10), Mapped(n, 10, 0));
}

TEST(CFOMatrix, ResetAndCopy)
{
    CFOMatrix m;
    m.Rotate(123);
    m.Translate(4, 5);
    CFOMatrix copy(m);
    EXPECT_TRUE(SameCells(m, copy));
    CFOMatrix assigned;
    assigned = m;
    EXPECT_TRUE(SameCells(m, assigned));
    m.Reset();
    EXPECT_TRUE(m.IsIdentity());
    POINT pts[2] = { { 1, 2 }, { 3, 4 } };
    copy.TransformPoints(nullptr, 2); // nothing to do, no crash
    // Goes through the reset matrix, while copy keeps the earlier turn and shift.
    m.TransformPoints(pts, 2);
    EXPECT_EQ(CPoint(3, 4), CPoint(pts[1]));
}

TEST(CFOMatrix, StoredRecordIsTheSixCellsAsDoubles)
{
    CFOMatrix identity;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { identity.Serialize(ar); });
    ASSERT_EQ(48u, bytes.size());
    const double expected[6] = { 1, 0, 0, 1, 0, 0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], DoubleAt(bytes, 8 * i)) << i;

    CFOMatrix m;
    m.Rotate(300);
    m.Translate(-2.5, 9.75);
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { m.Serialize(ar); });
    // The identity has equal b and c and cannot reveal a swapped order, so a turned matrix is
    // stored as well: c is the third double, at 2 * 8 = 16, and f the sixth, at 40.
    EXPECT_EQ(m.GetC(), DoubleAt(stored, 16)); // a, b, c, d, e, f
    EXPECT_EQ(m.GetF(), DoubleAt(stored, 40));
    CFOMatrix loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(SameCells(m, loaded));
}
