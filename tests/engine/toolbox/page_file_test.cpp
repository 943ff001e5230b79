// The tool-box page and its file: the stored bytes of a page against a
// hand-made fixture, loading that appends, empty, truncated and damaged
// files, the modified flag around saves, clones and the view mode.
#include "ArchiveBytes.h"
#include "ScratchFolder.h"
#include "ToolBoxTestSupport.h"

#include "engine/toolbox/FOToolBoxPage.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <memory>
#include <string>

using namespace tbtest;

namespace {
// Checks how a tool-box page is stored, loaded, saved, cloned and drawn, mostly by writing one
// page and reading it into a second. The helpers build the expected bytes of a default page and
// the items that fill a page. Much turns on the page's path and modified flag: a page holding both
// writes itself when destroyed, so some tests empty the path before a page goes out of scope.
// Files live in the fixture's scratch folder.
class PageFile : public ToolBoxTest
{
protected:
    ScratchFolder m_folder;
};

// The item font of a new page: the system's GUI font.
void GuiFont(std::wstring& strFace, int& nHeight)
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    strFace = lf.lfFaceName;
    // A negative lfHeight gives the character height, so only its size counts: -11 becomes 11. A
    // positive one is kept as it is.
    nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

// A default page's record, field by field.
std::vector<BYTE> DefaultPageRecord(const std::wstring& strCaption)
{
    // The item font depends on the system the test runs on, so its face and height are asked for
    // here instead of being fixed in the record.
    std::wstring strItemFace;
    int nItemHeight = 0;
    GuiFont(strItemFace, nItemHeight);
    const COLORREF crFace = FOGetGlobals().clrBtnFace;
    Bytes b;
    // The order of these calls is the order of the bytes in the file. The record is compared as a
    // whole, so a field that is moved, widened or left out fails the test.
    b.Word(0);     // no items
    b.Zeros(32);   // header and content rectangles
    b.Int(0).Int(1).Int(0).Str(strCaption);   // alignments, multi-line, caption
    b.Int(crFace).Int(0).Int(crFace);         // back colour, transparent, hatch colour
    b.Str(L"MS Sans Serif").Int(9).Int(0).Int(12).Int(400).Int(0).Int(0).Int(0);
    // Points come from pixels at 96 dpi, cut to a whole number: a height of 11 gives 792 / 96 = 8.
    // The header font above follows the same rule, 12 pixels and 9 points.
    b.Str(strItemFace).Int(nItemHeight * 72 / 96).Int(0).Int(nItemHeight).Int(400).Int(0).Int(0).Int(0);
    b.Int(1).Int(0).Int(0).Int(0).Int(0).Int(HS_BDIAGONAL).Int(0x99CC00);
    return b.v;
}

CFOToolBoxItem* ItemWithIcon(const wchar_t* pszCaption)
{
    // The item is returned as a raw pointer. Callers here put it straight into a page's m_items
    // and don't delete it.
    CFOToolBoxItem* pItem = new CFOToolBoxItem;
    pItem->m_strCaption = pszCaption;
    LoadBytes(TinyBmpRecord(), [&](CArchive& ar) { pItem->GetIcon().Serialize(ar); });
    return pItem;
}
}

TEST_F(PageFile, DefaultPageStoresTheFixture)
{
    CFOToolBoxPage page;
    page.SetCaption(L"Basic");
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
    EXPECT_EQ(DefaultPageRecord(L"Basic"), stored);

    CFOToolBoxPage loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_STREQ(L"Basic", loaded.GetCaption());
    // The content colour is the last value in the record, so a wrong width read for an earlier
    // field would show here.
    EXPECT_EQ(0x99CC00u, loaded.m_crContentBack);
    EXPECT_STREQ(L"MS Sans Serif", loaded.m_strHeaderFace);
    EXPECT_EQ(0, loaded.m_items.GetCount());
}

