// The page's stored record byte for byte, its printer block (including the
// blocks a damaged file can hold), and records that end early or claim
// more than they hold.
#include "PagesTestSupport.h"

#include "engine/model/FOFormProperties.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {
// The printer block of a page without printer and without unit: no names,
// no DEVMODE, the two margin flags, no paper, no margins.
std::vector<BYTE> EmptyPrinterBlock()
{
    // The order of these calls is the stored order, so a field added to the printer block has to
    // be added at the same place here.
    std::vector<BYTE> b;
    PutInt(b, 0);
    PutWord(b, 0);
    PutWord(b, 0);
    PutInt(b, PSD_MARGINS | PSD_MINMARGINS);
    PutInt(b, 0);
    PutInt(b, 0);
    PutRect(b, 0, 0, 0, 0);
    PutRect(b, 0, 0, 0, 0);
    return b;
}

// Three integers and two words before the paper size and margins do the counting: 4 + 2 + 2 + 4
// for names, DEVMODE sizes and flags, 8 for the paper, and 16 for each of the two rectangles.
// Tests cut this many bytes off the end of a record, so it must match the block above.
const size_t kEmptyPrinterBlockSize = 52;

std::vector<BYTE> Store(CFODataModel& page)
{
    return StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
}

// Storing and loading share one Serialize, and the archive's direction decides which happens. An
// archive exception passes through to the caller.
void Load(CFODataModel& page, const std::vector<BYTE>& bytes)
{
    LoadBytes(bytes, [&](CArchive& ar) { page.Serialize(ar); });
}

// Whether loading the bytes into a fresh page throws an archive exception.
bool Refused(const std::vector<BYTE>& bytes)
{
    // The page is new for each call, so a refused load cannot affect the next one. Exceptions of
    // other types are not caught and fail the test.
    CFODataModel page;
    try
    {
        Load(page, bytes);
    }
    catch (CArchiveException* e)
    {
        // Framework exceptions are thrown as pointers, and whoever catches one has to dispose of
        // it.
        e->Delete();
        return true;
    }
    return false;
}

