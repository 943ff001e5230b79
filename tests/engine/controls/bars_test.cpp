// The scroll bars, spin edit, progress bar, slider and list control: their
// defaults, the progress bar's length (clamped, in 64 bits, empty for an
// empty range) and stored fields, and pictures that are the same in both
// styles except for the progress bar's frames.
#include "engine/controls/FOBarShapes.h"
#include "engine/controls/FOControlShapeSupport.h"
#include "engine/controls/FOProgressCtrlShape.h"
#include "engine/model/FOShapeByName.h"

#include "Canvas.h"
#include "DrawnTexts.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "ScratchLanguage.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kWhite = RGB(255, 255, 255);

// A shape of the class over rc, without shadow, in the given style.
struct Made
{
    Made(const char* className, const RECT& rc, BOOL bFlat = TRUE) : p(FONewShapeByName(className))
    {
        p->Create(rc, L"");
        p->GetDefaultProperty()->SetShadow(FALSE);
        p->GetDefaultProperty()->SetFlat(bFlat);
    }
    ~Made() { p->Release(); }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    CFODrawShape* operator->() const { return p; }
    CFODrawShape* p;
};

// Where the navy bar ends on row y (the first column that is not navy from
// x0 on), or x0 when there is none.
int BarEnd(const Canvas& canvas, int x0, int y, int xMax)
{
    int x = x0;
    while (x < xMax && canvas.at(x, y) == kNavy)
        ++x;
    return x;
}

CFOProgressCtrlShape* Progress(const Made& made)
{
    return static_cast<CFOProgressCtrlShape*>(made.p);
}

// The progress bar's record with its three fields replaced.
std::vector<BYTE> WithFields(const std::vector<BYTE>& stored, int nPos, int nMin, int nMax)
{
    std::vector<BYTE> b(stored.begin(), stored.end() - 12);
    PutInt(b, nPos);
    PutInt(b, nMin);
    PutInt(b, nMax);
    return b;
}
}

TEST(BarShapes, DefaultsOfEachClass)
{
    const struct
    {
        const char* className;
        int type;
        COLORREF fill;
        BOOL fillFlag, lineFlag, textFlag;
    } cases[] = {
        {"CFOHorzScrollBarShape", 10, RGB(0xDE, 0xDE, 0xDE), TRUE, FALSE, FALSE},
        {"CFOVertScrollBarShape", 11, RGB(0xDE, 0xDE, 0xDE), TRUE, FALSE, FALSE},
        {"CFOSpinEditShape", 12, kWhite, TRUE, FALSE, TRUE},
        {"CFOProgressCtrlShape", 13, kWhite, TRUE, FALSE, TRUE},
        {"CFOSliderShape", 14, FOControlFace(), TRUE, FALSE, FALSE},
        {"CFOListCtrlShape", 15, kWhite, FALSE, TRUE, TRUE},
    };
    for (const auto& c : cases)
    {
        Made made(c.className, CRect(0, 0, 100, 30));
        CFOCompProperties* pRecord = made->GetDefaultProperty();
        EXPECT_EQ(c.type, pRecord->GetType()) << c.className;
        EXPECT_EQ(c.fill, pRecord->GetFillColor()) << c.className;
        EXPECT_EQ(c.fillFlag, made->GetFillFlag()) << c.className;
        EXPECT_EQ(c.lineFlag, made->GetLineFlag()) << c.className;
        EXPECT_EQ(c.textFlag, made->GetTextFlag()) << c.className;
        EXPECT_EQ(4, made->GetPointCount()) << c.className;
        EXPECT_EQ(1, static_cast<CFODrawPortsShape*>(made.p)->GetPortCount()) << c.className;
    }
    Made progress("CFOProgressCtrlShape", CRect(0, 0, 100, 30));
    EXPECT_EQ(0, Progress(progress)->GetMin());
    EXPECT_EQ(100, Progress(progress)->GetMax());
    EXPECT_EQ(60, Progress(progress)->GetPos());
    EXPECT_EQ(kWhite, progress->GetDefaultProperty()->GetTextColor());
}

TEST(BarShapes, ProgressLengthIsTheShareOfTheRange)
{
    const struct
    {
        int inner, pos, min, max, expected;
    } cases[] = {
        {96, 60, 0, 100, 57},        // a new bar: 60 % truncated
        {96, 0, 0, 100, 0},
        {96, 100, 0, 100, 96},
        {96, 150, 0, 100, 96},       // past the maximum: held at the end
        {96, -5, 0, 100, 0},         // below the minimum: held at the start
        {96, 100, 50, 150, 48},      // counted from the minimum
        {96, 5, 5, 5, 0},            // an empty range shows no bar
        {96, 0, 0, 0, 0},
        {96, 75, 100, 50, 48},       // a reversed range counts from its lower end
        {0, 60, 0, 100, 0},          // no room
        {-3, 60, 0, 100, 0},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX}, // no overflow
        {1000, 0, INT_MIN, INT_MAX, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FOProgressBarLength(c.inner, c.pos, c.min, c.max))
            << c.inner << " " << c.pos << " " << c.min << " " << c.max;
}

