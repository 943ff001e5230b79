// The page picture an export draws into, read while it is drawn: how far up
// each kind of shape may draw (set against what it really draws), which
// rows are final once some of the shapes are drawn, and a page whose plain
// pen strokes are filled as runs of pixels set against the page drawn by
// GDI alone.
#include "PictureCompare.h"
#include "ViewTestSupport.h"

#include "engine/base/FODibSection.h"
#include "engine/geometric/FOEllipseShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FOPagePicture.h"

#include <climits>
#include <functional>
#include <string>

namespace {
// Side of the square test picture. It also serves as the answer for a shape that draws nothing,
// being one past the last row.
const int kSide = 400;

// The topmost row the shape's drawing changes on a white picture; kSide
// when it changes none.
int TopRowDrawn(CFODrawShape* pShape)
{
    void* pBits = nullptr;
    CDC dc;
    CClientDC screen(nullptr);
    // The pixels are read below with row 0 at the top. If the bitmap or the device context can't
    // be made the function gives -1, which the caller tells apart from every real row.
    HBITMAP hBitmap = FOCreateDibSection32(nullptr, kSide, kSide, TRUE, &pBits);
    if (!hBitmap || !dc.CreateCompatibleDC(&screen))
        return -1;
    // The bitmap that was there is kept and selected back at the end, because a bitmap can't be
    // deleted while a device context holds it.
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    const RECT all = {0, 0, kSide, kSide};
    ::FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    pShape->OnDraw(&dc);
    ::GdiFlush();
    // GDI may hold drawing calls back in a batch; the flush before this line makes sure the memory
    // shows them all.
    int top = kSide;
    const DWORD* pixels = static_cast<const DWORD*>(pBits);
    // The rows are scanned from the top and the outer loop stops once one is found. The mask
    // leaves out the fourth byte, which holds no colour.
    for (int y = 0; y < kSide && top == kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((pixels[size_t(y) * kSide + x] & 0xFFFFFF) != 0xFFFFFF) {
                top = y;
                break;
            }
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBitmap);
    return top;
}

// The points come as a braced list so that a table entry fits on a line; the line class can't be
// deduced from the arguments and has to be named.
template<class TLine> TLine* NewLine(std::initializer_list<POINT> pts, int width, int style, COLORREF cr)
{
    return viewtest::NewLineThrough<TLine>(std::vector<POINT>(pts), width, style, cr);
}

// A zigzag whose sharp upward tips a mitred wide pen draws far above them.
const std::initializer_list<POINT> kZigzag = {{60, 260}, {67, 200}, {74, 260}, {81, 200}, {88, 260}};
} // namespace