// The scope is declared after the source it points to and is destroyed before it, so the source is
// there for the scope's whole life.
class PageRecord : public ::testing::Test
{
protected:
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(PageRecord, NewPageWithoutPrinterMatchesTheHandWrittenRecord)
{
    CFODataModel page;
    // The stored font height depends on the resolution: 10 * 96 / 72 is 13.33, stored as 13.
    // Another resolution would make the fixed bytes below wrong.
    ASSERT_EQ(96, CFODataModel::PointsToLogical(72, nullptr, TRUE)) << "the fixture assumes 96 pixels per inch";

    std::vector<BYTE> b;
    PutInt(b, 7);                          // version
    PutFloat(b, 0.02f);
    PutInt(b, 1);                          // reserved value
    PutInt(b, 1);                          // form-font flag
    // Three header texts and three footer texts, each stored even when empty.
    for (int i = 0; i < 6; ++i)
        PutString(b, L"");                 // header and footer texts
    PutInt(b, 0);                          // form mode
    PutInt(b, 0);                          // design frame
    PutRect(b, 0, 0, 767, 1059);           // canvas: one fall-back page
    PutInt(b, 1);                          // pages across
    PutInt(b, 1);                          // pages down
    PutString(b, L"Times New Roman");      // header and footer font
    PutInt(b, 10);                         // points
    PutInt(b, 0);                          // colour
    PutInt(b, 13);                         // height: 10 points at 96 pixels per inch
    PutInt(b, 400);                        // weight
    PutInt(b, 0);                          // italic
    PutInt(b, 0);                          // underline
    PutInt(b, 0);                          // strike-out
    PutInt(b, 1);                          // show ports
    PutInt(b, 0);                          // paged canvas
    PutInt(b, 1);                          // page shadow
    // A new page already has its form record, so the container count is 1 with nothing added.
    PutInt(b, 1);                          // one container: the form record
    PutNewClass(b, "CFOFormProperties");
    PutBytes(b, RecordOf(*page.GetFormProperties()));
    PutInt(b, 0);                          // no shapes
    PutBytes(b, EmptyPrinterBlock());

    EXPECT_EQ(b, Store(page));
}

TEST_F(PageRecord, EveryStoredFieldComesBack)
{
    CFODataModel page;
    for (int i = 0; i < 3; ++i)
    {
        page.SetHeaderText(i, CString(L"head") + CString(std::to_wstring(i).c_str()));
        page.SetFooterText(i, CString(L"foot &p") + CString(std::to_wstring(i).c_str()));
    }
    // The values from here on differ from those of a new page, as listed in the test above. A
    // field left out of the record would come back with its initial value and be noticed.
    page.SetFormFont(FALSE);
    page.SetDesignFrame(TRUE);
    page.SetCanvasRect(CRect(0, 0, 1234, 2345));
    // Setting the counts one by one leaves the canvas as set above. SetPageCounts would instead
    // resize it to whole pages.
    page.SetPagesAcross(3);
    page.SetPagesDown(4);
    page.SetHeaderFooterFontFace(L"Arial");
    page.SetHeaderFooterFontSize(14, nullptr);
    page.SetHeaderFooterColor(RGB(1, 2, 3));
    page.SetHeaderFooterFontWeight(700);
    page.SetShowPorts(FALSE);
    page.SetPagedCanvas(TRUE);
    page.SetPageShadow(FALSE);
    page.SetMargins(CRect(100, 200, 300, 400));
    CFORectShape* pRect = NewRect(10, 20);
    page.InsertShape(pRect);
    // The page keeps its own reference, so pRect can still be read further down while page is
    // alive.
    pRect->Release();
    const std::vector<BYTE> stored = Store(page);

    CFODataModel loaded;
    Load(loaded, stored);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(page.GetHeaderText(i), loaded.GetHeaderText(i));
        EXPECT_EQ(page.GetFooterText(i), loaded.GetFooterText(i));
    }
    EXPECT_FALSE(loaded.GetFormFont());
    EXPECT_TRUE(loaded.GetDesignFrame());
    EXPECT_EQ(CRect(0, 0, 1234, 2345), loaded.GetCanvasRect());
    EXPECT_EQ(3, loaded.GetPagesAcross());
    EXPECT_EQ(4, loaded.GetPagesDown());
    EXPECT_EQ(CString(L"Arial"), loaded.GetHeaderFooterFontFace());
    EXPECT_EQ(14, loaded.GetHeaderFooterFontSize());
    // The height is derived from the point size, so it is compared with the source page and not
    // with a fixed number.
    EXPECT_EQ(page.GetHeaderFooterFontHeight(), loaded.GetHeaderFooterFontHeight());
    EXPECT_EQ(RGB(1, 2, 3), loaded.GetHeaderFooterColor());
    EXPECT_EQ(700, loaded.GetHeaderFooterFontWeight());
    EXPECT_FALSE(loaded.GetShowPorts());
    EXPECT_TRUE(loaded.GetPagedCanvas());
    EXPECT_FALSE(loaded.GetPageShadow());
    EXPECT_EQ(CRect(100, 200, 300, 400), loaded.GetMargins());
    // The loading page had a form record of its own from the start. The stored one must take its
    // place, not join it as a second container.
    EXPECT_EQ(1, loaded.GetContainerCount());
    ASSERT_EQ(1, loaded.GetShapeCount());
    EXPECT_EQ(pRect->GetRect(), ShapesOf(loaded)[0]->GetRect());
    // The shape's link to its page is not a matter of stored bytes: it must name the page that was
    // loaded, not the one that was stored.
    EXPECT_EQ(&loaded, ShapesOf(loaded)[0]->GetModel());
    // Writer and reader agree on every byte.
    EXPECT_EQ(stored, Store(loaded));
}

