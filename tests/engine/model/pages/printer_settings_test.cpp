// A page's printer and paper: taken from the default printer, checked and
// moved to the default printer when its own has gone, paper sizes and
// orientation, page units, and the printable page they give.
#include "PagesTestSupport.h"

#include "engine/model/FOMultiPageModelManager.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// The two flags are alternatives, so a test masks with both: a change of unit must set the new
// flag and also clear the old one, and a check for the new flag alone would miss a leftover.
const DWORD kUnitBits = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;

// Copies only the fixed DEVMODEW out of the block and leaves out any driver bytes behind it. A
// block shorter than the structure gives a mode with every field zero, so a missing DEVMODE shows
// up as failed field checks rather than a read past the end.
DEVMODEW ModeOf(HGLOBAL h)
{
    DEVMODEW mode = {};
    const std::vector<BYTE> bytes = BlockBytes(h);
    if (bytes.size() >= sizeof(mode))
        memcpy(&mode, bytes.data(), sizeof(mode));
    return mode;
}

class PrinterSettings : public ::testing::Test
{
protected:
    // The default printer: an installed Letter printer in the orientation.
    void UseLetterPrinter(short nOrientation = DMORIENT_PORTRAIT)
    {
        // The name installed here has to match the one in both default blocks. A page whose
        // printer name is not installed counts as having no valid printer, which is how the
        // gone-printer test gets its case.
        m_printers.Install(L"Office Laser");
        m_printers.SetDefault(MakeDevNames(L"winspool", L"Office Laser", L"LPT1:"),
                              MakeDevMode(L"Office Laser", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_LETTER,
                                          nOrientation));
    }