TEST_F(PageFile, SaveAndLoadKeepItemsAndAppend)
{
    CFOToolBoxPage page;
    page.SetCaption(L"Shapes");
    page.m_crContentBack = RGB(1, 2, 3);
    page.m_items.AddTail(ItemWithIcon(L"One"));
    page.m_items.AddTail(ItemWithIcon(L"Two"));
    const CString strPath = m_folder.Path(L"shapes.trs");
    ASSERT_TRUE(page.SaveToFile(strPath));
    EXPECT_STREQ(strPath, page.m_strPath);

    // The items are archived objects: the class once by name, then by tag.
    const std::vector<BYTE> file = ReadWholeFile(strPath);
    ASSERT_GT(file.size(), 20u);
    // The file opens with 16-bit values, low byte first: the item count 2, then 0xFFFF announcing
    // a new class, its schema and the length of its name. The name itself therefore starts at byte
    // 8.
    EXPECT_EQ(2, file[0]);
    EXPECT_EQ(0, file[1]);
    EXPECT_EQ(0xFF, file[2]);
    EXPECT_EQ(0xFF, file[3]);
    EXPECT_EQ(3, file[4]); // schema
    const std::string strClass = "CFOToolBoxItem";
    EXPECT_EQ(strClass.size(), file[6]);
    EXPECT_EQ(strClass, std::string(file.begin() + 8, file.begin() + 8 + strClass.size()));

    CFOToolBoxPage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(strPath));
    ASSERT_EQ(2, loaded.m_items.GetCount());
    EXPECT_STREQ(L"One", loaded.m_items.GetHead()->GetCaption());
    EXPECT_STREQ(L"Two", loaded.m_items.GetTail()->GetCaption());
    EXPECT_EQ(RGB(1, 2, 3), loaded.m_crContentBack);
    // Loading adds to the items already present, so the second load of the same two items makes
    // four.
    ASSERT_TRUE(loaded.LoadFromFile(strPath));
    EXPECT_EQ(4, loaded.m_items.GetCount());
}

