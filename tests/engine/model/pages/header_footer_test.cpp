// The printed header and footer: the ampersand codes and the font.
#include "PagesTestSupport.h"

#include "engine/model/FOMultiPageModel.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {
std::wstring Expand(CFODataModel& page, const wchar_t* text)
{
    return static_cast<LPCTSTR>(page.ExpandHeaderFooterText(text));
}

class HeaderFooter : public ::testing::Test
{
protected:
    CTestPrinterSource m_printers;
    // Declared after the printer source it points to, so the scope ends before that source is
    // destroyed.
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(HeaderFooter, CodesExpand)
{
    CFODataModel page;
    page.SetPageNumber(2);
    page.SetPageCount(5);
    // Besides the known codes, the table fixes the edge cases: a doubled ampersand gives one, an
    // unknown code loses its ampersand but keeps its letter, and a lone ampersand at the end
    // disappears.
    const struct
    {
        const wchar_t* text;
        const wchar_t* expanded;
    } cases[] = {
        {L"&p of &P", L"2 of Total 5"},
        {L"&n", L"Page 2"},
        {L"Tom&&Jerry", L"Tom&Jerry"},
        {L"&f.&e", L"File.File Extension"},
        {L"&x&Z", L"xZ"},
        {L"cut&", L"cut"},
        {L"&", L""},
        {L"", L""},
        {L"plain text", L"plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expanded, Expand(page, c.text)) << std::string(c.text, c.text + wcslen(c.text));

    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // Month and day are not padded, so the fifth of March reads as year/3/5.
    const std::wstring date = std::to_wstring(now.wYear) + L"/" + std::to_wstring(now.wMonth) + L"/" +
                              std::to_wstring(now.wDay);
    EXPECT_EQ(date, Expand(page, L"&d"));
    EXPECT_EQ(date, Expand(page, L"&D"));
    // Seconds pass between two readings of the clock, so only the form of the time is compared.
    EXPECT_TRUE(std::regex_match(Expand(page, L"&t"), std::wregex(L"[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}")));
    EXPECT_EQ(CString(L"File and Ext"), page.GetFileNameExtText());
}

TEST_F(HeaderFooter, APageOfADocumentShowsItsIdentifierAndCaption)
{
    CFOMultiPageModel page;
    // In this model &p gives the identifier instead of the page number, and &n the caption instead
    // of "Page 2".
    page.SetPageId(1003);
    page.SetCaption(L"Agenda");
    EXPECT_EQ(L"1003 / Agenda", Expand(page, L"&p / &n"));
}

TEST_F(HeaderFooter, FontSettersIgnoreValuesOutOfRange)
{
    CFODataModel page;
    // Points become pixels at 96 to the inch, 72 points to the inch: 10 * 96 / 72 is 13.3, kept as
    // 13.
    EXPECT_EQ(13, page.GetHeaderFooterFontHeight()); // a new page's 10 points on the screen
    // A size of 1 is refused and the 10 stays.
    page.SetHeaderFooterFontSize(1, nullptr);
    EXPECT_EQ(10, page.GetHeaderFooterFontSize());
    page.SetHeaderFooterFontSize(12, nullptr);
    EXPECT_EQ(12, page.GetHeaderFooterFontSize());
    EXPECT_EQ(16, page.GetHeaderFooterFontHeight());
    // Height and size follow each other: 32 pixels * 72 / 96 gives 24 points.
    page.SetHeaderFooterFontHeight(32, nullptr);
    EXPECT_EQ(24, page.GetHeaderFooterFontSize());

    // Both values lie just outside 0 to 1000, so the weight keeps its initial 400.
    page.SetHeaderFooterFontWeight(1001);
    page.SetHeaderFooterFontWeight(-1);
    EXPECT_EQ(400, page.GetHeaderFooterFontWeight());
    page.SetHeaderFooterFontWeight(700);
    EXPECT_EQ(700, page.GetHeaderFooterFontWeight());
    page.SetHeaderFooterFontFace(nullptr);
    EXPECT_EQ(CString(L"Times New Roman"), page.GetHeaderFooterFontFace());
}

TEST_F(HeaderFooter, TheFontIsMadeOnceAndRemadeAfterAChange)
{
    CFODataModel page;
    page.SetHeaderFooterFontSize(12, nullptr);
    page.SetHeaderFooterFontWeight(700);
    page.SetHeaderFooterFontFace(L"Arial");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* pFont = page.GetHeaderFooterFont(&dc);
    ASSERT_NE(nullptr, pFont);
    // The same pointer shows that the page keeps its font between calls; the caller does not
    // delete this one.
    EXPECT_EQ(pFont, page.GetHeaderFooterFont(&dc));
    LOGFONTW lf = {};
    ASSERT_NE(0, ::GetObjectW(static_cast<HFONT>(*pFont), sizeof(lf), &lf));
    // A negative lfHeight asks for character height rather than cell height; 12 points at 96 to
    // the inch are 16 pixels.
    EXPECT_EQ(-16, lf.lfHeight);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_STREQ(L"Arial", lf.lfFaceName);

    // A setter may make the page replace its font, so the pointer is fetched again and pFont is
    // not used afterwards. Colour is no part of a LOGFONT, hence the same height.
    page.SetHeaderFooterColor(RGB(0, 0, 255));
    CFont* pNew = page.GetHeaderFooterFont(&dc);
    ASSERT_NE(nullptr, pNew);
    ::GetObjectW(static_cast<HFONT>(*pNew), sizeof(lf), &lf);
    EXPECT_EQ(-16, lf.lfHeight);

    // A font of its own for the caller, sized for the device context.
    CFont* pOwn = page.CreateHeaderFooterFont(&dc);
    ASSERT_NE(nullptr, pOwn);
    EXPECT_NE(pNew, pOwn);
    // Unlike the page's kept font, this one belongs to the caller, who has to delete it.
    delete pOwn;
}