TEST_F(PageRecord, PrinterBlocksAreStoredAndLoadedByteForByte)
{
    HGLOBAL hNames = MakeDevNames(L"winspool", L"Office Laser", L"LPT1:");
    HGLOBAL hMode = MakeDevMode(L"Office Laser", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_LETTER,
                                DMORIENT_PORTRAIT, 1000);
    // The expected bytes are copied out now because both handles are freed before the comparison.
    // The DEVMODE has 220 public bytes and 1000 of driver data, together 1220.
    const std::vector<BYTE> names = BlockBytes(hNames);
    const std::vector<BYTE> mode = BlockBytes(hMode);
    ASSERT_EQ(1220u, mode.size());

    CFODataModel page;
    PAGESETUPDLGW psd = {};
    psd.hDevNames = hNames;
    psd.hDevMode = hMode;
    psd.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS | PSD_MINMARGINS;
    psd.ptPaperSize = {8500, 11000};
    psd.rtMinMargin = {10, 20, 30, 40};
    psd.rtMargin = {1000, 1100, 1200, 1300};
    // The page makes its own copies of both blocks. The handles stay with the caller, who frees
    // them at once, and the page can still be stored afterwards.
    page.SetPrintSettings(psd);
    ::GlobalFree(hNames);
    ::GlobalFree(hMode);

    std::vector<BYTE> block;
    // The names are preceded by their length in bytes. The DEVMODE has two words instead, its
    // public size and its driver size, and is 220 + 1000 bytes long.
    PutInt(block, static_cast<int>(names.size()));
    PutBytes(block, names);
    PutWord(block, 220);
    PutWord(block, 1000);
    PutBytes(block, mode);
    PutInt(block, PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS | PSD_MINMARGINS);
    PutInt(block, 8500);
    PutInt(block, 11000);
    PutRect(block, 10, 20, 30, 40);
    PutRect(block, 1000, 1100, 1200, 1300);
    const std::vector<BYTE> stored = Store(page);
    // The printer block is the last part of the record, so it is compared from the end. This check
    // keeps the step back inside the record.
    ASSERT_GE(stored.size(), block.size());
    EXPECT_EQ(block, std::vector<BYTE>(stored.end() - block.size(), stored.end()));

    CFODataModel loaded;
    Load(loaded, stored);
    EXPECT_EQ(names, BlockBytes(loaded.GetDevNames()));
    EXPECT_EQ(mode, BlockBytes(loaded.GetDevMode()));
    EXPECT_EQ(CRect(1000, 1100, 1200, 1300), loaded.GetMargins());
    EXPECT_EQ(CRect(10, 20, 30, 40), CRect(loaded.GetPageSetup().rtMinMargin));
    // The unit is not stored as a field of its own; it follows from the inch flag among the stored
    // flags.
    EXPECT_EQ(FO_PAGE_UNIT_INCH, loaded.GetPageUnits());
}

TEST_F(PageRecord, NoPrinterLoadsBackAsNoPrinter)
{
    HGLOBAL hNames = MakeDevNames(L"winspool", L"Office Laser", L"LPT1:");
    CFODataModel source;
    const std::vector<BYTE> stored = Store(source);
    EXPECT_EQ(EmptyPrinterBlock(), std::vector<BYTE>(stored.end() - kEmptyPrinterBlockSize, stored.end()));

    // A page that had a printer loses it to the stored empty block.
    CFODataModel page;
    PAGESETUPDLGW psd = {};
    psd.hDevNames = hNames;
    page.SetPrintSettings(psd);
    ::GlobalFree(hNames);
    // Without this the two checks for null below would pass even if the page had never taken a
    // printer.
    ASSERT_NE(nullptr, page.GetDevNames());
    Load(page, stored);
    EXPECT_EQ(nullptr, page.GetDevNames());
    EXPECT_EQ(nullptr, page.GetDevMode());
}

namespace {
// A stored page whose printer block is replaced by the given one.
std::vector<BYTE> WithPrinterBlock(const std::vector<BYTE>& block)
{
    // A new page has no printer, so its record ends in the empty block of known size. Cutting that
    // off and appending another leaves the rest of the record valid, and a refusal can then be
    // blamed on the given block.
    CFODataModel page;
    std::vector<BYTE> bytes = Store(page);
    bytes.resize(bytes.size() - kEmptyPrinterBlockSize);
    PutBytes(bytes, block);
    return bytes;
}

std::vector<BYTE> NamesBlock(const std::vector<WORD>& words)
{
    // Each entry becomes one 16-bit word, the size of a character here. A name offset is therefore
    // simply an index into the list.
    std::vector<BYTE> b;
    for (WORD w : words)
        PutWord(b, w);
    return b;
}

// A printer block with the given names and DEVMODE parts, and margins that
// show whether the page read on past them.
std::vector<BYTE> Block(const std::vector<BYTE>& names, WORD wSize, WORD wExtra, const std::vector<BYTE>& mode)
{
    // The names' length is taken from the data, but the two DEVMODE sizes are written as claimed
    // and not checked against mode. A caller that wants a loadable block must pass exactly wSize +
    // wExtra bytes.
    std::vector<BYTE> b;
    PutInt(b, static_cast<int>(names.size()));
    PutBytes(b, names);
    PutWord(b, wSize);
    PutWord(b, wExtra);
    PutBytes(b, mode);
    PutInt(b, PSD_INHUNDREDTHSOFMILLIMETERS | 3);
    PutInt(b, 21000);
    PutInt(b, 29700);
    PutRect(b, 1, 2, 3, 4);
    PutRect(b, 500, 600, 700, 800);
    return b;
}
}