TEST(PagePicture, EachShapeDrawsNoHigherThanItIsSaidToReach)
{
    const struct
    {
        const char* kind;
        // A function, not a shape, so that each shape exists only during its own turn of the loop.
        // It hands over one reference, which the loop releases.
        std::function<CFODrawShape*()> make;
        bool bounded; // its reach comes from its rectangle, not the top
    } cases[] = {
        {"thin pen stroke",
         [] { return NewLine<CFOFreeLineShape>({{50, 200}, {300, 210}}, 1, 0, RGB(200, 0, 0)); }, true},
        {"3-pixel pen zigzag", [] { return NewLine<CFOFreeLineShape>(kZigzag, 3, 0, RGB(0, 0, 200)); }, true},
        {"12-pixel pen zigzag", [] { return NewLine<CFOFreeLineShape>(kZigzag, 12, 0, RGB(0, 120, 0)); }, true},
        {"8-pixel dashed zigzag", [] { return NewLine<CFOFreeLineShape>(kZigzag, 8, 1, RGB(90, 0, 90)); }, true},
        {"translucent brush stroke",
         [] { return NewLine<CFOPaintLineShape>({{40, 200}, {200, 190}, {320, 230}}, 1, 0, RGB(255, 200, 0)); }, true},
        {"filled rectangle", [] { return viewtest::NewFilledRect(CRect(100, 150, 250, 260), RGB(0, 90, 160)); }, true},
        {"filled ellipse",
         [] { return viewtest::NewFilledRect<CFOEllipseShape>(CRect(80, 140, 300, 280), RGB(10, 160, 200)); }, true},
        {"pen stroke with an arrow end",
         [] {
             CFOFreeLineShape* p = NewLine<CFOFreeLineShape>({{50, 200}, {300, 210}}, 3, 0, RGB(0, 0, 0));
             // An arrow end makes the reach of a stroke that is otherwise bounded unknown, and a
             // shadow does the same to the rectangle below.
             p->SetEndArrowType(1);
             return p;
         },
         false},
        {"rectangle with a shadow",
         [] {
             CFORectShape* p = viewtest::NewFilledRect(CRect(100, 150, 250, 260), RGB(0, 90, 160));
             p->GetDefaultProperty()->SetShadow(TRUE);
             return p;
         },
         false},
        {"straight line", [] { return NewLine<CFOLineShape>({{50, 200}, {300, 210}}, 3, 0, RGB(0, 0, 0)); }, false},
        {"text", [] {
             CFOStaticShape* p = new CFOStaticShape;
             // A shape made with new here needs the reference that the loop gives back with
             // Release.
             p->AddRef();
             p->Create(CRect(100, 150, 250, 200), CString(L"Text"));
             return p;
         },
         false},
    };
    for (const auto& c : cases) {
        CFODrawShape* pShape = c.make();
        // Rows count downwards, so a smaller number is higher up. The reach must be at or above
        // the first row really drawn: one that is too low would let a row be read before the shape
        // changes it.
        const LONG reach = CFOPagePicture::TopRowReached(pShape);
        const int drawn = TopRowDrawn(pShape);
        ASSERT_GE(drawn, 0) << c.kind;
        if (c.bounded) {
            EXPECT_LT(drawn, kSide) << c.kind << ": draws something";
            EXPECT_LE(reach, drawn) << c.kind;
            // Not so far up that nothing can be read while it is drawn.
            EXPECT_GT(reach, drawn - 120) << c.kind;
        } else {
            // LONG_MIN stands for a shape that may draw anywhere up to the top, so no row is final
            // until it is done.
            EXPECT_EQ(LONG_MIN, reach) << c.kind;
        }
        pShape->Release();
    }
}

TEST(PagePicture, RowsAreFinalAboveAllTheRestMayReach)
{
    const struct
    {
        const char* what;
        std::vector<LONG> tops;
        int height;
        // One entry more than there are shapes: entry i counts the rows that are final once i
        // shapes are drawn. It is the smallest top among the remaining ones, held between 0 and
        // the height. For {10, 50, 30} that gives 10, then min(50, 30) = 30, then 30, then the
        // full 100.
        std::vector<int> rows;
    } cases[] = {
        {"no shapes", {}, 100, {100}},
        {"top to bottom", {10, 30, 60}, 100, {10, 30, 60, 100}},
        {"a higher one last holds the rows back", {10, 50, 30}, 100, {10, 30, 30, 100}},
        {"one that may reach the top, first", {LONG_MIN, 50}, 100, {0, 50, 100}},
        {"one that may reach the top, last", {20, 40, LONG_MIN}, 100, {0, 0, 0, 100}},
        {"above and below the picture", {-5, 200}, 100, {0, 100, 100}},
        {"one that draws nothing", {LONG_MAX, 70}, 100, {70, 70, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rows, CFOPagePicture::FinalRows(c.tops, c.height)) << c.what;
}

// A stroke counts as plain when it is a solid free line wider than one pixel without extras. Each
// false case changes one such property or uses another class of shape.
TEST(PagePicture, PlainPenStrokesAreTheOnesFilledAsRuns)
{
    const struct
    {
        const char* kind;
        std::function<CFODrawShape*()> make;
        bool plain;
    } cases[] = {
        {"2-pixel pen stroke", [] { return NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 2, 0, RGB(9, 9, 9)); }, true},
        {"16-pixel pen stroke", [] { return NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 16, 0, RGB(9, 9, 9)); },
         true},
        {"thin pen stroke", [] { return NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 1, 0, RGB(9, 9, 9)); }, false},
        {"dashed pen stroke", [] { return NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 6, 1, RGB(9, 9, 9)); }, false},
        {"pen stroke with an arrow end",
         [] {
             CFOFreeLineShape* p = NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 4, 0, RGB(9, 9, 9));
             p->SetEndArrowType(1);
             return p;
         },
         false},
        {"pen stroke with a shadow",
         [] {
             CFOFreeLineShape* p = NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 4, 0, RGB(9, 9, 9));
             p->GetDefaultProperty()->SetShadow(TRUE);
             return p;
         },
         false},
        {"pen stroke without a pen",
         [] {
             CFOFreeLineShape* p = NewLine<CFOFreeLineShape>({{5, 5}, {90, 40}}, 4, 0, RGB(9, 9, 9));
             p->GetDefaultProperty()->SetNoPen(TRUE);
             return p;
         },
         false},
        {"translucent brush stroke",
         [] { return NewLine<CFOPaintLineShape>({{5, 5}, {90, 40}}, 8, 0, RGB(255, 200, 0)); }, false},
        {"straight line", [] { return NewLine<CFOLineShape>({{5, 5}, {90, 40}}, 4, 0, RGB(9, 9, 9)); }, false},
        {"filled rectangle", [] { return viewtest::NewFilledRect(CRect(10, 10, 50, 50), RGB(0, 90, 160)); }, false},
    };
    for (const auto& c : cases) {
        CFODrawShape* pShape = c.make();
        // The function returns a BOOL, so it is compared with FALSE first to get a bool that can
        // be set against the table.
        EXPECT_EQ(c.plain, CFOPagePicture::IsPlainPenStroke(pShape) != FALSE) << c.kind;
        pShape->Release();
    }
    EXPECT_FALSE(CFOPagePicture::IsPlainPenStroke(nullptr));
}

