/*
 * Supplies the line-end classes, each pairing one outline builder with one drawing routine.
 * BuildOutline places points relative to the tip, back along the line by fractions of the length
 * and to either side by fractions of the width. DrawOutline then joins those points by index or
 * fills them, so the outline has to be built before it is drawn. Builder and drawer agree only
 * through the order of the points; reordering a builder's terms affects each kind that uses it.
 * The tables at the end turn a line-end index into a class and a new object.
 */
#include "engine/lines/FOLineEndKinds.h"

#include "framework/DC.h"

#include <initializer_list>

namespace {
// One outline point: T + (L * aNum / aDen) u + (W * bNum / bDen) n. The
// fractions are applied to the real length and width before the offset is
// truncated, so 1.2 L of 8 is 9.6 and truncates to 9.
struct Term
{
    // A negative a goes back from the tip and the sign of b picks the side. With length 8 and
    // width 4, {-1, 2, 1, 1} gives -4 along the line and 4 across it. Denominators must not be
    // zero.
    int aNum, aDen, bNum, bDen;
};

// Which size sets a circle's radius: the whole width or half the length. At the default length 8
// and width 4 both give 4, so kinds that differ only in this look alike until they are resized.
enum Radius
{
    RadiusWidth,
    RadiusHalfLength,
};
}

struct FOLineEndFigures
{
    // Sizes the outline to the number of terms, then places them in order. Length and width are
    // held as doubles so that the fractions survive: 8 * -5 / 6 is -6.67 here, where integers
    // would give -6.
    static void Build(CFOBaseEndObject& end, std::initializer_list<Term> terms)
    {
        const CFOBaseEndObject::Frame frame = end.GetFrame();
        const double L = end.m_nLength, W = end.m_nWidth;
        end.SetPointCount(static_cast<int>(terms.size()));
        int i = 0;
        for (const Term& t : terms)
            end.m_points[i++] = frame.At(L * t.aNum / t.aDen, W * t.bNum / t.bDen);
    }

    // The notched head: the notch one length back, rounded as a whole, and
    // the barbs a further length back from it.
    static void BuildNotched(CFOBaseEndObject& end)
    {
        const CFOBaseEndObject::Frame frame = end.GetFrame();
        const double L = end.m_nLength, W = end.m_nWidth;
        end.SetPointCount(4);
        // For length 8, width 4 and a tip at (100, 50) with cosine 1 and sine 0, the notch is (92,
        // 50) and the barbs lie at x = 84, 4 to either side.
        const POINT notch = {FORoundToInt(frame.tip.x - L * frame.cosine), FORoundToInt(frame.tip.y - L * frame.sine)};
        // Indices run round the outline as tip, barb, notch, barb, the order in which the closed
        // path and the polygon walk it.
        end.m_points[0] = frame.tip;
        end.m_points[2] = notch;
        end.m_points[1] = frame.AtFrom(notch, -L, W);
        end.m_points[3] = frame.AtFrom(notch, -L, -W);
    }

    static const POINT& Pt(CFOBaseEndObject& end, int i) { return end.m_points[i]; }
    static int Count(const CFOBaseEndObject& end) { return static_cast<int>(end.m_points.size()); }

    // Draws nothing if the larger index is past the outline. LineTo leaves out the pixel at b
    // itself.
    static void Segment(HDC hdc, CFOBaseEndObject& end, int a, int b)
    {
        if (Count(end) <= (a > b ? a : b))
            return;
        ::MoveToEx(hdc, Pt(end, a).x, Pt(end, a).y, nullptr);
        ::LineTo(hdc, Pt(end, b).x, Pt(end, b).y);
    }

    // Joins consecutive indices only, so a closed figure has to repeat its first index at the end.
    static void Path(HDC hdc, CFOBaseEndObject& end, std::initializer_list<int> order)
    {
        // The whole list is checked before anything is drawn, so a short outline never leaves a
        // partial path.
        for (int i : order)
            if (i >= Count(end))
                return;
        bool first = true;
        for (int i : order)
        {
            if (first)
                ::MoveToEx(hdc, Pt(end, i).x, Pt(end, i).y, nullptr);
            else
                ::LineTo(hdc, Pt(end, i).x, Pt(end, i).y);
            first = false;
        }
    }

    // Polygon closes the figure itself, outlines it with the current pen and fills it with the
    // current brush. It needs at least two points, hence the guard.
    static void Filled(HDC hdc, CFOBaseEndObject& end)
    {
        if (Count(end) > 1)
            ::Polygon(hdc, end.m_points.data(), Count(end));
    }

