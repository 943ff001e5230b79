// Where the control pictures put their parts, read back pixel by pixel from
// a memory canvas: group frame, separator, marquee, edit fields, static
// rectangle, list box, combo box, push button, hyperlink, check box and
// radio group.
#include "engine/controls/FOButtonShape.h"
#include "engine/controls/FOCheckShape.h"
#include "engine/controls/FOHyLinkShape.h"
#include "engine/controls/FOListBoxShapes.h"
#include "engine/controls/FORadioShape.h"
#include "engine/controls/FOStaticControlShapes.h"
#include "engine/model/DiagramGlobals.h"

#include "Canvas.h"
#include "HeldShape.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const CRect kRect(10, 20, 110, 80); // 100 x 60 at (10, 20)

COLORREF Face()
{
    return FOGetGlobals().clrBtnFace;
}

struct Probe
{
    int x, y;
    COLORREF colour;
};

template<class TShape> struct Drawn
{
    explicit Drawn(const CRect& rc, LPCWSTR caption, BOOL bFlat, int cx = 140, int cy = 120)
        : canvas(cx, cy, kPaper), shape(new TShape), held(shape)
    {
        shape->Create(rc, caption);
        shape->GetDefaultProperty()->SetFlat(bFlat);
    }
    void Draw() { shape->OnDraw(canvas.dc()); }
    // The caption's width in the font the shape draws with.
    int CaptionWidth()
    {
        CFont* pOld = canvas.dc()->SelectObject(shape->GetDefaultProperty()->GetFont(canvas.dc()));
        const int w = FOCaptionWidth(canvas.dc(), shape->GetDefaultProperty()->GetCaption());
        canvas.dc()->SelectObject(pOld);
        shape->GetDefaultProperty()->ResetFont();
        return w;
    }
    int LineHeight()
    {
        CFont* pOld = canvas.dc()->SelectObject(shape->GetDefaultProperty()->GetFont(canvas.dc()));
        const int h = FOControlLineHeight(canvas.dc());
        canvas.dc()->SelectObject(pOld);
        shape->GetDefaultProperty()->ResetFont();
        return h;
    }
    void Expect(std::initializer_list<Probe> probes, const char* what)
    {
        for (const Probe& p : probes)
            EXPECT_EQ(p.colour, canvas.at(p.x, p.y)) << what << " at (" << p.x << ", " << p.y << ")";
    }
    // Whether any pixel of rc differs from colour.
    bool AnyOtherThan(const CRect& rc, COLORREF colour)
    {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (canvas.at(x, y) != colour)
                    return true;
        return false;
    }

    Canvas canvas;
    TShape* shape;
    Held held;
};
}

TEST(GroupFrame, EtchedGrooveBelowTheTopBrokenByTheLabelBox)
{
    for (BOOL bFlat : {FALSE, TRUE})
    {
        Drawn<CFOFrameShape> d(kRect, L"Group", bFlat);
        d.Draw();
        const int w = d.CaptionWidth();
        ASSERT_GT(w, 10);
        // Etched frame on (11, 30, 109, 79) and (12, 31, 108, 78).
        d.Expect({{11, 60, FO_CTRL_DARK}, {108, 60, kWhite}, {60, 78, kWhite}, {12, 60, kWhite},
                  {107, 60, FO_CTRL_DARK}, {60, 77, FO_CTRL_DARK}, {10, 60, kPaper}, {13, 60, kPaper},
                  // the groove's top edge, left of the label and right of it
                  {15, 30, FO_CTRL_DARK}, {15, 31, kWhite}, {21 + w, 30, FO_CTRL_DARK},
                  // the label box (20, 20, 21 + w, 44), in which the caption lies
                  {20, 20, Face()}, {20 + w, 21, Face()}, {19, 20, kPaper}, {21 + w, 20, kPaper}, {20, 44, kPaper}},
                 bFlat ? "flat" : "3-D");
    }
    // An empty caption still leaves a label box one unit wide.
    Drawn<CFOFrameShape> empty(kRect, L"", FALSE);
    empty.Draw();
    empty.Expect({{20, 30, Face()}, {21, 30, FO_CTRL_DARK}, {19, 30, FO_CTRL_DARK}}, "empty caption");
}