namespace {
const int kPageWidth = 400, kPageHeight = 300;
// Three opaque colours that differ clearly, so the pixel at a crossing tells which shape lies on
// top.
const COLORREF kUnderInk = RGB(220, 20, 20), kBoxFill = RGB(0, 0, 255), kOverInk = RGB(0, 150, 0);

// Plain strokes under and over a filled rectangle and an ellipse, among
// strokes of the kinds GDI keeps drawing.
void FillMixedPage(CFODataModel& page)
{
    // The order of this list is the order of drawing. The stroke along y = 100 goes under the
    // rectangle from 150 to 250, and the one along x = 200 goes over it.
    std::vector<CFODrawShape*> shapes = {
        NewLine<CFOFreeLineShape>({{50, 100}, {350, 100}}, 12, 0, kUnderInk),
        viewtest::NewFilledRect(CRect(150, 60, 250, 140), kBoxFill),
        NewLine<CFOFreeLineShape>({{200, 20}, {200, 280}}, 6, 0, kOverInk),
        NewLine<CFOFreeLineShape>({{20, 200}, {380, 230}}, 8, 1, RGB(90, 0, 90)),
        NewLine<CFOFreeLineShape>({{20, 250}, {380, 180}}, 1, 0, RGB(0, 0, 0)),
        NewLine<CFOPaintLineShape>({{30, 40}, {300, 260}}, 10, 0, RGB(255, 200, 0)),
        viewtest::NewFilledRect<CFOEllipseShape>(CRect(260, 150, 360, 290), RGB(10, 160, 200)),
        NewLine<CFOFreeLineShape>({{240, 160}, {270, 290}, {300, 160}, {330, 290}, {360, 160}}, 5, 0, kOverInk),
    };
    for (CFODrawShape* p : shapes) {
        // Releasing right after the insertion leaves the page as the holder of the shape, which it
        // needs for the drawing later on.
        page.InsertShape(p);
        p->Release();
    }
}

// The reference picture. An empty result means that it couldn't be made; the callers check the
// size before they compare.
std::vector<DWORD> DrawnByGdi(CFODataModel& page, POINT origin)
{
    viewtest::WhitePicture picture(kPageWidth, kPageHeight);
    if (!picture.Ready())
        return {};
    ::SetViewportOrgEx(picture.Dc(), origin.x, origin.y, nullptr);
    CDC dc;
    dc.Attach(picture.Dc());
    page.DrawAllShapes(&dc);
    // The device context belongs to the picture. Without the detach, the destructor of the CDC
    // would delete it.
    dc.Detach();
    return picture.Copy();
}

// Draws the same page through the page picture: the first function paints the background and sets
// the origin, the second reads the pixels. Gives an empty vector if the drawing or the reading
// fails.
std::vector<DWORD> DrawnAsPicture(CFODataModel& page, CFOPagePicture::Overlap overlap, POINT origin)
{
    CFOPagePicture picture;
    picture.SetOverlap(overlap);
    std::vector<DWORD> pixels;
    const BOOL bRead = picture.Draw(
        &page, CSize(kPageWidth, kPageHeight),
        [&](CDC* pDC) {
            // The white is filled in before the origin moves. After a move by (15, 25) the same
            // rectangle would miss the first 25 rows and 15 columns.
            const RECT all = {0, 0, kPageWidth, kPageHeight};
            ::FillRect(pDC->m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            ::SetViewportOrgEx(pDC->m_hDC, origin.x, origin.y, nullptr);
        },
        [&](const BYTE* p, CSize size, const CFOPagePicture::RowsReady& rowsReady) {
            // The reader may be called while shapes are still being drawn, so it asks for the full
            // height before it copies. An empty function means there is nothing to wait for, and a
            // false answer gives up the reading.
            if (rowsReady && !rowsReady(static_cast<int>(size.cy)))
                return FALSE;
            const DWORD* first = reinterpret_cast<const DWORD*>(p);
            // Copied out, since the buffer belongs to the picture and that ends with this
            // function. Each pixel takes four bytes.
            pixels.assign(first, first + size_t(size.cx) * size.cy);
            return TRUE;
        });
    return bRead ? pixels : std::vector<DWORD>();
}

// A COLORREF keeps red in its lowest byte, a 32-bit bitmap pixel keeps blue there. RGB(220, 20,
// 20) is 0x1414DC as a COLORREF and becomes 0xDC1414.
DWORD PixelOf(COLORREF cr)
{
    return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr);
}
} // namespace