TEST(BarShapes, ANewProgressBarFillsSixtyPercentInNavy)
{
    // Flat: frame on (10, 10, 110, 30), bar from 12 over (100 - 4) * 60 / 100 = 57.
    Made flat("CFOProgressCtrlShape", CRect(10, 10, 110, 30), TRUE);
    Canvas a(130, 40, kPaper);
    flat->OnDraw(a.dc());
    EXPECT_EQ(RGB(0, 0, 0), a.at(10, 20));
    EXPECT_EQ(kWhite, a.at(11, 20));
    EXPECT_EQ(kNavy, a.at(12, 12));
    EXPECT_EQ(kNavy, a.at(12, 27));
    EXPECT_EQ(kWhite, a.at(12, 28));
    EXPECT_EQ(12 + 57, BarEnd(a, 12, 20, 130));
    EXPECT_EQ(kWhite, a.at(100, 20));

    // 3-D: the sunken edge's inner rectangle (11, 11, 109, 29), bar from 13
    // over (98 - 4) * 60 / 100 = 56.
    Made sunken("CFOProgressCtrlShape", CRect(10, 10, 110, 30), FALSE);
    Canvas b(130, 40, kPaper);
    sunken->OnDraw(b.dc());
    EXPECT_EQ(RGB(0x80, 0x80, 0x80), b.at(10, 20));
    EXPECT_EQ(RGB(0, 0, 0), b.at(11, 20));
    EXPECT_EQ(kWhite, b.at(12, 20));
    EXPECT_EQ(kNavy, b.at(13, 13));
    EXPECT_EQ(13 + 56, BarEnd(b, 13, 20, 130));
}

TEST(BarShapes, TheProgressRecordEndsWithPositionMinimumAndMaximum)
{
    Made made("CFOProgressCtrlShape", CRect(10, 10, 110, 30));
    const std::vector<BYTE> stored = StoreObject(*made.p);
    std::vector<BYTE> fixture = StoreBytes([&](CArchive& ar) { Progress(made)->CFODrawPortsShape::Serialize(ar); });
    PutInt(fixture, 60);
    PutInt(fixture, 0);
    PutInt(fixture, 100);
    EXPECT_EQ(fixture, stored) << FirstDifference(fixture, stored);

    const struct
    {
        int pos, min, max;
        int barEnd; // from x = 12 on row 20, flat
    } cases[] = {
        {150, 0, 100, 12 + 96}, // stored past the range: the bar stops at the inner edge
        {30, 10, 20, 12 + 96},
        {15, 10, 20, 12 + 48},
        {7, 7, 7, 12},          // equal minimum and maximum: no bar
    };
    for (const auto& c : cases)
    {
        Made loaded("CFOProgressCtrlShape", CRect(0, 0, 1, 1));
        LoadBytes(WithFields(stored, c.pos, c.min, c.max), [&](CArchive& ar) { loaded->Serialize(ar); });
        EXPECT_EQ(c.pos, Progress(loaded)->GetPos());
        EXPECT_EQ(c.min, Progress(loaded)->GetMin());
        EXPECT_EQ(c.max, Progress(loaded)->GetMax());
        Held copy(loaded->Copy());
        EXPECT_EQ(c.pos, static_cast<CFOProgressCtrlShape*>(copy.shape)->GetPos());
        Canvas canvas(130, 40, kPaper);
        loaded->OnDraw(canvas.dc());
        EXPECT_EQ(c.barEnd, BarEnd(canvas, 12, 20, 130)) << c.pos << " " << c.min << " " << c.max;
        EXPECT_NE(kNavy, canvas.at(109, 20));
    }

    // A record cut inside the three values fails with the archive's error.
    bool bFailed = false;
    try
    {
        Made cut("CFOProgressCtrlShape", CRect(0, 0, 1, 1));
        LoadBytes(std::vector<BYTE>(stored.begin(), stored.end() - 2), [&](CArchive& ar) { cut->Serialize(ar); });
    }
    catch (CException* e)
    {
        e->Delete();
        bFailed = true;
    }
    EXPECT_TRUE(bFailed);
}