TEST_F(PageRecord, PrinterNamesThatDoNotHoldTogetherDropThePrinterAndKeepThePage)
{
    // DEVNAMES: offsets in characters after the 4-character head, each name
    // ending in a zero.
    const std::vector<BYTE> good = NamesBlock({4, 6, 8, 0, L'd', 0, L'p', 0, L'o', 0});
    // The DEVMODE is well formed in size for every case, so the names alone decide the outcome.
    const std::vector<BYTE> mode(220, 0);
    // The good block has 10 words with names at 4, 6 and 8. Each case breaks one rule: 60 lies
    // past the 10 words, 1 lies inside the 4-word head, the last name runs to the end without a
    // zero, and 3 words do not even fill the head.
    const struct
    {
        const char* what;
        std::vector<BYTE> names;
    } cases[] = {
        {"device name outside the block", NamesBlock({4, 60, 8, 0, L'd', 0, L'p', 0, L'o', 0})},
        {"offset into the head", NamesBlock({4, 1, 8, 0, L'd', 0, L'p', 0, L'o', 0})},
        {"output name without its zero", NamesBlock({4, 6, 8, 0, L'd', 0, L'p', 0, L'o', L'x'})},
        {"shorter than its head", NamesBlock({4, 6, 8})},
    };
    for (const auto& c : cases)
    {
        CFODataModel page;
        // This load must not throw. Bad names cost the page its DEVMODE too, but reading goes on
        // behind them, which the margins and the unit show.
        Load(page, WithPrinterBlock(Block(c.names, 220, 0, mode)));
        EXPECT_EQ(nullptr, page.GetDevNames()) << c.what;
        EXPECT_EQ(nullptr, page.GetDevMode()) << c.what;
        EXPECT_EQ(CRect(500, 600, 700, 800), page.GetMargins()) << c.what;
        EXPECT_EQ(FO_PAGE_UNIT_MM, page.GetPageUnits()) << c.what;
    }
    CFODataModel page;
    // The counterpart: with sound names and the same DEVMODE, both blocks are kept.
    Load(page, WithPrinterBlock(Block(good, 220, 0, mode)));
    EXPECT_EQ(good, BlockBytes(page.GetDevNames()));
    EXPECT_NE(nullptr, page.GetDevMode());
}