    // Drawn with the pen only, never filled.
    static void Circle(HDC hdc, CFOBaseEndObject& end, Radius kind, int at)
    {
        if (at >= Count(end))
            return;
        // Half of an odd length is truncated: 9 gives 4.
        const int r = kind == RadiusWidth ? end.m_nWidth : static_cast<int>(end.m_nLength * 0.5);
        // AngleArc first draws a line from the current position to the start of the arc. Moving to
        // the rightmost point, where angle 0 lies, keeps a stray line from appearing. Its radius
        // is unsigned, so a negative one is passed as 0 instead of wrapping to a huge value.
        const POINT c = Pt(end, at);
        ::MoveToEx(hdc, c.x + r, c.y, nullptr);
        ::AngleArc(hdc, c.x, c.y, static_cast<DWORD>(r < 0 ? 0 : r), 0.0f, 360.0f);
    }
};

namespace {
using F = FOLineEndFigures;

// Outline builders shared by several kinds.
void BuildArrow(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}}); }
// The arrow turned round: the apex is one length back and the base runs across the tip. Drawn as
// an open head it becomes a V that opens towards the tip.
void BuildRTri(CFOBaseEndObject& e) { F::Build(e, {{-1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, -1, 1}}); }
// Corners in walking order: two at the back, then two level with the tip, so the edge from 2 to 3
// crosses the tip.
void BuildRect(CFOBaseEndObject& e) { F::Build(e, {{-1, 1, 1, 1}, {-1, 1, -1, 1}, {0, 1, -1, 1}, {0, 1, 1, 1}}); }
void BuildTip(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 0, 1}}); }
// A diamond, widest at half the length: at 8 by 4 the offsets are (0, 0), (-4, 4), (-8, 0) and
// (-4, -4).
void BuildFlag(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 0, 1}, {-1, 2, 1, 1}, {-1, 1, 0, 1}, {-1, 2, -1, 1}}); }
void BuildCross(CFOBaseEndObject& e) { F::Build(e, {{-1, 1, 1, 1}, {-1, 1, -1, 1}}); }
// Point 0 is the circle's centre; each following pair is one bar, at the full length and at three
// quarters of it.
void BuildRoundBiCross(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}, {-3, 4, 1, 1}, {-3, 4, -1, 1}});
}
// The third pair lies midway between the first two. On a horizontal line with length 8 the bars
// are 8, 5 and 6 back after truncation.
void BuildRoundTriCross(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}, {-2, 3, 1, 1}, {-2, 3, -1, 1}, {-5, 6, 1, 1},
                 {-5, 6, -1, 1}});
}
// The diamond in points 1 to 4 runs from half the length to one and a half, so its near corner
// touches a circle of half-length radius around the tip.
void BuildRoundFlag(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 2, 0, 1}, {-1, 1, 1, 1}, {-3, 2, 0, 1}, {-1, 1, -1, 1}});
}
// Two triangles nose to tail: points 0 to 2 fill the first half of the length, 3 to 5 the second.
// Point 3, the second apex, is the middle of the first base.
void BuildBiTri(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 2, 1, 1}, {-1, 2, -1, 1}, {-1, 2, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}});
}
void BuildRoundTri(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 0, 1}, {-1, 2, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}}); }
// Keeps its triangle in points 1 to 3 as BuildRoundTri does, so DrawRoundTri serves both; here the
// base faces the tip.
void BuildRoundRTri(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 0, 1}, {-1, 2, 1, 1}, {-1, 2, -1, 1}, {-1, 1, 0, 1}}); }