    // Must stay declared before m_scope, which is given its address: members are built in this
    // order and destroyed in reverse, so the source outlives the scope.
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(PrinterSettings, ANewPageTakesTheDefaultPrinterAndItsPaper)
{
    {
        // Built before any default printer is set, so this page shows the state without one: no
        // names, unit 0 and neither unit flag among the setup flags. The inner block ends its life
        // before the default printer appears.
        CFODataModel page;
        EXPECT_EQ(nullptr, page.GetDevNames());
        EXPECT_EQ(0, page.GetPageUnits());
        EXPECT_EQ(DWORD(PSD_MARGINS | PSD_MINMARGINS), page.GetPageSetup().Flags);
        EXPECT_EQ(CRect(0, 0, 767, 1059), page.GetPageRect()) << "the fall-back page";
    }
    UseLetterPrinter();
    CFODataModel page;
    EXPECT_EQ(L"Office Laser", DeviceOf(page.GetDevNames()));
    EXPECT_EQ(FO_PAGE_UNIT_INCH, page.GetPageUnits());
    EXPECT_EQ(8500, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(11000, page.GetPageSetup().ptPaperSize.y);
    EXPECT_EQ(DWORD(PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS | PSD_MINMARGINS), page.GetPageSetup().Flags);
    EXPECT_EQ(CRect(0, 0, 0, 0), page.GetMargins());
    EXPECT_EQ(CRect(0, 0, 816, 1056), page.GetPageRect()) << "8.5 by 11 inches at 96 pixels per inch";
    HGLOBAL hDefaultNames = nullptr;
    HGLOBAL hDefaultMode = nullptr;
    m_printers.GetDefaults(hDefaultNames, hDefaultMode);
    EXPECT_NE(hDefaultNames, page.GetDevNames()) << "a copy of the default printer";

    // ResetPrinter reads the default printer afresh, so a page made from the portrait default
    // turns from 8500 by 11000 to 11000 by 8500.
    UseLetterPrinter(DMORIENT_LANDSCAPE);
    page.ResetPrinter();
    EXPECT_EQ(11000, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(8500, page.GetPageSetup().ptPaperSize.y);
}

TEST_F(PrinterSettings, PaperSizeFromADevMode)
{
    // Lengths in a DEVMODE are tenths of a millimetre, while page sizes are hundredths of a
    // millimetre or thousandths of an inch, so 2970 becomes 29700. Explicit measures count only
    // when both field bits are set, and they then win over the paper code: the first row names
    // Letter but gets 21000 by 29700. An unknown code falls back to Letter. Orientation 2 swaps
    // the sides, and a missing orientation fails after the unit has already been set.
    const struct
    {
        const char* what;
        DWORD dwFields;
        short nPaper;
        short nOrientation;
        short nLength;
        short nWidth;
        BOOL bResult;
        int nUnit;
        CSize size;
    } cases[] = {
        {"explicit length and width", DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, DMPAPER_LETTER, 1, 2970, 2100,
         TRUE, FO_PAGE_UNIT_MM, CSize(21000, 29700)},
        {"A4 by code", DM_PAPERSIZE, DMPAPER_A4, 1, 0, 0, TRUE, FO_PAGE_UNIT_MM, CSize(21000, 29700)},
        {"legal in landscape", DM_PAPERSIZE, DMPAPER_LEGAL, 2, 0, 0, TRUE, FO_PAGE_UNIT_INCH, CSize(14000, 8500)},
        {"unknown code", DM_PAPERSIZE, 999, 1, 0, 0, TRUE, FO_PAGE_UNIT_INCH, CSize(8500, 11000)},
        {"no orientation: unit only", DM_PAPERSIZE, DMPAPER_A3, 0, 0, 0, FALSE, FO_PAGE_UNIT_MM, CSize(-1, -1)},
        {"no paper fields", DM_ORIENTATION, DMPAPER_A3, 1, 0, 0, FALSE, -1, CSize(-1, -1)},
        {"length without width", DM_PAPERLENGTH, 0, 1, 2970, 2100, FALSE, -1, CSize(-1, -1)},
    };
    for (const auto& c : cases)
    {
        HGLOBAL h = MakeDevMode(L"x", c.dwFields, c.nPaper, c.nOrientation, 0, c.nLength, c.nWidth);
        // Unit and size start at -1 in each round, a value no successful call returns, so the rows
        // expecting -1 prove that a failed call left that output untouched.
        int nUnit = -1;
        CSize size(-1, -1);
        EXPECT_EQ(c.bResult, CFODataModel::GetPaperSizeFromDevMode(h, nUnit, size)) << c.what;
        EXPECT_EQ(c.nUnit, nUnit) << c.what;
        EXPECT_EQ(c.size, size) << c.what;
        ::GlobalFree(h);
    }
    int nUnit = -1;
    CSize size(-1, -1);
    EXPECT_FALSE(CFODataModel::GetPaperSizeFromDevMode(nullptr, nUnit, size));
    EXPECT_EQ(-1, nUnit);
}

TEST_F(PrinterSettings, PageUnitsConvertBothWays)
{
    UseLetterPrinter();
    CFODataModel page;
    page.SetMargins(CRect(1000, 500, 1000, 500));
    // SetPageUnits returns the unit that was in force before the call and converts the paper and
    // the margins together.
    EXPECT_EQ(FO_PAGE_UNIT_INCH, page.SetPageUnits(FO_PAGE_UNIT_MM));
    EXPECT_EQ(FO_PAGE_UNIT_MM, page.GetPageUnits());
    // 8500 thousandths of an inch are exactly 21590 hundredths of a millimetre, but the conversion
    // yields 21589. Going back, 21589 / 2.54 is 8499.6 and the fraction is dropped, so a round
    // trip turns 8500 into 8499. Code that compares sizes after a change of unit has to allow for
    // this.
    EXPECT_EQ(21589, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(27939, page.GetPageSetup().ptPaperSize.y);
    EXPECT_EQ(CRect(2539, 1269, 2539, 1269), page.GetMargins());
    EXPECT_EQ(FO_PAGE_UNIT_MM, page.SetPageUnits(FO_PAGE_UNIT_INCH));
    EXPECT_EQ(8499, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(10999, page.GetPageSetup().ptPaperSize.y);
    EXPECT_EQ(DWORD(PSD_INTHOUSANDTHSOFINCHES), page.GetPageSetup().Flags & kUnitBits);

    // Setting the unit already in force converts nothing, so the paper stays at 8499 instead of
    // losing a little more with each call.
    EXPECT_EQ(FO_PAGE_UNIT_INCH, page.SetPageUnits(FO_PAGE_UNIT_INCH));
    EXPECT_EQ(8499, page.GetPageSetup().ptPaperSize.x);

    EXPECT_EQ(21589, CFODataModel::ConvertPageUnits(8500, FO_PAGE_UNIT_INCH, FO_PAGE_UNIT_MM));
    EXPECT_EQ(8499, CFODataModel::ConvertPageUnits(21590, FO_PAGE_UNIT_MM, FO_PAGE_UNIT_INCH));
    // Negative values mirror the positive ones: the result is cut towards zero, not downwards.
    EXPECT_EQ(-21589, CFODataModel::ConvertPageUnits(-8500, FO_PAGE_UNIT_INCH, FO_PAGE_UNIT_MM));
    EXPECT_EQ(123, CFODataModel::ConvertPageUnits(123, FO_PAGE_UNIT_MM, FO_PAGE_UNIT_MM));
}

TEST_F(PrinterSettings, ThePrintablePageLeavesOutMarginsAndThePrintersEdges)
{
    UseLetterPrinter();
    CFODataModel page;
    page.SetMargins(CRect(1000, 1000, 1000, 1000));
    // An inch is 96 pixels, so one-inch margins on both sides leave 816 - 192 = 624 across and
    // 1056 - 192 = 864 down.
    EXPECT_EQ(CRect(0, 0, 624, 864), page.CalcPrintablePageSize());

    // Margins wider than the paper give the fall-back page.
    page.SetMargins(CRect(5000, 0, 5000, 0));
    EXPECT_EQ(CRect(0, 0, 767, 1059), page.CalcPrintablePageSize());
    page.SetMargins(CRect(0, 0, 0, 0));

    // A printer that cannot reach half an inch on each side: the top and
    // bottom edges shrink the height just as the left and right ones shrink
    // the width.
    const CRect full = page.CalcPrintablePageSize();
    // Edges are given in pixels in the order left, top, right, bottom. 48 pixels are half an inch,
    // so a pair of them takes 96 off one dimension; the checks allow 2 pixels for rounding between
    // units.
    m_printers.edges = {48, 0, 48, 0};
    const CRect narrower = page.CalcPrintablePageSize();
    m_printers.edges = {0, 48, 0, 48};
    const CRect shorter = page.CalcPrintablePageSize();
    EXPECT_EQ(full.Height(), narrower.Height());
    EXPECT_EQ(full.Width(), shorter.Width());
    EXPECT_NEAR(full.Width() - 96, narrower.Width(), 2);
    EXPECT_NEAR(full.Height() - 96, shorter.Height(), 2);

    CRect rcMin;
    // A static call, so it measures the default printer and not a page. The edges are still 48
    // pixels at top and bottom, about 500 thousandths of an inch, and the bound of 450 leaves room
    // for rounding.
    CFODataModel::GetPrinterMinMargins(rcMin, FO_PAGE_UNIT_INCH);
    EXPECT_GT(rcMin.top, 450);
    EXPECT_GT(rcMin.bottom, 450);
    EXPECT_EQ(0, rcMin.left);
}

TEST_F(PrinterSettings, AGonePrinterIsReplacedByTheDefaultKeepingPaperAndOrientation)
{
    UseLetterPrinter();
    CFODataModel page;
    EXPECT_TRUE(page.ValidatePrinter()) << "its own printer is there";
    EXPECT_TRUE(page.HasValidPrinter());

    PAGESETUPDLGW psd = {};
    psd.hDevNames = MakeDevNames(L"winspool", L"Gone Printer", L"LPT2:");
    // The explicit measures are legal paper again in tenths of a millimetre: 3556 is 14 inches and
    // 2159 is 8.5 inches. The default printer's mode has no length or width bits, so finding them
    // later proves they were carried over from the old mode.
    psd.hDevMode = MakeDevMode(L"Gone Printer", DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH,
                               DMPAPER_LEGAL, DMORIENT_LANDSCAPE, 0, 3556, 2159);
    psd.Flags = PSD_INTHOUSANDTHSOFINCHES | 3;
    psd.ptPaperSize = {14000, 8500};
    // The page keeps copies, so the caller still owns both handles and frees them straight away.
    page.SetPrintSettings(psd);
    ::GlobalFree(psd.hDevNames);
    ::GlobalFree(psd.hDevMode);
    EXPECT_FALSE(page.HasValidPrinter());
    EXPECT_EQ(nullptr, page.CreatePrinterDC());

    // Emptied so that the list below holds only what ValidatePrinter itself opens.
    m_printers.opened.clear();
    // FALSE means the page's own printer was not usable, not that the page is left without one: it
    // has been moved to the default printer by then, and the next call returns TRUE.
    EXPECT_FALSE(page.ValidatePrinter());
    EXPECT_EQ(L"Office Laser", DeviceOf(page.GetDevNames()));
    EXPECT_EQ((std::vector<std::wstring>{L"Office Laser"}), m_printers.opened);
    const DEVMODEW mode = ModeOf(page.GetDevMode());
    EXPECT_EQ(DMPAPER_LEGAL, mode.dmPaperSize);
    EXPECT_EQ(DMORIENT_LANDSCAPE, mode.dmOrientation);
    EXPECT_EQ(3556, mode.dmPaperLength);
    EXPECT_EQ(2159, mode.dmPaperWidth);
    EXPECT_EQ(DWORD(DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH),
              mode.dmFields & (DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH));
    EXPECT_EQ(16u, BlockBytes(page.GetDevMode()).size() - sizeof(DEVMODEW)) << "the driver's own block";
    EXPECT_TRUE(page.ValidatePrinter());
}

TEST_F(PrinterSettings, WithoutADefaultPrinterAPageKeepsWhatItHas)
{
    CFODataModel page;
    PAGESETUPDLGW psd = {};
    psd.hDevNames = MakeDevNames(L"winspool", L"Gone Printer", L"LPT2:");
    page.SetPrintSettings(psd);
    ::GlobalFree(psd.hDevNames);
    // TRUE here does not promise that the printer exists. With no default to move to, the page
    // keeps the name it has.
    EXPECT_TRUE(page.ValidatePrinter());
    EXPECT_EQ(L"Gone Printer", DeviceOf(page.GetDevNames()));

    // A page without printer names takes the default printer's (none).
    CFODataModel bare;
    // Cleared first, so that the flag found set below can only come from the calls in between.
    bare.SetModifiedFlag(FALSE);
    EXPECT_FALSE(bare.ValidatePrinter());
    PAGESETUPDLGW copy = {};
    bare.GetPrintSettings(copy);
    EXPECT_TRUE(bare.GetModifiedFlag()) << "a printer that had to be checked marks the page";
    EXPECT_EQ(nullptr, copy.hDevNames);
}

TEST_F(PrinterSettings, PaperAndOrientationChangeTheDevModeAndThePaper)
{
    UseLetterPrinter();
    CFODataModel page;
    EXPECT_TRUE(page.SetPaperOrientation(DMORIENT_LANDSCAPE));
    EXPECT_EQ(DMORIENT_LANDSCAPE, ModeOf(page.GetDevMode()).dmOrientation);
    EXPECT_EQ(11000, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(8500, page.GetPageSetup().ptPaperSize.y);
    EXPECT_TRUE(page.SetPaperOrientation(DMORIENT_LANDSCAPE));
    // 3 is neither portrait nor landscape. The call still returns TRUE and changes nothing, so the
    // result does not tell whether the paper was turned.
    EXPECT_TRUE(page.SetPaperOrientation(3));
    EXPECT_EQ(11000, page.GetPageSetup().ptPaperSize.x) << "nothing swapped twice";

    EXPECT_TRUE(page.SetPaperSize(DMPAPER_A4));
    const DEVMODEW mode = ModeOf(page.GetDevMode());
    EXPECT_EQ(DMPAPER_A4, mode.dmPaperSize);
    // SetPaperSize leaves the paper size as the only field bit, yet the dmOrientation value stays
    // in the block and still decides which side is the width.
    EXPECT_EQ(DWORD(DM_PAPERSIZE), mode.dmFields);
    EXPECT_EQ(FO_PAGE_UNIT_MM, page.GetPageUnits());
    // A4 in the orientation the DEVMODE still holds.
    EXPECT_EQ(29700, page.GetPageSetup().ptPaperSize.x);
    EXPECT_EQ(21000, page.GetPageSetup().ptPaperSize.y);

    m_printers.SetDefault(nullptr, nullptr);
    CFODataModel bare;
    // Without a DEVMODE the call succeeds but has nothing to change, and the paper size stays
    // zero.
    EXPECT_TRUE(bare.SetPaperSize(DMPAPER_A4));
    EXPECT_EQ(nullptr, bare.GetDevMode());
    EXPECT_EQ(0, bare.GetPageSetup().ptPaperSize.x);
}

TEST_F(PrinterSettings, PrintSettingsAreCopiesBothWays)
{
    UseLetterPrinter();
    CFODataModel page;
    PAGESETUPDLGW psd = {};
    page.GetPrintSettings(psd);
    ASSERT_NE(nullptr, psd.hDevNames);
    EXPECT_NE(page.GetDevNames(), psd.hDevNames);
    EXPECT_EQ(BlockBytes(page.GetDevNames()), BlockBytes(psd.hDevNames));
    ::GlobalFree(psd.hDevNames);
    ::GlobalFree(psd.hDevMode);

    PAGESETUPDLGW own = {};
    // Unlike GetPrintSettings, whose copies the caller must free, this lends the page's own
    // handles, which the caller must not free.
    page.GetPrinterHandles(own);
    EXPECT_EQ(page.GetDevNames(), own.hDevNames);
    EXPECT_EQ(page.GetDevMode(), own.hDevMode);

    // The application takes copies of the page's printer.
    PAGESETUPDLGW other = {};
    other.hDevNames = MakeDevNames(L"winspool", L"Plotter", L"COM1:");
    page.SetPrintSettings(other);
    ::GlobalFree(other.hDevNames);
    page.ApplyPrinterToApp();
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    ASSERT_TRUE(m_printers.GetDefaults(hNames, hMode));
    EXPECT_EQ(L"Plotter", DeviceOf(hNames));
    EXPECT_NE(page.GetDevNames(), hNames);
    // The settings given to the page had names but no DEVMODE, and the application's default takes
    // over that gap too instead of keeping the Letter mode.
    EXPECT_EQ(nullptr, hMode);

    EXPECT_EQ(nullptr, CFODataModel::CopyGlobalHandle(nullptr));
}

namespace {
// Counts the printer device contexts asked for.
class CCountingPrinters : public CTestPrinterSource
{
public:
    HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode) override
    {
        ++nDCs;
        return CTestPrinterSource::CreatePrinterDC(hDevNames, hDevMode);
    }
    int nDCs = 0;
};
}

// A document's pages all measure their printable page against the default
// printer: read, they ask it once for its edges and measure as before; a
// page made or measured outside a read asks every time.
TEST(PrinterSettingsRead, ADocumentReadAsksThePrinterOnceForItsEdges)
{
    CCountingPrinters printers;
    CPrinterScope scope{&printers};
    printers.Install(L"Office Laser");
    printers.SetDefault(MakeDevNames(L"winspool", L"Office Laser", L"LPT1:"),
                        MakeDevMode(L"Office Laser", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_LETTER, DMORIENT_PORTRAIT));
    printers.edges = {48, 24, 48, 24};
    CFOMultiPageModelManager source;
    for (int i = 0; i < 5; ++i)
        source.AddNewPage(CString());
    // One page gets margins of its own, to show that pages sharing the edges read once are still
    // measured separately.
    source.GetPages().GetTail()->SetMargins(CRect(1000, 500, 1000, 500));
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });

    // Making the source pages has already asked the printer, so the count restarts just before the
    // read.
    printers.nDCs = 0;
    CFOMultiPageModelManager loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(5, loaded.GetPageCount());
    EXPECT_EQ(1, printers.nDCs);
    // Letter less the printer's half and quarter inch, at 96 pixels an inch;
    // the last page less its own margins too.
    for (POSITION pos = loaded.GetPages().GetHeadPosition(); pos != loaded.GetPages().GetTailPosition();)
        EXPECT_EQ(CRect(0, 0, 720, 1008), loaded.GetPages().GetNext(pos)->GetPageRect());
    // The edges leave 816 - 96 = 720 by 1056 - 48 = 1008; the margins then take 192 and 96 more,
    // giving 528 by 912.
    EXPECT_EQ(CRect(0, 0, 528, 912), loaded.GetPages().GetTail()->GetPageRect());

    printers.nDCs = 0;
    CFODataModel page;
    page.CalcPrintablePageSize();
    // One request comes from making the page and one from measuring it.
    EXPECT_EQ(2, printers.nDCs);
    // The new edges take effect at once, so nothing remembered during the read outlives it.
    printers.edges = {0, 0, 0, 0};
    EXPECT_EQ(CRect(0, 0, 816, 1056), page.CalcPrintablePageSize());
}