TEST(Separator, VerticalWhenTallerThanWideElseAfterTheCaption)
{
    const COLORREF shadow = FOGetGlobals().clrBtnShadow, hilite = FOGetGlobals().clrBtnHilite;
    Drawn<CFOSeparatorShape> tall(CRect(10, 20, 30, 120), L"Hidden", FALSE);
    tall.Draw();
    // x = L + 10, two units wide, full height, and no text.
    tall.Expect({{20, 20, shadow}, {21, 60, hilite}, {20, 119, hilite}, {19, 60, kPaper}, {22, 60, kPaper}}, "tall");
    EXPECT_FALSE(tall.AnyOtherThan(CRect(10, 20, 20, 120), kPaper));

    Drawn<CFOSeparatorShape> wide(kRect, L"Name", TRUE);
    wide.Draw();
    const int w = wide.CaptionWidth();
    // The line (L + w, T + 30, R, T + 32) starts where the caption ends.
    wide.Expect({{10 + w, 50, shadow}, {60, 50, shadow}, {109, 50, hilite}, {60, 51, hilite}, {60, 49, kPaper},
                 {60, 52, kPaper}},
                "wide");
    EXPECT_TRUE(wide.AnyOtherThan(CRect(10, 20, 10 + w, 80), kPaper)) << "the caption is drawn";

    // A square counts as horizontal.
    Drawn<CFOSeparatorShape> square(CRect(10, 20, 70, 80), L"", FALSE);
    square.Draw();
    square.Expect({{10, 50, shadow}, {40, 51, hilite}, {40, 20, kPaper}}, "square");
}

TEST(Marquee, EmptyCaptionShowsTheBlackFieldAndItsEdgeOnly)
{
    Drawn<CFOMarqueeShape> d(kRect, L"", FALSE);
    d.Draw();
    d.Expect({{10, 50, FO_CTRL_GREY}, {109, 50, kWhite}, {11, 50, kBlack}, {108, 50, Face()}}, "3-D edge");
    EXPECT_FALSE(d.AnyOtherThan(CRect(12, 22, 108, 78), kBlack));

    Drawn<CFOMarqueeShape> flat(kRect, L"", TRUE);
    flat.Draw();
    flat.Expect({{10, 50, FO_CTRL_GREY}, {109, 50, kWhite}}, "flat edge");
    EXPECT_FALSE(flat.AnyOtherThan(CRect(11, 21, 109, 79), kBlack));

    // A caption is red, left-aligned a few units in.
    Drawn<CFOMarqueeShape> text(kRect, L"News", FALSE);
    text.Draw();
    EXPECT_TRUE(text.AnyOtherThan(CRect(16, 22, 108, 78), kBlack));
    EXPECT_FALSE(text.AnyOtherThan(CRect(12, 22, 16, 78), kBlack));
}

TEST(EditFields, NeverShowTheirCaption)
{
    for (BOOL bFlat : {FALSE, TRUE})
    {
        Drawn<CFOEditBoxShape> edit(kRect, L"WWWWWWWW", bFlat);
        edit.Draw();
        EXPECT_FALSE(edit.AnyOtherThan(CRect(12, 22, 108, 78), kWhite)) << bFlat;
        edit.Expect({{10, 50, bFlat ? kBlack : FO_CTRL_GREY}, {109, 50, bFlat ? kBlack : kWhite}}, "edit box");

        Drawn<CFOEditWithButtonShape> browse(kRect, L"WWWWWWWW", bFlat);
        browse.Draw();
        EXPECT_FALSE(browse.AnyOtherThan(CRect(12, 22, 86, 78), kWhite)) << bFlat;
        // The 22-unit button at the right, with its dots.
        EXPECT_TRUE(browse.AnyOtherThan(CRect(90, 22, 107, 78), Face())) << bFlat;
    }
    Drawn<CFOEditWithButtonShape> browse(kRect, L"", FALSE);
    browse.Draw();
    // 3-D: field edge on (10, 20, 88, 80); button (88, 20, 110, 80) edged in
    // face and black, inside white and grey; the dots in the upper half.
    browse.Expect({{87, 50, kWhite}, {88, 50, Face()}, {109, 50, kBlack}, {89, 50, kWhite}, {108, 50, FO_CTRL_GREY},
                   {60, 79, kWhite}},
                  "3-D browse button");
    EXPECT_FALSE(browse.AnyOtherThan(CRect(90, 52, 107, 77), Face())) << "the dots sit in the upper half";
    EXPECT_TRUE(browse.AnyOtherThan(CRect(90, 22, 107, 50), Face()));

    Drawn<CFOEditWithButtonShape> flat(kRect, L"", TRUE);
    flat.Draw();
    // Flat: button (88, 20, 109, 80) framed black, face inside.
    flat.Expect({{88, 50, kBlack}, {108, 50, kBlack}, {109, 50, kBlack}, {89, 75, Face()}}, "flat browse button");
}