// Drawing routines shared by several kinds.
void DrawOpenHead(HDC h, CFOBaseEndObject& e) { F::Segment(h, e, 0, 1); F::Segment(h, e, 0, 2); }
void DrawClosed4(HDC h, CFOBaseEndObject& e) { F::Path(h, e, {0, 1, 2, 3, 0}); }
void DrawClosed3(HDC h, CFOBaseEndObject& e) { F::Path(h, e, {0, 1, 2, 0}); }
void DrawFilled(HDC h, CFOBaseEndObject& e) { F::Filled(h, e); }
void DrawBar(HDC h, CFOBaseEndObject& e) { F::Segment(h, e, 0, 1); }
// Needs five points: the head in 0 to 2 and the bar in 3 and 4.
void DrawHeadAndBar(HDC h, CFOBaseEndObject& e) { DrawOpenHead(h, e); F::Segment(h, e, 3, 4); }
// Uses the arrow outline but joins the two barbs as a bar instead of drawing the head. The circle
// covers half the length, leaving the other half as a gap before the bar.
void DrawRoundCross(HDC h, CFOBaseEndObject& e) { F::Circle(h, e, RadiusHalfLength, 0); F::Segment(h, e, 1, 2); }
void DrawBiTri(HDC h, CFOBaseEndObject& e) { F::Path(h, e, {0, 1, 2, 0}); F::Path(h, e, {3, 4, 5, 3}); }
void DrawRoundTri(HDC h, CFOBaseEndObject& e) { F::Circle(h, e, RadiusWidth, 0); F::Path(h, e, {1, 2, 3, 1}); }
}

namespace {
void BuildBiCross(CFOBaseEndObject& e) { F::Build(e, {{-1, 2, 1, 1}, {-1, 2, -1, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}}); }
// Bars at each third of the length; on a horizontal line with length 8 they land 2, 5 and 8 back.
void BuildTriCross(CFOBaseEndObject& e)
{
    F::Build(e, {{-1, 3, 1, 1}, {-1, 3, -1, 1}, {-2, 3, 1, 1}, {-2, 3, -1, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}});
}
// The bar in points 3 and 4 passes through the apex, one length back.
void BuildXAntenna(CFOBaseEndObject& e)
{
    F::Build(e, {{-1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, -1, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}});
}
// The circle's centre is 12 back at length 8; with its radius of 4 it just touches the apex at 8.
void BuildAntennaRound(CFOBaseEndObject& e) { F::Build(e, {{-1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, -1, 1}, {-3, 2, 0, 1}}); }
// At length 8 the bar is 6 back and the circle spans 8 to 16, so a gap of 2 stays between them.
void BuildTRound(CFOBaseEndObject& e) { F::Build(e, {{-3, 4, 1, 1}, {-3, 4, -1, 1}, {-3, 2, 0, 1}}); }
// The bar sits just behind the barbs and is narrower than the head: two thirds of the width to
// each side.
void BuildNormalCross(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}, {-6, 5, 2, 3}, {-6, 5, -2, 3}});
}
// The second head starts at three quarters of the length, inside the first, and ends at one and a
// half; the short bar follows at one and three quarters.
void BuildBiNormalCross(CFOBaseEndObject& e)
{
    F::Build(e, {{0, 1, 0, 1}, {-1, 1, 1, 1}, {-1, 1, -1, 1}, {-3, 4, 0, 1}, {-3, 2, 1, 1}, {-3, 2, -1, 1},
                 {-7, 4, 2, 3}, {-7, 4, -2, 3}});
}
// The bar crosses the tip itself, unlike BuildCross, whose bar is one length back.
void BuildTBar(CFOBaseEndObject& e) { F::Build(e, {{0, 1, 1, 1}, {0, 1, -1, 1}}); }

