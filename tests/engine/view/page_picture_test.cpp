// The page picture an export draws into, read while it is drawn: how far up
// each kind of shape may draw (set against what it really draws), and which
// rows are final once some of the shapes are drawn.
#include "ViewTestSupport.h"

#include "engine/base/FODibSection.h"
#include "engine/geometric/FOEllipseShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FOPagePicture.h"

#include <climits>
#include <functional>
#include <string>

namespace {
const int kSide = 400;

// The topmost row the shape's drawing changes on a white picture; kSide
// when it changes none.
int TopRowDrawn(CFODrawShape* pShape)
{
    void* pBits = nullptr;
    CDC dc;
    CClientDC screen(nullptr);
    HBITMAP hBitmap = FOCreateDibSection32(nullptr, kSide, kSide, TRUE, &pBits);
    if (!hBitmap || !dc.CreateCompatibleDC(&screen))
        return -1;
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    const RECT all = {0, 0, kSide, kSide};
    ::FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    pShape->OnDraw(&dc);
    ::GdiFlush();
    int top = kSide;
    const DWORD* pixels = static_cast<const DWORD*>(pBits);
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
             p->AddRef();
             p->Create(CRect(100, 150, 250, 200), CString(L"Text"));
             return p;
         },
         false},
    };
    for (const auto& c : cases) {
        CFODrawShape* pShape = c.make();
        const LONG reach = CFOPagePicture::TopRowReached(pShape);
        const int drawn = TopRowDrawn(pShape);
        ASSERT_GE(drawn, 0) << c.kind;
        if (c.bounded) {
            EXPECT_LT(drawn, kSide) << c.kind << ": draws something";
            EXPECT_LE(reach, drawn) << c.kind;
            // Not so far up that nothing can be read while it is drawn.
            EXPECT_GT(reach, drawn - 120) << c.kind;
        } else {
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