TEST(StaticRect, BlackFromTheFactoryAFillColourInsideABlackFrameInBothStyles)
{
    for (BOOL bFlat : {FALSE, TRUE})
    {
        Drawn<CFOStaticRectShape> d(kRect, L"Ignored", bFlat);
        d.Draw();
        EXPECT_FALSE(d.AnyOtherThan(kRect, kBlack)) << bFlat;
        d.shape->GetDefaultProperty()->SetFillColor(RGB(0, 200, 0));
        d.Draw();
        d.Expect({{10, 20, kBlack}, {109, 79, kBlack}, {11, 21, RGB(0, 200, 0)}, {108, 78, RGB(0, 200, 0)},
                  {110, 50, kPaper}},
                 bFlat ? "flat" : "3-D");
    }
}

TEST(ListBox, SunkenFieldScrollBarArrowsAndCaptionBesideThem)
{
    Drawn<CFOListBoxShape> d(kRect, L"", FALSE);
    d.Draw();
    d.Expect({// field edge on (10, 20, 110, 80) and (11, 21, 109, 79)
              {10, 50, FO_CTRL_GREY}, {11, 50, kBlack}, {60, 79, kWhite}, {60, 78, Face()}, {50, 50, kWhite},
              // track (92, 22, 108, 80), down to the bottom edge
              {100, 50, FO_CTRL_TRACK}, {100, 79, FO_CTRL_TRACK}, {92, 50, FO_CTRL_TRACK}, {108, 50, Face()},
              {91, 50, kWhite},
              // up button (92, 22, 108, 38) and down button (92, 62, 108, 78)
              {92, 22, FO_CTRL_SILVER}, {107, 37, kBlack}, {93, 23, kWhite}, {106, 36, FO_CTRL_DARK}, {94, 24, Face()},
              {92, 62, FO_CTRL_SILVER}, {107, 77, kBlack}, {93, 63, kWhite}, {106, 76, FO_CTRL_DARK},
              // arrows (99, 27)-(96, 30)-(102, 30) and (99, 71)-(96, 68)-(102, 68)
              {99, 29, kBlack}, {99, 25, Face()}, {99, 69, kBlack}, {99, 73, Face()}},
             "3-D list box");

    // The caption is centred in (10, 20, 90, 80).
    Drawn<CFOListBoxShape> text(kRect, L"Items", FALSE);
    text.Draw();
    EXPECT_TRUE(text.AnyOtherThan(CRect(30, 40, 70, 60), kWhite));
    EXPECT_FALSE(text.AnyOtherThan(CRect(12, 22, 25, 78), kWhite));

    Drawn<CFOListBoxShape> flat(kRect, L"", TRUE);
    flat.Draw();
    // Black at the top and left, light grey at the bottom and right.
    flat.Expect({{10, 50, kBlack}, {60, 20, kBlack}, {100, 79, FO_CTRL_TRACK}, {50, 79, FO_CTRL_SILVER},
                 {109, 50, FO_CTRL_SILVER}, {50, 50, kWhite}},
                "flat list box");
}

TEST(ListBox, LowerThanTwoButtonsDrawsTheDownButtonLast)
{
    Drawn<CFOListBoxShape> d(CRect(10, 20, 110, 50), L"", FALSE);
    d.Draw();
    // Up (92, 22, 108, 38) and down (92, 32, 108, 48) overlap: the down
    // button's outer top edge runs across the up button's face.
    d.Expect({{94, 32, FO_CTRL_SILVER}, {94, 33, kWhite}, {94, 31, Face()}}, "overlap");
}

TEST(ComboBox, DropDownButtonAtTheTopRightKeepsItsSize)
{
    Drawn<CFOComboBoxShape> flat(kRect, L"Ignored", TRUE);
    flat.Draw();
    const COLORREF inner = RGB(0xCE, 0xCE, 0xBD);
    flat.Expect({// button (93, 20, 110, 41) framed black, inner fill (94, 21, 109, 40)
                 {93, 30, kBlack}, {109, 30, kBlack}, {100, 40, kBlack}, {94, 22, inner}, {108, 39, inner},
                 // arrow (96, 29)-(99, 32)-(102, 29)
                 {99, 30, kBlack}, {99, 33, inner}, {100, 41, kWhite}, {10, 50, kBlack}, {50, 50, kWhite}},
                "flat combo box");
    EXPECT_FALSE(flat.AnyOtherThan(CRect(12, 22, 90, 78), kWhite)) << "the caption is not shown";

    Drawn<CFOComboBoxShape> body(kRect, L"", FALSE);
    body.Draw();
    // Button (92, 22, 108, 40): face and black outside, white and grey inside.
    body.Expect({{92, 30, Face()}, {107, 30, kBlack}, {93, 30, kWhite}, {106, 30, FO_CTRL_GREY}, {99, 30, kBlack},
                 {10, 50, FO_CTRL_GREY}, {100, 41, kWhite}},
                "3-D combo box");

    // A combo box lower than its button: the button reaches below it.
    Drawn<CFOComboBoxShape> low(CRect(10, 20, 110, 30), L"", TRUE);
    low.Draw();
    low.Expect({{93, 35, kBlack}, {100, 35, inner}}, "low combo box");
}