TEST_F(PageRecord, ADevModeOfAnotherSizeIsHeldAsPublicPartThenDriverData)
{
    const std::vector<BYTE> names = NamesBlock({4, 6, 8, 0, L'd', 0, L'p', 0, L'o', 0});
    // A public part shorter than 220 bytes, one longer, and one that fits exactly without driver
    // data.
    const struct
    {
        WORD wSize;
        WORD wExtra;
    } cases[] = {{156, 8}, {240, 4}, {220, 0}};
    for (const auto& c : cases)
    {
        std::vector<BYTE> stored(c.wSize + c.wExtra);
        // The pattern runs from 1 to 250 and starts over, so it contains no zero. A byte filled in
        // by the loader can thus be told from a stored one.
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = static_cast<BYTE>(1 + i % 250);
        CFODataModel page;
        Load(page, WithPrinterBlock(Block(names, c.wSize, c.wExtra, stored)));
        const std::vector<BYTE> held = BlockBytes(page.GetDevMode());
        // The held block has the current public size plus the driver data, for example 220 + 8 =
        // 228 bytes for the stored 156 + 8.
        ASSERT_EQ(220u + c.wExtra, held.size()) << c.wSize;
        DEVMODEW mode;
        std::memcpy(&mode, held.data(), sizeof(mode));
        EXPECT_EQ(220, mode.dmSize) << c.wSize;
        EXPECT_EQ(c.wExtra, mode.dmDriverExtra) << c.wSize;
        // The part of the public bytes that both sizes share. With 156 stored, bytes 156 to 219
        // must be zero; with 240 stored, the last 20 public bytes are dropped.
        const size_t nPublic = c.wSize < 220 ? c.wSize : 220;
        for (size_t i = 0; i < 220; ++i)
        {
            // These four bytes hold the two sizes. The loader sets them to describe the held
            // block, so they do not follow the pattern and were checked above.
            if (i == offsetof(DEVMODEW, dmSize) || i == offsetof(DEVMODEW, dmSize) + 1 ||
                i == offsetof(DEVMODEW, dmDriverExtra) || i == offsetof(DEVMODEW, dmDriverExtra) + 1)
                continue;
            ASSERT_EQ(i < nPublic ? stored[i] : 0, held[i]) << c.wSize << " public byte " << i;
        }
        // The driver data moves: it starts behind the stored public part, at 156 or 240, and is
        // held from 220 on. Copying the block straight through would misplace it.
        for (size_t i = 0; i < c.wExtra; ++i)
            EXPECT_EQ(stored[c.wSize + i], held[220 + i]) << c.wSize << " driver byte " << i;
        EXPECT_EQ(CRect(500, 600, 700, 800), page.GetMargins());
    }
}

TEST_F(PageRecord, SizesThatClaimMoreThanTheFileHoldsAreRefused)
{
    const std::vector<BYTE> names = NamesBlock({4, 6, 8, 0, L'd', 0, L'p', 0, L'o', 0});
    // Three false claims: a names length near the largest integer with 20 bytes behind it, a
    // negative length, and a DEVMODE of 65535 + 65535 bytes with only 300 present.
    std::vector<BYTE> hugeNames;
    PutInt(hugeNames, 0x7FFFFFF0);
    PutBytes(hugeNames, names);
    std::vector<BYTE> negativeNames;
    PutInt(negativeNames, -8);
    std::vector<BYTE> hugeMode;
    PutInt(hugeMode, 0);
    PutWord(hugeMode, 0xFFFF);
    PutWord(hugeMode, 0xFFFF);
    hugeMode.resize(hugeMode.size() + 300, 0);
    for (const auto& block : {hugeNames, negativeNames, hugeMode})
    {
        // The record is built before the watch starts, so its own allocations do not count towards
        // the limit.
        const std::vector<BYTE> bytes = WithPrinterBlock(block);
        CAllocationWatch watch;
        EXPECT_TRUE(Refused(bytes));
        EXPECT_LT(watch.Largest(), size_t(1) << 20) << "nothing allocated for bytes the record lacks";
    }

    // Container and shape counts flipped to huge values.
    CFODataModel page;
    const std::vector<BYTE> stored = Store(page);
    // Offsets are counted back from the end: the printer block, the shape count of 4 bytes, the
    // form record, its class tag and the container count itself. The tag is 6 bytes and the class
    // name of 17, so 23.
    const size_t nContainerCount = stored.size() - kEmptyPrinterBlockSize - 4 -
                                   RecordOf(*page.GetFormProperties()).size() - (6 + strlen("CFOFormProperties")) -
                                   4;
    // Reading the known count at the computed place proves the offset before anything is
    // overwritten there.
    ASSERT_EQ(1, Int32At(stored, nContainerCount));
    const size_t nShapeCount = stored.size() - kEmptyPrinterBlockSize - 4;
    ASSERT_EQ(0, Int32At(stored, nShapeCount));
    // Besides the extreme values, 2 is tried as a plausible count that is still more than the
    // record holds.
    for (size_t at : {nContainerCount, nShapeCount})
        for (int value : {0x7FFFFFFF, -1, 2})
        {
            std::vector<BYTE> damaged = stored;
            std::memcpy(damaged.data() + at, &value, 4);
            CAllocationWatch watch;
            EXPECT_TRUE(Refused(damaged)) << at << " " << value;
            EXPECT_LT(watch.Largest(), size_t(1) << 20) << at << " " << value;
        }
}