void DrawCircleW(HDC h, CFOBaseEndObject& e) { F::Circle(h, e, RadiusWidth, 0); }
void DrawCircleWThenTip(HDC h, CFOBaseEndObject& e)
{
    // AngleArc leaves the current position on the rim, so it is moved back to the centre
    // afterwards. The visible circle is the same as DrawCircleW's.
    F::Circle(h, e, RadiusWidth, 0);
    ::MoveToEx(h, F::Pt(e, 0).x, F::Pt(e, 0).y, nullptr);
}
void DrawTwoBars(HDC h, CFOBaseEndObject& e)
{
    F::Segment(h, e, 0, 1);
    F::Segment(h, e, 2, 3);
}
void DrawThreeBars(HDC h, CFOBaseEndObject& e)
{
    DrawTwoBars(h, e);
    F::Segment(h, e, 4, 5);
}
void DrawAntennaRound(HDC h, CFOBaseEndObject& e)
{
    DrawOpenHead(h, e);
    F::Circle(h, e, RadiusHalfLength, 3);
}
void DrawTRound(HDC h, CFOBaseEndObject& e)
{
    F::Segment(h, e, 0, 1);
    F::Circle(h, e, RadiusHalfLength, 2);
}
// The L and W wrappers below fix the radius, because the class macro calls a drawer with only the
// device context and the end.
void DrawRoundBiCross(HDC h, CFOBaseEndObject& e, Radius r)
{
    F::Circle(h, e, r, 0);
    F::Segment(h, e, 1, 2);
    F::Segment(h, e, 3, 4);
}
void DrawRoundBiCrossL(HDC h, CFOBaseEndObject& e) { DrawRoundBiCross(h, e, RadiusHalfLength); }
void DrawRoundBiCrossW(HDC h, CFOBaseEndObject& e) { DrawRoundBiCross(h, e, RadiusWidth); }
void DrawRoundTriCrossL(HDC h, CFOBaseEndObject& e)
{
    DrawRoundBiCross(h, e, RadiusHalfLength);
    F::Segment(h, e, 5, 6);
}
void DrawRoundTriCrossW(HDC h, CFOBaseEndObject& e)
{
    DrawRoundBiCross(h, e, RadiusWidth);
    F::Segment(h, e, 5, 6);
}
void DrawRoundFlagL(HDC h, CFOBaseEndObject& e)
{
    F::Circle(h, e, RadiusHalfLength, 0);
    F::Path(h, e, {1, 2, 3, 4, 1});
}
void DrawRoundFlagW(HDC h, CFOBaseEndObject& e)
{
    F::Circle(h, e, RadiusWidth, 0);
    F::Path(h, e, {1, 2, 3, 4, 1});
}
// Both heads are open: 0 to 2 the first, 3 to 5 the second, with the bar in 6 and 7.
void DrawBiNormalCross(HDC h, CFOBaseEndObject& e)
{
    DrawOpenHead(h, e);
    F::Segment(h, e, 3, 4);
    F::Segment(h, e, 3, 5);
    F::Segment(h, e, 6, 7);
}
void DrawRoundRTriL(HDC h, CFOBaseEndObject& e)
{
    F::Circle(h, e, RadiusHalfLength, 0);
    F::Path(h, e, {1, 2, 3, 1});
}
// Runs 2, 1, 0, 3 without returning to 2, which leaves the side across the tip open.
void DrawOpenRect(HDC h, CFOBaseEndObject& e) { F::Path(h, e, {2, 1, 0, 3}); }
void BuildNotched(CFOBaseEndObject& e) { F::BuildNotched(e); }
}

// Defines one class: its serial support, a default size of 8 by 4, and overrides that forward to
// the named builder and drawer. Both names must already be declared where the macro is used.
#define FO_IMPLEMENT_LINE_END(class_name, build, draw)                                              \
    IMPLEMENT_SERIAL(class_name, CFOBaseEndObject, VERSIONABLE_SCHEMA | 3)                          \
    class_name::class_name()                                                                        \
    {                                                                                               \
        m_nLength = 8;                                                                              \
        m_nWidth = 4;                                                                               \
    }                                                                                               \
    void class_name::BuildOutline() { build(*this); }                                               \
    void class_name::DrawOutline(CDC* pDC) { draw(pDC->m_hDC, *this); }