TEST_F(PageFile, EmptyTruncatedAndMissingFiles)
{
    const CString strEmpty = m_folder.Path(L"empty.trs");
    WriteWholeFile(strEmpty, {});
    CFOToolBoxPage page;
    page.SetCaption(L"Kept");
    page.m_items.AddTail(ItemWithIcon(L"Mine"));
    // A file of no bytes counts as a successful load that changes nothing: the caption and the
    // page's own item stay.
    EXPECT_TRUE(page.LoadFromFile(strEmpty));
    EXPECT_STREQ(L"Kept", page.GetCaption());
    EXPECT_EQ(1, page.m_items.GetCount());

    // A file that ends inside the second item: nothing of it stays, and the
    // page no longer names a file it could write a fragment over.
    CFOToolBoxPage source;
    source.m_items.AddTail(ItemWithIcon(L"One"));
    source.m_items.AddTail(ItemWithIcon(L"Two"));
    const CString strWhole = m_folder.Path(L"whole.trs");
    ASSERT_TRUE(source.SaveToFile(strWhole));
    std::vector<BYTE> bytes = ReadWholeFile(strWhole);
    // The lengths run from one byte short down to 3 bytes, which hold the item count and half of
    // the tag after it. With one byte missing both items have already been read when the load
    // fails, and they must still not reach the page.
    const size_t cuts[] = {bytes.size() - 1, bytes.size() - 40, bytes.size() / 2, 3};
    for (size_t cut : cuts)
    {
        const CString strCut = m_folder.Path(L"cut.trs");
        WriteWholeFile(strCut, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        // A failed load empties the path, so it is set again each round. Otherwise the check below
        // would pass on what the previous round left.
        page.m_strPath = strEmpty;
        EXPECT_FALSE(page.LoadFromFile(strCut)) << cut;
        EXPECT_EQ(1, page.m_items.GetCount()) << cut;
        EXPECT_TRUE(page.m_strPath.IsEmpty()) << cut;
    }
    EXPECT_FALSE(page.LoadFromFile(m_folder.Path(L"missing.trs")));
    EXPECT_EQ(1, page.m_items.GetCount());
}

TEST_F(PageFile, ModifiedFlagClearsOnlyAfterASave)
{
    CFOToolBoxPage page;
    page.SetModified(TRUE);
    EXPECT_FALSE(page.SaveIfModified()); // no path: nothing written
    EXPECT_TRUE(page.m_bModified);

    // The folder doesn't exist, so the file can't be created. The flag must survive, or the
    // unsaved change would be forgotten.
    page.m_strPath = m_folder.Path(L"no-such-folder\\page.trs");
    EXPECT_FALSE(page.SaveIfModified());
    EXPECT_TRUE(page.m_bModified);

    page.m_strPath = m_folder.Path(L"page.trs");
    EXPECT_TRUE(page.SaveIfModified());
    EXPECT_FALSE(page.m_bModified);
    EXPECT_FALSE(ReadWholeFile(page.m_strPath).empty());
}

TEST_F(PageFile, DestroyedPageWritesItselfOnlyWhenModifiedWithAPath)
{
    const CString strPath = m_folder.Path(L"auto.trs");
    {
        // Each block ends the page's life, so its destructor has run by the time the folder is
        // listed.
        CFOToolBoxPage page;
        page.m_strPath = strPath;
    }
    EXPECT_TRUE(m_folder.Files().empty());
    {
        CFOToolBoxPage page;
        page.SetModified(TRUE);
    }
    EXPECT_TRUE(m_folder.Files().empty());
    {
        CFOToolBoxPage page;
        page.m_strPath = strPath;
        page.SetModified(TRUE);
    }
    EXPECT_EQ(1u, m_folder.Files().size());
}

TEST_F(PageFile, CloneAndViewMode)
{
    CFOToolBoxPage page;
    page.SetCaption(L"Source");
    page.m_crBack = RGB(9, 8, 7);
    page.m_items.AddTail(ItemWithIcon(L"One"));
    page.SetItemFontFace(L"Courier New");
    HICON hIcon = page.GetIcon();
    {
        std::unique_ptr<CFOToolBoxPage> pClone(page.Clone());
        EXPECT_STREQ(L"Source", pClone->GetCaption());
        EXPECT_EQ(RGB(9, 8, 7), pClone->m_crBack);
        // A clone takes the look of the page but none of its items.
        EXPECT_EQ(0, pClone->m_items.GetCount());
        // The clone needs an icon handle of its own, because it is destroyed at the end of this
        // block while the source goes on using its icon.
        EXPECT_NE(hIcon, pClone->GetIcon());
    }
    ICONINFO info = {};
    EXPECT_TRUE(::GetIconInfo(page.GetIcon(), &info)); // still alive
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);

    // Setting the view mode reaches the items and also puts the item font back to the GUI font,
    // replacing the Courier New set above.
    page.SetViewMode(1001);
    EXPECT_EQ(1001, page.m_items.GetHead()->m_nViewMode);
    std::wstring strFace;
    int nHeight = 0;
    GuiFont(strFace, nHeight);
    EXPECT_STREQ(strFace.c_str(), page.GetItemFontFace());
}

TEST_F(PageFile, HeaderHeightFromTheCaption)
{
    CFOToolBoxPage page;
    page.SetCaption(L"Header");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The header is the text's extent plus 5 each way. FALSE swaps the sides: a text of 36 by 16
    // gives 41 by 21 first, then 21 by 41.
    const int nHeight = page.CalcHeader(&dc, TRUE);
    const CSize extent = dc.GetTextExtent(CString(L"Header"));
    EXPECT_EQ(extent.cy + 5, nHeight);
    EXPECT_EQ(CRect(0, 0, extent.cx + 5, extent.cy + 5), page.GetHeaderRect());
    page.CalcHeader(&dc, FALSE);
    EXPECT_EQ(CRect(0, 0, extent.cy + 5, extent.cx + 5), page.GetHeaderRect());
}