TEST(PushButton, RaisedFacePressedFrameAndCaption)
{
    Drawn<CFOButtonShape> d(kRect, L"", FALSE);
    d.Draw();
    d.Expect({{10, 50, kWhite}, {109, 50, kBlack}, {11, 50, Face()}, {108, 50, FO_CTRL_GREY}, {60, 50, Face()}},
             "raised");
    EXPECT_FALSE(d.AnyOtherThan(CRect(12, 22, 108, 78), Face())) << "an empty caption draws nothing";
    d.shape->OnLButtonDown(MK_LBUTTON, CPoint(50, 50));
    d.Draw();
    d.Expect({{10, 50, kBlack}, {60, 20, kBlack}, {109, 50, kWhite}, {60, 79, kWhite}, {108, 50, FO_CTRL_GREY}},
             "pressed");

    Drawn<CFOButtonShape> flat(kRect, L"", TRUE);
    flat.Draw();
    flat.Expect({{10, 50, kBlack}, {109, 50, kBlack}, {11, 50, Face()}}, "flat");
    flat.shape->OnLButtonDown(MK_LBUTTON, CPoint(50, 50));
    flat.Draw();
    flat.Expect({{10, 50, kBlack}, {109, 50, kWhite}, {60, 79, kWhite}}, "flat pressed");
    flat.shape->OnLButtonUp(0, CPoint(500, 500));
    flat.Draw();
    flat.Expect({{109, 50, kBlack}}, "flat released");
}