// Some classes name the same pair, such as CFOCrossArrowObject and CFOXArrowObject, and so draw
// alike; each still has its own index in the table below.
FO_IMPLEMENT_LINE_END(CFONormalArrowObject, BuildArrow, DrawOpenHead)
FO_IMPLEMENT_LINE_END(CFOEmptyArrowObject, BuildNotched, DrawClosed4)
FO_IMPLEMENT_LINE_END(CFOSolidArrowObject, BuildNotched, DrawFilled)
FO_IMPLEMENT_LINE_END(CFOEmptyTriArrowObject, BuildArrow, DrawClosed3)
FO_IMPLEMENT_LINE_END(CFOSolidTriArrowObject, BuildArrow, DrawFilled)
FO_IMPLEMENT_LINE_END(CFOEmptyRTriArrowObject, BuildRTri, DrawClosed3)
FO_IMPLEMENT_LINE_END(CFOSolidRTriArrowObject, BuildRTri, DrawFilled)
FO_IMPLEMENT_LINE_END(CFOEmptyRectArrowObject, BuildRect, DrawClosed4)
FO_IMPLEMENT_LINE_END(CFOSolidRectArrowObject, BuildRect, DrawFilled)
FO_IMPLEMENT_LINE_END(CFOEmptyRoundArrowObject, BuildTip, DrawCircleW)
FO_IMPLEMENT_LINE_END(CFOSolidRoundArrowObject, BuildTip, DrawCircleWThenTip)
FO_IMPLEMENT_LINE_END(CFOEmptyFlagArrowObject, BuildFlag, DrawClosed4)
FO_IMPLEMENT_LINE_END(CFOSolidFlagArrowObject, BuildFlag, DrawFilled)
FO_IMPLEMENT_LINE_END(CFOCrossArrowObject, BuildCross, DrawBar)
FO_IMPLEMENT_LINE_END(CFOXArrowObject, BuildCross, DrawBar)
FO_IMPLEMENT_LINE_END(CFOBiCrossArrowObject, BuildBiCross, DrawTwoBars)
FO_IMPLEMENT_LINE_END(CFOTriCrossArrowObject, BuildTriCross, DrawThreeBars)
FO_IMPLEMENT_LINE_END(CFOAntennaArrowObject, BuildRTri, DrawOpenHead)
FO_IMPLEMENT_LINE_END(CFOXAntennaArrowObject, BuildXAntenna, DrawHeadAndBar)
FO_IMPLEMENT_LINE_END(CFOAntennaRoundArrowObject, BuildAntennaRound, DrawAntennaRound)
FO_IMPLEMENT_LINE_END(CFOTRoundArrowObject, BuildTRound, DrawTRound)
FO_IMPLEMENT_LINE_END(CFORoundCrossArrowObject, BuildArrow, DrawRoundCross)
FO_IMPLEMENT_LINE_END(CFORoundBiCrossArrowObject, BuildRoundBiCross, DrawRoundBiCrossL)
FO_IMPLEMENT_LINE_END(CFORounTriCrossArrowObject, BuildRoundTriCross, DrawRoundTriCrossL)
FO_IMPLEMENT_LINE_END(CFORoundFlagArrowObject, BuildRoundFlag, DrawRoundFlagL)
FO_IMPLEMENT_LINE_END(CFOSRoundCrossObject, BuildArrow, DrawRoundCross)
FO_IMPLEMENT_LINE_END(CFOSRoundBiCrossArrowObject, BuildRoundBiCross, DrawRoundBiCrossW)
FO_IMPLEMENT_LINE_END(CFOSRoundTriCrossObject, BuildRoundTriCross, DrawRoundTriCrossW)
FO_IMPLEMENT_LINE_END(CFOSRoundFlagArrowObject, BuildRoundFlag, DrawRoundFlagW)
FO_IMPLEMENT_LINE_END(CFOBiTriArrowObject, BuildBiTri, DrawBiTri)
FO_IMPLEMENT_LINE_END(CFOSBiTriArrowObject, BuildBiTri, DrawBiTri)
FO_IMPLEMENT_LINE_END(CFONormalCrossArrowObject, BuildNormalCross, DrawHeadAndBar)
FO_IMPLEMENT_LINE_END(CFOBiNormalCrossArrowObject, BuildBiNormalCross, DrawBiNormalCross)
FO_IMPLEMENT_LINE_END(CFORounTriArrowObject, BuildRoundTri, DrawRoundTri)
FO_IMPLEMENT_LINE_END(CFOSRoundTriArrowObject, BuildRoundTri, DrawRoundTri)
FO_IMPLEMENT_LINE_END(CFORoundRTriArrowObject, BuildRoundRTri, DrawRoundRTriL)
FO_IMPLEMENT_LINE_END(CFOSRoundRTriArrowObject, BuildRoundRTri, DrawRoundTri)
FO_IMPLEMENT_LINE_END(CFOEArrowObject, BuildRect, DrawOpenRect)
FO_IMPLEMENT_LINE_END(CFOTArrowObject, BuildTBar, DrawBar)

#undef FO_IMPLEMENT_LINE_END