TEST(PagePicture, APageMixingShapeKindsLooksAsGdiDrawsItInItsOrder)
{
    CFODataModel page;
    FillMixedPage(page);
    const std::vector<DWORD> expected = DrawnByGdi(page, POINT{0, 0});
    ASSERT_EQ(size_t(kPageWidth) * kPageHeight, expected.size());
    // Both settings have to give the same picture; they may change how the work is done, not what
    // comes out.
    for (CFOPagePicture::Overlap overlap : {CFOPagePicture::OverlapNever, CFOPagePicture::OverlapAlways}) {
        const std::vector<DWORD> drawn = DrawnAsPicture(page, overlap, POINT{0, 0});
        ASSERT_EQ(expected.size(), drawn.size()) << overlap;
        // Filled runs and GDI's pen may round the rim of a stroke differently, so differences are
        // accepted at edges only and the points inside shapes are checked exactly below.
        const viewtest::EdgeDifference d = viewtest::CompareAtEdges(expected, drawn, kPageWidth, kPageHeight);
        EXPECT_TRUE(viewtest::OnlyAtEdges(d))
            << overlap << ": " << d.differing << " of " << d.drawn << " pixels differ, " << d.strayed << " strayed";
        auto at = [&](int x, int y) { return drawn[size_t(y) * kPageWidth + x]; };
        // The rectangle hides the stroke under it; the stroke after it
        // shows over it.
        EXPECT_EQ(PixelOf(kUnderInk), at(100, 100)) << overlap;
        // At (170, 100) the rectangle covers the stroke, and the 6-pixel line around x = 200 is
        // still far enough away.
        EXPECT_EQ(PixelOf(kBoxFill), at(170, 100)) << overlap;
        EXPECT_EQ(PixelOf(kOverInk), at(200, 100)) << overlap;
        // The zigzag drawn last lies over the ellipse.
        EXPECT_EQ(PixelOf(kOverInk), at(270, 289)) << overlap;
    }
}

TEST(PagePicture, ABackgroundThatMovesTheOriginMovesTheStrokesToo)
{
    // Runs of pixels know nothing of the device context's origin: the
    // strokes are then left to GDI.
    CFODataModel page;
    FillMixedPage(page);
    // The two offsets differ, so mixing up x and y would show.
    const POINT origin = {15, 25};
    const std::vector<DWORD> expected = DrawnByGdi(page, origin);
    // The origin is set by the background function, so the picture can learn of it only after that
    // function has run.
    const std::vector<DWORD> drawn = DrawnAsPicture(page, CFOPagePicture::OverlapNever, origin);
    ASSERT_EQ(size_t(kPageWidth) * kPageHeight, expected.size());
    ASSERT_EQ(expected.size(), drawn.size());
    const viewtest::EdgeDifference d = viewtest::CompareAtEdges(expected, drawn, kPageWidth, kPageHeight);
    EXPECT_TRUE(viewtest::OnlyAtEdges(d)) << d.differing << " of " << d.drawn << " pixels differ";
    // The stroke's point (100, 100) lands at (115, 125), still left of the rectangle, which now
    // starts at x = 165. Strokes that ignored the origin would leave this pixel without their
    // colour.
    EXPECT_EQ(PixelOf(kUnderInk), drawn[size_t(100 + origin.y) * kPageWidth + 100 + origin.x]);
}