TEST(PushButton, CaptionFormatFollowsAlignmentAndMultiLine)
{
    const struct
    {
        int h, v;
        BOOL bMulti;
        UINT nFormat;
    } cases[] = {
        {0, 0, FALSE, 32}, {1, 1, FALSE, 37}, {2, 2, FALSE, 42}, {1, 2, FALSE, 41}, {2, 1, FALSE, 38},
        {7, 1, FALSE, 36}, {1, 5, FALSE, 33}, {0, 0, TRUE, 16},  {1, 1, TRUE, 17},  {2, 2, TRUE, 18},
        {-1, 2, TRUE, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nFormat, CFOButtonShape::TextFormat(c.h, c.v, c.bMulti)) << c.h << " " << c.v << " " << c.bMulti;

    // Drawn where the format says: left-aligned text stays in the left half.
    Drawn<CFOButtonShape> left(kRect, L"Go", FALSE);
    left.shape->GetDefaultProperty()->SetTextHorzAlign(0);
    left.Draw();
    EXPECT_TRUE(left.AnyOtherThan(CRect(12, 22, 60, 78), Face()));
    EXPECT_FALSE(left.AnyOtherThan(CRect(60, 22, 108, 78), Face()));
}

TEST(HyperLink, BlueCaptionOnNoFillWithARaisedEdgeIn3D)
{
    Drawn<CFOHyLinkShape> d(kRect, L"Link", FALSE);
    d.Draw();
    d.Expect({{10, 50, kWhite}, {109, 50, kBlack}, {11, 50, Face()}, {108, 50, FO_CTRL_GREY}, {13, 23, kPaper}},
             "raised, unfilled");
    bool bBlue = false;
    for (int y = 22; y < 78; ++y)
        for (int x = 12; x < 108; ++x)
            bBlue = bBlue || d.canvas.at(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(bBlue);

    d.shape->OnLButtonDown(MK_LBUTTON, CPoint(50, 50));
    d.Draw();
    d.Expect({{10, 50, kBlack}, {109, 50, kWhite}}, "pressed");

    // Flat: no raised edge (its outline is whatever pen the page holds).
    Drawn<CFOHyLinkShape> flat(kRect, L"Link", TRUE);
    flat.Draw();
    EXPECT_NE(kWhite, flat.canvas.at(10, 50));
    EXPECT_NE(Face(), flat.canvas.at(11, 50));
    EXPECT_NE(FO_CTRL_GREY, flat.canvas.at(108, 50));
}

TEST(CheckBox, BoxAtTheLeftCrossWhenCheckedCaptionBeside)
{
    // cy = 50: the box is (10, 44, 23, 57).
    Drawn<CFOCheckShape> d(kRect, L"", FALSE);
    d.Draw();
    d.Expect({{10, 44, FO_CTRL_GREY}, {22, 50, kWhite}, {11, 50, kBlack}, {21, 50, Face()}, {15, 48, kWhite},
              {10, 43, kPaper}, {10, 57, kPaper}, {23, 50, kPaper}},
             "3-D, unchecked");
    static_cast<CFOCheckShape*>(d.shape)->SetCheck(1);
    d.Draw();
    // Inside (11, 45, 22, 56): lines from (13, 47) and (14, 47) down to the
    // right, from (20, 47) and (19, 47) down to the left.
    d.Expect({{13, 47, kBlack}, {14, 47, kBlack}, {15, 49, kBlack}, {20, 47, kBlack}, {19, 47, kBlack},
              {16, 47, kWhite}},
             "3-D, checked");

    Drawn<CFOCheckShape> flat(kRect, L"", TRUE);
    static_cast<CFOCheckShape*>(flat.shape)->SetCheck(7); // any non-zero value is checked
    flat.Draw();
    flat.Expect({{10, 44, kBlack}, {22, 56, kBlack}, {16, 50, kBlack}, {18, 50, kWhite}}, "flat, checked");

    Drawn<CFOCheckShape> text(kRect, L"Caption", FALSE);
    text.Draw();
    EXPECT_TRUE(text.AnyOtherThan(CRect(30, 20, 110, 80), kPaper));
    EXPECT_FALSE(text.AnyOtherThan(CRect(23, 20, 30, 80), kPaper));
}

TEST(RadioGroup, OneRowPerNonEmptyLineTheSelectedOneFilled)
{
    Drawn<CFORadioShape> d(CRect(10, 20, 110, 140), L"One\r\nTwo\r\n\r\nThree\r\n", TRUE, 140, 150);
    const int h = d.LineHeight();
    ASSERT_GE(h, 12);
    static_cast<CFORadioShape*>(d.shape)->SetSelectedIndex(2);
    d.Draw();
    // Glyph of row i: a 12 x 12 circle at (13, 20 + i h + (h - 12) / 2).
    const auto glyphTop = [&](int i) { return 20 + i * h + (h - 12) / 2; };
    for (int i = 0; i < 3; ++i)
    {
        d.Expect({{19, glyphTop(i), kBlack}, {13, glyphTop(i) + 6, kBlack}}, "outline");
        d.Expect({{19, glyphTop(i) + 6, i == 2 ? kBlack : kWhite}}, "dot");
    }
    // Nothing after the third row: the blank line added no item.
    EXPECT_FALSE(d.AnyOtherThan(CRect(10, 20 + 3 * h, 110, 140), kPaper));

    // A stored index beyond the items selects none and is kept.
    static_cast<CFORadioShape*>(d.shape)->SetSelectedIndex(5);
    d.Draw();
    for (int i = 0; i < 3; ++i)
        d.Expect({{19, glyphTop(i) + 6, kWhite}}, "index 5 of 3");
    EXPECT_EQ(5, static_cast<CFORadioShape*>(d.shape)->GetSelectedIndex());
}

TEST(RadioGroup, RowsBeyondTheRectangleAreClippedAndOneLineIsOneItem)
{
    Drawn<CFORadioShape> d(CRect(10, 20, 110, 30), L"One\nTwo\nThree", TRUE);
    d.Draw();
    EXPECT_FALSE(d.AnyOtherThan(CRect(0, 30, 140, 120), kPaper));

    Drawn<CFORadioShape> one(kRect, L"Only one item", TRUE);
    CStringArray items;
    static_cast<CFORadioShape*>(one.shape)->GetItems(items);
    ASSERT_EQ(1, items.GetSize());
    EXPECT_EQ(L"Only one item", items[0]);

    Drawn<CFORadioShape> none(kRect, L"\r\n\r\n", TRUE);
    static_cast<CFORadioShape*>(none.shape)->GetItems(items);
    EXPECT_EQ(0, items.GetSize());
    none.Draw();
    EXPECT_TRUE(none.canvas.All(kPaper));
}