namespace {
// The index table: position i holds the class of line-end index i + 1.
const CRuntimeClass* const kLineEnds[] = {
    RUNTIME_CLASS(CFONormalArrowObject),        RUNTIME_CLASS(CFOEmptyArrowObject),
    RUNTIME_CLASS(CFOSolidArrowObject),         RUNTIME_CLASS(CFOEmptyTriArrowObject),
    RUNTIME_CLASS(CFOSolidTriArrowObject),      RUNTIME_CLASS(CFOEmptyRTriArrowObject),
    RUNTIME_CLASS(CFOSolidRTriArrowObject),     RUNTIME_CLASS(CFOEmptyRectArrowObject),
    RUNTIME_CLASS(CFOSolidRectArrowObject),     RUNTIME_CLASS(CFOEmptyRoundArrowObject),
    RUNTIME_CLASS(CFOSolidRoundArrowObject),    RUNTIME_CLASS(CFOEmptyFlagArrowObject),
    RUNTIME_CLASS(CFOSolidFlagArrowObject),     RUNTIME_CLASS(CFOCrossArrowObject),
    RUNTIME_CLASS(CFOXArrowObject),             RUNTIME_CLASS(CFOBiCrossArrowObject),
    RUNTIME_CLASS(CFOTriCrossArrowObject),      RUNTIME_CLASS(CFOAntennaArrowObject),
    RUNTIME_CLASS(CFOXAntennaArrowObject),      RUNTIME_CLASS(CFOAntennaRoundArrowObject),
    RUNTIME_CLASS(CFOTRoundArrowObject),        RUNTIME_CLASS(CFORoundCrossArrowObject),
    RUNTIME_CLASS(CFORoundBiCrossArrowObject),  RUNTIME_CLASS(CFORounTriCrossArrowObject),
    RUNTIME_CLASS(CFORoundFlagArrowObject),     RUNTIME_CLASS(CFOSRoundCrossObject),
    RUNTIME_CLASS(CFOSRoundBiCrossArrowObject), RUNTIME_CLASS(CFOSRoundTriCrossObject),
    RUNTIME_CLASS(CFOSRoundFlagArrowObject),    RUNTIME_CLASS(CFOBiTriArrowObject),
    RUNTIME_CLASS(CFOSBiTriArrowObject),        RUNTIME_CLASS(CFONormalCrossArrowObject),
    RUNTIME_CLASS(CFOBiNormalCrossArrowObject), RUNTIME_CLASS(CFORounTriArrowObject),
    RUNTIME_CLASS(CFOSRoundTriArrowObject),     RUNTIME_CLASS(CFORoundRTriArrowObject),
    RUNTIME_CLASS(CFOSRoundRTriArrowObject),    RUNTIME_CLASS(CFOEArrowObject),
    RUNTIME_CLASS(CFOTArrowObject),
};
// Checks the count, not the order. Inserting a class in the middle would shift the index of each
// one after it.
static_assert(sizeof(kLineEnds) / sizeof(kLineEnds[0]) == 39, "one class per line-end index");

// The base class comes first, so positions here equal line-end indices. It copies entries from
// kLineEnds and must stay below it; a class added there has to be added here too.
const CRuntimeClass* const kAllClasses[] = {
    RUNTIME_CLASS(CFOBaseEndObject),
    kLineEnds[0], kLineEnds[1], kLineEnds[2], kLineEnds[3], kLineEnds[4], kLineEnds[5], kLineEnds[6],
    kLineEnds[7], kLineEnds[8], kLineEnds[9], kLineEnds[10], kLineEnds[11], kLineEnds[12], kLineEnds[13],
    kLineEnds[14], kLineEnds[15], kLineEnds[16], kLineEnds[17], kLineEnds[18], kLineEnds[19], kLineEnds[20],
    kLineEnds[21], kLineEnds[22], kLineEnds[23], kLineEnds[24], kLineEnds[25], kLineEnds[26], kLineEnds[27],
    kLineEnds[28], kLineEnds[29], kLineEnds[30], kLineEnds[31], kLineEnds[32], kLineEnds[33], kLineEnds[34],
    kLineEnds[35], kLineEnds[36], kLineEnds[37], kLineEnds[38],
};
}

// Indices start at 1: 14 reads kLineEnds[13], CFOCrossArrowObject. Zero, negative values and
// anything above 39 give null.
const CRuntimeClass* FOLineEndClass(int nIndex)
{
    if (nIndex < 1 || nIndex > 39)
        return nullptr;
    return kLineEnds[nIndex - 1];
}

CFOBaseEndObject* FOCreateLineEnd(int nIndex)
{
    const CRuntimeClass* pClass = FOLineEndClass(nIndex);
    // The caller owns the new object, which has its default size but no outline built by this
    // function. The downcast holds because each class in the table derives from CFOBaseEndObject.
    return pClass ? static_cast<CFOBaseEndObject*>(const_cast<CRuntimeClass*>(pClass)->CreateObject()) : nullptr;
}

// The count is 40, the base class included, and may be skipped by passing null. The array is
// static, so the caller must not free it.
const CRuntimeClass* const* FOLineEndClasses(int* pCount)
{
    if (pCount)
        *pCount = static_cast<int>(sizeof(kAllClasses) / sizeof(kAllClasses[0]));
    return kAllClasses;
}
