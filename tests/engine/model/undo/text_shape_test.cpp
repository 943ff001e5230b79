// The text shape without a window: its format flags, line splitting and
// wrapping, measuring, growing to fit, drawing and its stored record.
#include "UndoTestSupport.h"

#include "engine/shapes/FOStaticShape.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"

#include <gtest/gtest.h>

namespace {
// Each test gets a fresh shape, the property record it hands out and a memory DC for measuring.
// Tests change the text through m_record and then ask m_pShape, so the two must stay linked for
// the whole test.
class TextShape : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pShape = new CFOStaticShape;
        // This reference is the one TearDown releases. The fixture never deletes the shape
        // directly.
        m_pShape->AddRef();
        m_pShape->Create(CRect(0, 0, 300, 100), CString());
        m_record = m_pShape->GetDefaultProperty();
        m_dc.CreateCompatibleDC(nullptr);
    }
    void TearDown() override { m_pShape->Release(); }

    // The width of text in the shape's font.
    int WidthOf(const CString& text)
    {
        // The old font goes back in before returning, so the DC is not left holding a font that
        // belongs to the record.
        CFont* pOld = m_dc.SelectObject(m_record->GetFont(&m_dc));
        const int cx = m_dc.GetTextExtent(text).cx;
        m_dc.SelectObject(pOld);
        return cx;
    }

    // A rectangle whose lines may be exactly nWidth wide.
    CRect BoxFor(int nWidth)
    {
        // Works backwards from the text width to the box: margins and a pen on either side are
        // added, then one pixel is taken off. With nWidth 50, no pen and margins of 3 and 3, the
        // box is 55 wide.
        const CRect margins = m_pShape->GetTextMargins(&m_dc);
        const int nPen = m_record->GetPenWidth();
        return CRect(0, 0, nWidth + 2 * nPen + margins.left + margins.right - 1, 100);
    }

    std::vector<CString> Split(const CString& text, const CRect& rc)
    {
        CStringArray lines;
        const int n = m_pShape->SplitText(&m_dc, text, rc, lines);
        std::vector<CString> v;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            v.push_back(lines[i]);
        // Every split also checks that the returned count agrees with the array. The check is not
        // fatal, so the caller still gets the lines to compare.
        EXPECT_EQ(static_cast<int>(v.size()), n);
        return v;
    }

    CFOStaticShape* m_pShape = nullptr;
    // Obtained from the shape in SetUp and not released here.
    CFOCompProperties* m_record = nullptr;
    CDC m_dc;
};

typedef std::vector<CString> Lines;
}

TEST_F(TextShape, ANewTextShapeIsMultiLineWithoutPenAndGrowsToFit)
{
    EXPECT_EQ(2, m_record->GetType());
    EXPECT_TRUE(m_record->IsMultiLine());
    EXPECT_TRUE(m_record->IsNoPen());
    EXPECT_EQ(0, m_record->GetFillType());
    EXPECT_TRUE(m_pShape->GetAutoSize());
    EXPECT_TRUE(m_pShape->GetTextFlag());
    EXPECT_TRUE(m_pShape->IsRotatable());
    EXPECT_FALSE(m_pShape->IsEditing());
}

// Horizontal 1 centres and 2 aligns right. Vertical 1 and 2 add a flag only in the single-line
// rows, because DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE. An
// alignment of 7 adds no flag at all.
TEST_F(TextShape, TheFormatFollowsMultiLineAndAlignment)
{
    struct Case
    {
        BOOL bMulti;
        int nHorz;
        int nVert;
        UINT nFormat;
    } cases[] = {
        {TRUE, 0, 2, DT_WORDBREAK},
        {TRUE, 1, 1, DT_WORDBREAK | DT_CENTER},
        {TRUE, 2, 0, DT_WORDBREAK | DT_RIGHT},
        {FALSE, 0, 1, DT_SINGLELINE | DT_VCENTER},
        {FALSE, 1, 2, DT_SINGLELINE | DT_CENTER | DT_BOTTOM},
        {FALSE, 7, 7, DT_SINGLELINE},
    };
    for (const Case& c : cases)
    {
        m_record->SetMultiLine(c.bMulti);
        m_record->SetTextHorzAlign(c.nHorz);
        m_record->SetTextVertAlign(c.nVert);
        EXPECT_EQ(c.nFormat, m_pShape->GetTextFormat()) << c.bMulti << c.nHorz << c.nVert;
    }
}

