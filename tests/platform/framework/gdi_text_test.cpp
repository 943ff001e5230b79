// Text output and measurement through CDC.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A canvas with a 16-pixel Tahoma selected, black on white.
class TextCanvas : public Canvas
{
public:
    // The base canvas is built first, so its dc already exists when the font is made and selected
    // here.
    TextCanvas(int width, int height) : Canvas(width, height)
    {
        // A negative height asks for the character height without internal leading, which is why
        // the metrics test expects tmHeight - tmInternalLeading to be 16. Without antialiasing the
        // ink is plain kBlack, so counting black pixels finds the glyphs.
        font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
        oldFont = dc.SelectObject(&font);
        dc.SetTextColor(kBlack);
    }
    // Runs before the font member is destroyed, so the font is out of the DC by then; GDI does not
    // delete a font that is still selected.
    ~TextCanvas() { dc.SelectObject(oldFont); }

    CFont font;
    CFont* oldFont;
};

} // namespace

TEST(TextTest, MetricsOfTheSelectedFont)
{
    TextCanvas canvas(10, 10);
    CDC& dc = canvas.dc;
    CString face;
    int copied = dc.GetTextFace(face);
    EXPECT_EQ(copied, face.GetLength() + 1); // with the terminator
    EXPECT_EQ(face, CString(L"Tahoma"));
    TCHAR shortFace[4];
    // Room for four characters includes the terminator, so "Tahoma" is cut to three letters.
    dc.GetTextFace(4, shortFace);
    EXPECT_STREQ(shortFace, L"Tah");

    TEXTMETRIC tm = {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);

    CSize extent = dc.GetTextExtent(L"Hello", 5);
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_EQ(dc.GetTextExtent(CString(L"Hello")), extent);
    EXPECT_EQ(dc.GetOutputTextExtent(CString(L"Hello")), extent);
    EXPECT_EQ(dc.GetOutputTextExtent(L"Hello", 5), extent);
    EXPECT_EQ(dc.GetTextExtent(CString()).cx, 0);

    int widths[3] = {};
    // The range includes both ends: 'i', 'j' and 'k' fill the three widths.
    ASSERT_TRUE(dc.GetCharWidth('i', 'k', widths));
    EXPECT_LT(widths[0], widths[2]); // i is narrower than k

    // Returns the spacing in force before the call. The extra is added after each character, the
    // last one too, so five characters grow by 5 * 2 = 10.
    EXPECT_EQ(dc.SetTextCharacterExtra(2), 0);
    EXPECT_EQ(dc.GetTextExtent(L"Hello", 5).cx, extent.cx + 10);
}

TEST(TextTest, TextOutDrawsWhereTheExtentSays)
{
    TextCanvas canvas(100, 20);
    CDC& dc = canvas.dc;
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(2, 1, L"Hello", 5));
    // The column check below starts one pixel past the extent, which leaves room for a slight
    // glyph overhang.
    CSize extent = dc.GetTextExtent(L"Hello", 5);
    int ink = canvas.Count(kBlack);
    EXPECT_GT(ink, 20);
    // Nothing right of the text.
    for (int x = 2 + extent.cx + 1; x < 100; ++x)
        ASSERT_EQ(canvas.Column(x, kBlack), std::string(20, '.')) << x;

    // The CString form must draw the same pixels as the pointer form, so both canvases are
    // compared row by row.
    TextCanvas same(100, 20);
    same.dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(same.dc.TextOut(2, 1, CString(L"Hello")));
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(same.Row(y, kBlack), canvas.Row(y, kBlack));

    // An opaque ExtTextOut fills its rectangle with the background colour.
    TextCanvas opaque(40, 20);
    opaque.dc.SetBkColor(kGreen);
    // The narrow "i" stays near the left edge, so a green pixel in the far corner can only come
    // from the rectangle fill.
    EXPECT_TRUE(opaque.dc.ExtTextOut(0, 0, ETO_OPAQUE, CRect(0, 0, 40, 20), CString(L"i"), nullptr));
    EXPECT_EQ(opaque.dc.GetPixel(39, 19), kGreen);
    EXPECT_GT(opaque.Count(kBlack), 0);
    // An empty clip rectangle leaves nothing to draw, yet the call still succeeds.
    EXPECT_TRUE(opaque.dc.ExtTextOut(0, 0, ETO_CLIPPED, CRect(0, 0, 0, 0), L"Hello", 5, nullptr));
}

TEST(TextTest, TabbedTextOutExpandsTabs)
{
    TextCanvas canvas(200, 20);
    INT tabStops[] = {80};
    CSize plain = canvas.dc.GetTextExtent(L"b", 1);
    // The stop lies 80 pixels from the tab origin, so "b" starts at 80 and the width is 80 plus
    // that of "b".
    CSize tabbed = canvas.dc.TabbedTextOut(0, 0, CString(L"a\tb"), 1, tabStops, 0);
    EXPECT_EQ(tabbed.cx, 80 + plain.cx);
    EXPECT_EQ(tabbed.cy, plain.cy);
    // Start and tab origin both move by 10: the stop is now at 90, and the width, counted from x =
    // 10, stays the same.
    EXPECT_EQ(canvas.dc.TabbedTextOut(10, 0, L"a\tb", 3, 1, tabStops, 10).cx, 80 + plain.cx);
}

TEST(TextTest, DrawTextMeasuresAndLeavesCStringsAlone)
{
    TextCanvas canvas(100, 40);
    CDC& dc = canvas.dc;
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT grows the empty rectangle to fit the text and returns its height.
    int height = dc.DrawText(CString(L"Hello"), &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Size(), dc.GetTextExtent(L"Hello", 5));
    EXPECT_EQ(height, calc.Height());
    EXPECT_EQ(canvas.Count(kBlack), 0); // measuring draws nothing

    CRect rect(0, 0, 100, 40);
    EXPECT_GT(dc.DrawText(L"Hello", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    EXPECT_GT(canvas.Count(kBlack), 0);

    // Asked to write the shortened text back, the CString forms refuse: the
    // ellipsis would run past the string's end.
    CString longText(L"A rather long line of text");
    CString copy = longText;
    CRect narrow(0, 0, 30, 20);
    dc.DrawText(longText, &narrow, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE);
    EXPECT_EQ(longText, copy);
    DRAWTEXTPARAMS params = {sizeof(params), 4, 0, 0, 0};
    EXPECT_GT(dc.DrawTextEx(longText, &narrow, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, &params), 0);
    EXPECT_EQ(longText, copy);

    // A caller's own buffer may be written.
    TCHAR buffer[64] = L"A rather long line of text";
    CRect narrow2(0, 0, 30, 20);
    // The text has 26 characters, so the 64-character buffer has room to spare for the ellipsis. A
    // length of -1 means the text is null-terminated.
    dc.DrawTextEx(buffer, -1, &narrow2, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, nullptr);
    EXPECT_NE(CString(buffer), copy);
}
