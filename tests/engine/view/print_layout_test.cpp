// The form on paper without a printer: how many print pages it takes,
// where each lies (across, then down), and where the header and footer
// texts go on a sheet.
#include "engine/view/FOPrintLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(CFOPrintLayout, PrintPagesRunAcrossThenDown)
{
    const CRect form(0, 0, 250, 120);
    const CSize page(100, 100);
    EXPECT_EQ(6, CFOPrintLayout::PageCount(page, form)); // 3 across, 2 down
    EXPECT_EQ(1, CFOPrintLayout::PageCount(CSize(300, 300), form));
    EXPECT_EQ(0, CFOPrintLayout::PageCount(CSize(0, 100), form));
    struct Row
    {
        int nPage;
        CRect rc;
    } rows[] = {
        {1, {0, 0, 100, 100}},   {3, {200, 0, 300, 100}}, {4, {0, 100, 100, 200}},
        {6, {200, 100, 300, 200}}, {0, {0, 0, 0, 0}},     {-2, {0, 0, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.rc, CFOPrintLayout::PageRect(page, form, row.nPage)) << row.nPage;
    // An empty form is one column: pages still stack down.
    EXPECT_EQ(CRect(0, 100, 100, 200), CFOPrintLayout::PageRect(page, CRect(0, 0, 0, 0), 2));
    EXPECT_EQ(CRect(0, 0, 0, 0), CFOPrintLayout::PageRect(CSize(100, 0), form, 1));
}

TEST(CFOPrintLayout, HeaderAndFooterBandsAndTheirTexts)
{
    CRect header, footer;
    // A sheet 0 .. 1000 down, lines 20 high, drawing 100 .. 900.
    CFOPrintLayout::Bands(CRect(50, 100, 750, 900), 0, 1000, 20, header, footer);
    EXPECT_EQ(CRect(50, 20, 750, 100), header);
    EXPECT_EQ(CRect(50, 960, 750, 980), footer);
    // A drawing reaching lower than two lines above the bottom pushes the
    // footer band below itself.
    CFOPrintLayout::Bands(CRect(50, 10, 750, 970), 0, 1000, 20, header, footer);
    EXPECT_EQ(CRect(50, 10, 750, 20), header); // normalised
    EXPECT_EQ(CRect(50, 970, 750, 980), footer);

    const CRect band(100, 0, 700, 30);
    struct Row
    {
        int nPart;
        CRect rc;
        UINT nAlign;
    } rows[] = {
        {0, {100, 0, 180, 30}, DT_LEFT},
        {1, {360, 0, 440, 30}, DT_CENTER},
        {2, {620, 0, 700, 30}, DT_RIGHT},
    };
    for (const Row& row : rows)
    {
        UINT nFormat = 0;
        EXPECT_EQ(row.rc, CFOPrintLayout::TextBox(band, row.nPart, 60, nFormat)) << row.nPart;
        EXPECT_EQ(DT_SINGLELINE | DT_VCENTER | row.nAlign, nFormat) << row.nPart;
    }
}

TEST(CFOPrintLayout, PaperInScreenPixelsAndTheLastPageAFormPrints)
{
    struct Row
    {
        const char* what;
        POINT paper;
        BOOL bInches;
        CSize ppi;
        CSize pixels;
    } rows[] = {
        {"Letter in thousandths of an inch at 96", {8500, 11000}, TRUE, {96, 96}, {816, 1056}},
        {"A4 in hundredths of a millimetre at 96", {21000, 29700}, FALSE, {96, 96}, {793, 1122}},
        {"A4 at 120 across, 96 down", {21000, 29700}, FALSE, {120, 96}, {992, 1122}},
        {"no paper", {0, 0}, TRUE, {96, 96}, {0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.pixels, CFOPrintLayout::PaperPixels(row.paper, row.bInches, row.ppi)) << row.what;

    auto holding = [](std::vector<int> pages) {
        return [pages](int n) { return std::find(pages.begin(), pages.end(), n) != pages.end(); };
    };
    EXPECT_EQ(4, CFOPrintLayout::LastUsedPage(6, holding({2, 4})));
    EXPECT_EQ(6, CFOPrintLayout::LastUsedPage(6, holding({6})));
    // A form without shapes still prints its first page.
    EXPECT_EQ(1, CFOPrintLayout::LastUsedPage(6, holding({})));
    EXPECT_EQ(1, CFOPrintLayout::LastUsedPage(0, holding({1})));
}