TEST(BarShapes, PicturesAreTheSameInBothStyles)
{
    const CRect rc(10, 10, 130, 70);
    const struct
    {
        const char* className;
        int x, y;
        COLORREF colour;
    } cases[] = {
        {"CFOHorzScrollBarShape", 10, 10, RGB(0xC0, 0xC0, 0xC0)},  // left button's outer corner
        {"CFOHorzScrollBarShape", 60, 40, RGB(0xDE, 0xDE, 0xDE)},  // the track, no thumb
        {"CFOHorzScrollBarShape", 20, 40, RGB(0, 0, 0)},           // left arrow (L + 10, y)
        {"CFOVertScrollBarShape", 70, 20, RGB(0, 0, 0)},           // up arrow (x, T + 10)
        {"CFOVertScrollBarShape", 70, 40, RGB(0xDE, 0xDE, 0xDE)},
        {"CFOSpinEditShape", 10, 10, RGB(0x47, 0x47, 0x47)},
        {"CFOSpinEditShape", 129, 69, kWhite},
        {"CFOSpinEditShape", 11, 11, RGB(0, 0, 0)},
        {"CFOSliderShape", 20, 14, kWhite},                        // thumb's top left
        {"CFOSliderShape", 29, 34, RGB(0, 0, 0)},                  // thumb's bottom right
        {"CFOSliderShape", 25, 25, FOControlFace()},              // fill shows inside the thumb
        {"CFOSliderShape", 60, 22, RGB(0, 0, 0)},                  // the groove
        {"CFOListCtrlShape", 10, 10, RGB(0, 0, 0)},                // frame
        {"CFOListCtrlShape", 11, 11, kWhite},                      // first header
        {"CFOListCtrlShape", 50, 30, RGB(0, 0, 0)},                // its right edge ((R - L) / 3 - 2 + L)
        {"CFOListCtrlShape", 60, 50, kWhite},                      // the field
    };
    for (const auto& c : cases)
    {
        Made flat(c.className, rc, TRUE);
        Made raised(c.className, rc, FALSE);
        Canvas a(150, 90, kPaper), b(150, 90, kPaper);
        flat->OnDraw(a.dc());
        raised->OnDraw(b.dc());
        EXPECT_EQ(c.colour, a.at(c.x, c.y)) << c.className << " " << c.x << "," << c.y;
        int nDiffer = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 150; ++x)
                nDiffer += a.at(x, y) != b.at(x, y);
        EXPECT_EQ(0, nDiffer) << c.className;
    }
}

TEST(BarShapes, ClickingChangesNothing)
{
    for (const char* className : {"CFOSliderShape", "CFOHorzScrollBarShape", "CFOVertScrollBarShape"})
    {
        Made made(className, CRect(10, 10, 130, 70));
        Canvas before(150, 90, kPaper), after(150, 90, kPaper);
        made->OnDraw(before.dc());
        made->OnLButtonDown(0, CPoint(15, 20));
        made->OnLButtonUp(0, CPoint(15, 20));
        made->OnDraw(after.dc());
        bool bSame = true;
        for (int y = 0; y < 90 && bSame; ++y)
            for (int x = 0; x < 150 && bSame; ++x)
                bSame = before.at(x, y) == after.at(x, y);
        EXPECT_TRUE(bSame) << className;
    }
}

TEST(BarShapes, TheListHeaderSaysColorsUnderEveryLanguage)
{
    Made list("CFOListCtrlShape", CRect(10, 10, 130, 70));
    const auto headers = [&] { return TextsDrawn([&](CDC* pDC) { list->OnDraw(pDC); }); };
    std::vector<DrawnText> texts = headers();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"Colors", texts[0].text);

    ScratchLanguage language("28055=Januar\r\n");
    ASSERT_NE(0u, language.Language());
    texts = headers();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"Colors", texts[0].text);
}

TEST(BarShapes, SpinEditAndProgressCaptionsLeaveTheButtonsFree)
{
    for (const char* className : {"CFOSpinEditShape", "CFOProgressCtrlShape"})
    {
        Made made(className, CRect(10, 10, 130, 40));
        made->GetDefaultProperty()->SetCaption(L"42");
        const std::vector<DrawnText> texts = TextsDrawn([&](CDC* pDC) { made->OnDraw(pDC); });
        const DrawnText* pCaption = FindText(texts, L"42");
        ASSERT_NE(nullptr, pCaption) << className;
        // Centred in (10, 10, 110, 40): left of the middle of the whole shape.
        EXPECT_LT(pCaption->x, 60) << className;
        EXPECT_GT(pCaption->x, 40) << className;
    }
}