TEST_F(PageFile, LooksBeyondWhatTheToolBoxDrawsAreRefusedAndTheFileKept)
{
    struct Case
    {
        const char* what;
        void (*damage)(CFOToolBoxPage&);
    };
    // Some values sit just past a limit: pen width 1025 and item height 4097 are refused here,
    // while 1024 and 4096 load in the next test.
    const Case cases[] = {
        {"pen width", [](CFOToolBoxPage& p) { p.m_nPenWidth = 0x7FFFFFFF; }},
        {"pen width just past", [](CFOToolBoxPage& p) { p.m_nPenWidth = 1025; }},
        {"negative pen width", [](CFOToolBoxPage& p) { p.m_nPenWidth = -5; }},
        {"header height", [](CFOToolBoxPage& p) { p.m_nHeaderHeightLogical = 100000; }},
        {"header size", [](CFOToolBoxPage& p) { p.m_nHeaderSize = -0x7FFFFFFF; }},
        {"header weight", [](CFOToolBoxPage& p) { p.m_nHeaderWeight = 5000; }},
        {"item height", [](CFOToolBoxPage& p) { p.SetItemFontHeight(4097, nullptr); }},
        {"header rectangle", [](CFOToolBoxPage& p) { p.SetHeaderRect(CRect(0, 0, 0x7FFFFFFF, 20)); }},
        {"content rectangle", [](CFOToolBoxPage& p) { p.SetContentRect(CRect(-0x7FFFFFFF, 0, 10, 10)); }},
    };
    const CString strKept = m_folder.Path(L"kept.trs");
    for (const Case& c : cases)
    {
        CFOToolBoxPage source;
        source.SetCaption(L"Hostile");
        source.m_items.AddTail(ItemWithIcon(L"One"));
        c.damage(source);
        const CString strPath = m_folder.Path(L"hostile.trs");
        ASSERT_TRUE(source.SaveToFile(strPath)) << c.what;
        // Saving gave the source this path. Emptying it keeps the source's destructor from writing
        // the file again.
        source.m_strPath.Empty();
        const std::vector<BYTE> bytes = ReadWholeFile(strPath);

        CFOToolBoxPage page;
        // The page starts with a path so that an empty one afterwards proves the refused load
        // cleared it.
        page.m_strPath = strKept;
        EXPECT_FALSE(page.LoadFromFile(strPath)) << c.what;
        EXPECT_EQ(0, page.m_items.GetCount()) << c.what;
        EXPECT_TRUE(page.m_strPath.IsEmpty()) << c.what;
        EXPECT_EQ(bytes, ReadWholeFile(strPath)) << c.what;
    }
}

// The largest look a page keeps loads, and its header and items draw at
// once: nothing stored makes drawing cost more than the header shows.
TEST_F(PageFile, TheLargestLookKeptDrawsAtOnce)
{
    // Captions far longer than a header or an item shows, one word and
    // many short ones.
    CString strWords;
    // 40000 words of 5 characters make 200000, as long as the one-word caption below.
    for (int i = 0; i < 40000; ++i)
        strWords += L"Wide ";
    CFOToolBoxPage source;
    source.SetCaption(CString(L'W', 200000));
    source.m_nPenWidth = 1024;
    source.m_nPenStyle = 3;
    source.m_nHeaderHeightLogical = 4096;
    source.SetItemFontHeight(4096, nullptr);
    source.m_items.AddTail(ItemWithIcon(strWords));
    const CString strPath = m_folder.Path(L"large.trs");
    ASSERT_TRUE(source.SaveToFile(strPath));
    source.m_strPath.Empty();

    CFOToolBoxPage page;
    ASSERT_TRUE(page.LoadFromFile(strPath));
    page.m_strPath.Empty();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    CClientDC screen(nullptr);
    // The bitmap is made to match the screen, since a new memory DC holds a monochrome bitmap and
    // one matched to it would be monochrome too.
    bitmap.CreateCompatibleBitmap(&screen, 400, 300);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The clock starts after the load, so only measuring and drawing count towards the second
    // allowed.
    const ULONGLONG nStart = ::GetTickCount64();
    page.SetHeaderRect(CRect(0, 0, 400, 24));
    page.Draw(&dc);
    page.CalcHeader(&dc, TRUE);
    CFOToolBoxItem* pItem = page.m_items.GetHead();
    // No window lays the items out here, so the item gets its rectangle by hand.
    pItem->m_rcItem.SetRect(0, 30, 69, 130);
    dc.SelectObject(page.GetItemFont(&dc));
    for (int nMode : {FO_TOOLBOX_ICONS_NAMES, FO_TOOLBOX_NAMES_ONLY, FO_TOOLBOX_ICONS_DETAILS})
    {
        pItem->m_nViewMode = nMode;
        pItem->Draw(&dc);
        pItem->DrawSelected(&dc);
    }
    EXPECT_LT(::GetTickCount64() - nStart, 1000u);
    // The bitmap is destroyed before the DC, being declared after it, and must not be selected at
    // that point.
    dc.SelectObject(pOld);
}