TEST_F(TextShape, BreaksSplitLinesAndAFinalBreakAddsAnEmptyLine)
{
    // Far wider than the sample texts, so only the breaks can split them.
    const CRect wide(0, 0, 2000, 100);
    struct Case
    {
        const wchar_t* text;
        Lines lines;
    } cases[] = {
        {L"one\r\ntwo", {L"one", L"two"}},
        {L"one\ntwo", {L"one", L"two"}},
        {L"one\r\n", {L"one", L""}},
        {L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {L"", {}},
        {L"  ", {L"  "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, Split(c.text, wide)) << CStringA(c.text).GetString();
}

TEST_F(TextShape, WordsWrapAfterTheLastOneThatFitsKeepingItsTrailingSpace)
{
    // The box is exactly as wide as "aa bb", yet the first line comes back as "aa bb " with its
    // space. The trailing space therefore does not count against the width; if it did, "bb" would
    // move down.
    const CRect box = BoxFor(WidthOf(L"aa bb"));
    EXPECT_EQ((Lines{L"aa bb ", L"cc"}), Split(L"aa bb cc", box));
}

TEST_F(TextShape, AWordWiderThanTheBoxStaysWholeOnItsOwnLine)
{
    const CRect box = BoxFor(WidthOf(L"x y"));
    const CString text = L"x abcdefghijklmnop y";
    const Lines lines = Split(text, box);
    EXPECT_EQ((Lines{L"x ", L"abcdefghijklmnop ", L"y"}), lines);
    CString joined;
    for (const CString& line : lines)
        joined += line;
    // Wrapping drops and adds nothing. This comparison works only for a text without breaks, since
    // the split removes those characters.
    EXPECT_EQ(text, joined);
    // A long word right before a break takes the break as its own.
    EXPECT_EQ((Lines{L"abcdefghijklmnop", L"y"}), Split(L"abcdefghijklmnop\r\ny", box));
}

TEST_F(TextShape, SingleLineTextIsOneLineWhateverItHolds)
{
    // With multi-line off, neither the break nor the 5 pixel box splits the text, and the break
    // characters stay in the line.
    m_record->SetMultiLine(FALSE);
    EXPECT_EQ((Lines{L"a\r\nb c"}), Split(L"a\r\nb c", CRect(0, 0, 5, 5)));
}

TEST_F(TextShape, AnEmptyTextMeasuresAsOneCharacterAndNoFirstLine)
{
    TEXTMETRICW tm = {};
    CFont* pOld = m_dc.SelectObject(m_record->GetFont(&m_dc));
    m_dc.GetTextMetrics(&tm);
    m_dc.SelectObject(pOld);
    // A marker value: it must survive the call, which shows that the height of the first line is
    // left unwritten for an empty text.
    int h1 = -7;
    const CSize size = m_pShape->MeasureText(&m_dc, CRect(0, 0, 300, 100), L"", h1);
    EXPECT_EQ(CSize(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading), size);
    EXPECT_EQ(-7, h1);

    // The final break adds an empty second line, so the height is twice tmHeight while h1 gets the
    // first line alone. External leading is part of the empty text's height above but not of this
    // one.
    h1 = 0;
    const CSize two = m_pShape->MeasureText(&m_dc, CRect(0, 0, 300, 100), L"ab\r\n", h1);
    EXPECT_EQ(tm.tmHeight, h1);
    EXPECT_EQ(2 * tm.tmHeight, two.cy);
}

TEST_F(TextShape, BulletsWidenTheMarginsFourTimes)
{
    const CRect plain = m_pShape->GetTextMargins(&m_dc);
    m_record->SetBulletType(1);
    const CRect bulleted = m_pShape->GetTextMargins(&m_dc);
    EXPECT_EQ(4 * (plain.left + plain.right), bulleted.left + bulleted.right);
    EXPECT_EQ(plain.top, bulleted.top);
}

// The steps build on each other: each AutoSize starts from the rectangle the previous one left, so
// their order matters.
TEST_F(TextShape, AutoSizeGrowsToTheTextAndNeverShrinks)
{
    // A tiny shape with a tiny text becomes at least 20 by 22.
    m_pShape->Create(CRect(10, 10, 12, 12), L"");
    m_pShape->AutoSize(&m_dc);
    EXPECT_GE(m_pShape->GetRect().Width(), 20);
    EXPECT_GE(m_pShape->GetRect().Height(), 22);
    // Growth goes to the right and down; the top left corner stays put.
    EXPECT_EQ(CPoint(10, 10), m_pShape->GetRect().TopLeft());

    // Wrapped text makes it taller; single-line text makes it wider.
    const CRect small = m_pShape->GetRect();
    m_record->SetCaption(L"a caption that is rather long for the shape");
    m_pShape->AutoSize(&m_dc);
    EXPECT_GT(m_pShape->GetRect().Height(), small.Height());
    // Wrapping never cuts inside a word, so the shape must be at least as wide as this one.
    EXPECT_GE(m_pShape->GetRect().Width(), WidthOf(L"caption"));
    // The same caption must now fit on one line, which forces the width up instead of the height.
    m_record->SetMultiLine(FALSE);
    m_pShape->AutoSize(&m_dc);
    const CRect grown = m_pShape->GetRect();
    EXPECT_GT(grown.Width(), WidthOf(m_record->GetCaption()));
    // A caption shorter than the current box leaves the rectangle exactly as it was.
    m_record->SetCaption(L"x");
    m_pShape->AutoSize(&m_dc);
    EXPECT_EQ(grown, m_pShape->GetRect());

    // The caption below would need more room than the last one, so an unchanged rectangle can only
    // come from the cleared flag.
    m_pShape->SetAutoSize(FALSE);
    m_record->SetCaption(L"a caption that is very much longer than the one before it was");
    m_pShape->AutoSize(&m_dc);
    EXPECT_EQ(grown, m_pShape->GetRect());
}

TEST_F(TextShape, DrawsItsCaptionInsideAndNothingForAnEmptyOne)
{
    // The canvas is 20 pixels larger than the shape in both directions, so text spilling over the
    // right or bottom edge lands on pixels the loop below can see.
    Canvas empty(320, 120);
    m_pShape->OnDraw(empty.dc());
    EXPECT_TRUE(empty.All(RGB(255, 255, 255)));

    m_record->SetCaption(L"Hello");
    m_record->SetTextColor(RGB(0, 0, 255));
    Canvas canvas(320, 120);
    m_pShape->OnDraw(canvas.dc());
    int nBlue = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (canvas.at(x, y) == RGB(0, 0, 255))
            {
                ++nBlue;
                EXPECT_LT(x, 300);
                EXPECT_LT(y, 100);
            }
    // Without this the bounds checks would also pass on a blank canvas.
    EXPECT_GT(nBlue, 0);
}

TEST_F(TextShape, TheStoredRecordEndsWithTheAutoSizeFlag)
{
    // A newly created shape has the flag set, so storing FALSE tells a value that was really
    // written from the default.
    m_pShape->SetAutoSize(FALSE);
    m_record->SetCaption(L"stored");
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_pShape->Serialize(ar); });
    // Must be fatal: with fewer than four bytes the unsigned subtraction below would wrap round to
    // a huge offset.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(0, Int32At(bytes, bytes.size() - 4));

    CFOStaticShape* pLoaded = new CFOStaticShape;
    pLoaded->AddRef();
    LoadBytes(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); });
    EXPECT_FALSE(pLoaded->GetAutoSize());
    EXPECT_EQ(CString(L"stored"), pLoaded->GetDefaultProperty()->GetCaption());
    // The copy is taken from the loaded shape, so the flag has to survive both the archive and
    // Copy.
    CFOStaticShape* pCopy = static_cast<CFOStaticShape*>(pLoaded->Copy());
    pCopy->AddRef();
    EXPECT_FALSE(pCopy->GetAutoSize());
    pCopy->Release();
    pLoaded->Release();
}