TEST_F(PageRecord, ARecordCutAtAnyByteIsRefused)
{
    HGLOBAL hNames = MakeDevNames(L"winspool", L"Office Laser", L"LPT1:");
    HGLOBAL hMode = MakeDevMode(L"Office Laser", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_PORTRAIT, 4);
    CFODataModel page;
    PAGESETUPDLGW psd = {};
    psd.hDevNames = hNames;
    psd.hDevMode = hMode;
    page.SetPrintSettings(psd);
    ::GlobalFree(hNames);
    ::GlobalFree(hMode);
    // A header text, a printer with both blocks and two shapes give the record contents in its
    // variable parts, so the cuts also fall inside those.
    page.SetHeaderText(1, L"&p of &P");
    for (int i = 0; i < 2; ++i)
    {
        CFORectShape* p = NewRect(10 + 50 * i, 10);
        page.InsertShape(p);
        p->Release();
    }
    const std::vector<BYTE> stored = Store(page);
    // The complete record has to load, or the refusals below would say nothing about the cuts.
    ASSERT_FALSE(Refused(stored));
    for (size_t n = 0; n < stored.size(); ++n)
        ASSERT_TRUE(Refused(std::vector<BYTE>(stored.begin(), stored.begin() + n))) << "cut at " << n;
}

TEST_F(PageRecord, AShapeNamedTwiceIsRefused)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    page.InsertShape(p);
    p->Release();
    std::vector<BYTE> stored = Store(page);
    // With the empty printer block taken off, this is where the shapes end and where another entry
    // can be added.
    const size_t nCountAt = stored.size() - kEmptyPrinterBlockSize;
    // The shape count sits before the one shape; find it by its value.
    size_t at = 0;
    // A match is the integer 1, the new-class mark 0xFFFF and, 10 bytes from the start, the class
    // name. The comparison can reach 18 bytes past nCountAt, which the 52 bytes of the printer
    // block cover.
    for (size_t i = 0; i + 4 <= nCountAt; ++i)
        if (Int32At(stored, i) == 1 && stored[i + 4] == 0xFF && stored[i + 5] == 0xFF &&
            std::memcmp(&stored[i + 10], "CFORectShape", 12) == 0)
            at = i;
    // 0 stands for not found. It cannot be a real match, since the record starts with the version.
    ASSERT_NE(0u, at);
    // Objects are numbered from 1 in the order stored: the form record's
    // class and the record, the rectangle's class, then the rectangle.
    std::vector<BYTE> twice(stored.begin(), stored.begin() + nCountAt);
    // Integers are stored low byte first, so changing this one byte turns the count from 1 into 2.
    twice[at] = 2;
    // By that numbering the rectangle is object 4, and this word stands as the second shape,
    // referring to the first.
    PutWord(twice, 4);
    PutBytes(twice, EmptyPrinterBlock());
    EXPECT_TRUE(Refused(twice));
    // The unchanged record loads, so the refusal comes from the repeated entry.
    ASSERT_FALSE(Refused(stored));
}

// The record starts with the engine's version: earlier engines' pages load,
// a later engine's page is refused before anything of it is taken.
TEST_F(PageRecord, APageOfALaterEngineIsRefused)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    page.InsertShape(p);
    p->Release();
    const std::vector<BYTE> stored = Store(page);
    ASSERT_EQ(7, Int32At(stored, 0));
    // Only the version number changes between the cases; the rest of the record stays as stored.
    // The limit lies between 7, the version written now, and 8.
    const struct
    {
        int nVersion;
        bool bRefused;
    } cases[] = {{1, false}, {6, false}, {7, false}, {8, true}, {0x7FFFFFFF, true}};
    for (const auto& c : cases)
    {
        std::vector<BYTE> bytes = stored;
        std::memcpy(bytes.data(), &c.nVersion, 4);
        EXPECT_EQ(c.bRefused, Refused(bytes)) << c.nVersion;
    }

    // This page is loaded from the unchanged record, while Refused loads the later version into a
    // page of its own.
    CFODataModel kept;
    Load(kept, stored);
    std::vector<BYTE> later = stored;
    const int nLater = 8;
    std::memcpy(later.data(), &nLater, 4);
    EXPECT_TRUE(Refused(later));
    EXPECT_EQ(stored, Store(kept)) << "a page that loaded stores back byte for byte";
}
