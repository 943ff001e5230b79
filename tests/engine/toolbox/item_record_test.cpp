// The tool-box item's two records against hand-made bytes: the file record
// (caption and prompt joined by "$", type, BMP icon, description, icon
// background, template members) and the drag record (members first).
#include "ArchiveBytes.h"
#include "ToolBoxTestSupport.h"

#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

#include <memory>

using namespace tbtest;

namespace {
class ItemRecord : public ToolBoxTest
{
};

// A file record with the given stored caption-and-prompt string and no
// template members.
std::vector<BYTE> FileRecord(const std::wstring& strStored, const std::vector<BYTE>& icon)
{
    Bytes b;
    b.Str(strStored).Int(7).Append(icon).Str(L"desc").Int(0x00FFFFFF).Int(0);
    return b.v;
}

BOOL LoadItem(CFOToolBoxItem& item, const std::vector<BYTE>& bytes)
{
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { item.Serialize(ar); });
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}
}

TEST_F(ItemRecord, NewItemHasTheBuiltInTexts)
{
    CFOToolBoxItem item;
    EXPECT_EQ(1000, item.m_nType);
    EXPECT_STREQ(L"Title", item.GetCaption());
    EXPECT_TRUE(item.m_strDescription.IsEmpty());
    EXPECT_STREQ(L" This is the description text \n about this toolbox item.\n You can change it by your own",
                 item.GetPrompt());
    EXPECT_EQ(0, item.GetTemplate()->GetChildCount());
}

TEST_F(ItemRecord, StoresTheFieldsInOrder)
{
    CFOToolBoxItem source;
    ASSERT_TRUE(LoadItem(source, FileRecord(L"x$y", TinyBmpRecord())));
    source.m_strCaption = L"Pen";
    source.m_strPrompt = L"Draws";
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
    Bytes head, tail;
    head.Str(L"Pen$Draws").Int(7);
    tail.Str(L"desc").Int(0x00FFFFFF).Int(0);
    ASSERT_GT(stored.size(), head.v.size() + tail.v.size() + 2);
    EXPECT_EQ(head.v, std::vector<BYTE>(stored.begin(), stored.begin() + head.v.size()));
    EXPECT_EQ(tail.v, std::vector<BYTE>(stored.end() - tail.v.size(), stored.end()));
    EXPECT_EQ('B', stored[head.v.size()]);
    EXPECT_EQ('M', stored[head.v.size() + 1]);
}

TEST_F(ItemRecord, CaptionAndPromptForms)
{
    struct Case
    {
        const wchar_t* stored;
        const wchar_t* caption;
        const wchar_t* prompt; // null: the built-in prompt
    };
    const Case cases[] = {
        {L"Pen$Draws a line", L"Pen", L"Draws a line"},
        {L"Pen", L"Pen", nullptr},
        {L"", L"", nullptr},
        {L"Pen$", L"Pen", L""},
        // Files of older writers: the caption ends at the first "$".
        {L"A$B$C", L"A", L"B$C"},
    };
    for (const Case& c : cases)
    {
        CFOToolBoxItem item;
        ASSERT_TRUE(LoadItem(item, FileRecord(c.stored, TinyBmpRecord()))) << c.stored;
        EXPECT_STREQ(c.caption, item.GetCaption()) << c.stored;
        EXPECT_STREQ(c.prompt ? c.prompt : FOGetGlobals().strToolBoxItemText.GetString(), item.GetPrompt())
            << c.stored;
        EXPECT_EQ(7, item.m_nType);
        EXPECT_STREQ(L"desc", item.m_strDescription);
        EXPECT_EQ(2, item.GetIcon().GetWidth());
    }
}

TEST_F(ItemRecord, CaptionWithDollarSurvivesSaveAndLoad)
{
    const wchar_t* captions[] = {L"US$ price", L"$", L"a$b$c", L"plain"};
    for (const wchar_t* caption : captions)
    {
        CFOToolBoxItem source;
        ASSERT_TRUE(LoadItem(source, FileRecord(L"x", TinyBmpRecord())));
        source.m_strCaption = caption;
        source.m_strPrompt = L"costs $5";
        const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
        CFOToolBoxItem loaded;
        ASSERT_TRUE(LoadItem(loaded, stored));
        EXPECT_STREQ(caption, loaded.GetCaption());
        EXPECT_STREQ(L"costs $5", loaded.GetPrompt());
    }
}

// An icon record that is not a BMP image is its 14 header bytes: the item
// keeps its icon and reads the rest of its record after them.
TEST_F(ItemRecord, IconNotInBmpFormKeepsTheIconAndReadsOn)
{
    CFOToolBoxItem item;
    ASSERT_TRUE(LoadItem(item, FileRecord(L"Pen$p", TinyBmpRecord())));
    const int width = item.GetIcon().GetWidth();
    ASSERT_GT(width, 0);
    const std::vector<BYTE> bmp = TinyBmpRecord();
    std::vector<BYTE> header(bmp.begin(), bmp.begin() + 14);
    header[0] = 'X';
    Bytes b;
    b.Str(L"Brush$q").Int(9).Append(header).Str(L"other").Int(0x000000FF).Int(0);
    ASSERT_TRUE(LoadItem(item, b.v));
    EXPECT_EQ(CString(L"Brush"), item.m_strCaption);
    EXPECT_EQ(9, item.m_nType);
    EXPECT_EQ(CString(L"other"), item.m_strDescription);
    EXPECT_EQ(RGB(255, 0, 0), item.m_crIconBack);
    EXPECT_EQ(width, item.GetIcon().GetWidth()) << "the icon it had";
    EXPECT_EQ(width, item.m_nIconWidth);
}

TEST_F(ItemRecord, ARecordThatEndsEarlyFailsTheLoad)
{
    std::vector<BYTE> truncated = FileRecord(L"Pen$p", TinyBmpRecord());
    truncated.resize(truncated.size() - 3);
    CFOToolBoxItem item2;
    EXPECT_FALSE(LoadItem(item2, truncated));
}

TEST_F(ItemRecord, ItemWithoutPictureStoresAPixelOfItsBackground)
{
    CFOToolBoxItem source;
    source.m_crIconBack = RGB(10, 20, 30);
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
    CFOToolBoxItem loaded;
    ASSERT_TRUE(LoadItem(loaded, stored));
    EXPECT_EQ(1, loaded.GetIcon().GetWidth());
    EXPECT_EQ(RGB(10, 20, 30), loaded.m_crIconBack);
}

TEST_F(ItemRecord, DragRecordStartsWithTheTemplateMembers)
{
    CFOToolBoxItem source;
    source.m_strCaption = L"Box";
    source.m_strPrompt = L"A box";
    source.m_nType = 12;
    source.m_strDescription = L"d";
    CFORectShape* pRect = new CFORectShape;
    pRect->AddRef();
    pRect->Create(CRect(0, 0, 40, 30), CString());
    source.GetTemplate()->AddChild(pRect);
    pRect->Release();

    const std::vector<BYTE> drag = StoreBytes([&](CArchive& ar) { source.SerializeData(ar); });
    EXPECT_EQ(1, Int32At(drag, 0)); // the member count comes first
    CFOToolBoxItem loaded;
    LoadBytes(drag, [&](CArchive& ar) { loaded.SerializeData(ar); });
    EXPECT_STREQ(L"Box", loaded.GetCaption());
    EXPECT_STREQ(L"A box", loaded.GetPrompt());
    EXPECT_EQ(12, loaded.m_nType);
    EXPECT_STREQ(L"d", loaded.m_strDescription);
    ASSERT_EQ(1, loaded.GetTemplate()->GetChildCount());
    EXPECT_TRUE(loaded.GetTemplate()->GetChildren().GetHead()->IsKindOf(RUNTIME_CLASS(CFORectShape)));

    // Read as a file record, the drag record holds no icon where the file
    // record has one: the item keeps its own.
    CFOToolBoxItem crossed;
    ASSERT_TRUE(LoadItem(crossed, FileRecord(L"Pen$p", TinyBmpRecord())));
    const int width = crossed.GetIcon().GetWidth();
    LoadItem(crossed, drag);
    EXPECT_EQ(width, crossed.GetIcon().GetWidth());
}

TEST_F(ItemRecord, DrawsByViewMode)
{
    CFOToolBoxItem item;
    ASSERT_TRUE(LoadItem(item, FileRecord(L"Name$p", TinyBmpRecord())));
    HDC hScreen = ::GetDC(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(hScreen, 100, 80));
    ::ReleaseDC(nullptr, hScreen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    item.m_rcItem.SetRect(0, 0, 100, 80);
    // Without icon bitmaps nothing but the caption is drawn; a mode outside
    // the three draws nothing at all.
    const int modes[] = {1000, 1001, 1002, 999};
    for (int mode : modes)
    {
        dc.FillSolidRect(0, 0, 100, 80, RGB(255, 255, 255));
        item.m_nViewMode = mode;
        item.Draw(&dc);
        int nDark = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                nDark += dc.GetPixel(x, y) != RGB(255, 255, 255);
        if (mode == 999)
            EXPECT_EQ(0, nDark);
        else
            EXPECT_GT(nDark, 0) << mode;
    }
    dc.SelectObject(pOld);
}

TEST_F(ItemRecord, TransparentDrawingKeepsTheTopLeftColour)
{
    CFOToolBoxItem item;
    ASSERT_TRUE(LoadItem(item, FileRecord(L"Name$p", TinyBmpRecord())));
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    std::unique_ptr<CBitmap> pIcon(item.GetIcon().CreateDDB(&screen));
    ::ReleaseDC(nullptr, screen.Detach());
    ASSERT_TRUE(pIcon);
    CBitmap mask;
    CFOToolBoxItem::MakeMask(pIcon.get(), mask);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    HDC hScreen = ::GetDC(nullptr);
    target.Attach(::CreateCompatibleBitmap(hScreen, 4, 4));
    ::ReleaseDC(nullptr, hScreen);
    CBitmap* pOld = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 4, 4, RGB(0, 255, 0));
    CFOToolBoxItem::DrawTransparent(&dc, pIcon.get(), &mask, 1, 1, 2, 2);
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(1, 1)); // magenta, the top-left colour
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(2, 1));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(1, 2));
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(0, 0));
    dc.SelectObject(pOld);
}

namespace {
// A 24-bit BMP record of cx x cy (a negative cy: top row first) holding
// nRowsPresent rows of grey.
std::vector<BYTE> IconRecord(LONG cx, LONG cy, LONG nRowsPresent)
{
    const DWORD nStride = (static_cast<DWORD>(cx) * 3 + 3) & ~3u;
    const DWORD nOffset = 14 + 40;
    const DWORD nImage = nStride * static_cast<DWORD>(cy < 0 ? -cy : cy);
    Bytes b;
    b.Byte('B').Byte('M').Int(nOffset + nImage).Word(0).Word(0).Int(nOffset);
    b.Int(40).Int(static_cast<DWORD>(cx)).Int(static_cast<DWORD>(cy)).Word(1).Word(24).Int(0).Int(nImage);
    b.Int(0).Int(0).Int(0).Int(0);
    b.v.insert(b.v.end(), static_cast<size_t>(nStride) * nRowsPresent, 0x80);
    return b.v;
}
}

// An icon is drawn at its own size in every item, so one whose header claims
// thousands of rows is damage: it is refused before its rows are read or
// any memory is taken for them, whether the rows are there or not.
TEST_F(ItemRecord, IconsLargerThanAnItemDrawsAreRefused)
{
    struct Case
    {
        LONG cx, cy, nRowsPresent;
        BOOL bLoads;
    };
    const Case cases[] = {
        {256, 256, 256, TRUE},
        {32, -256, 256, TRUE},
        {32, 257, 257, FALSE},
        {257, 1, 1, FALSE},
        {32, 5000, 5000, FALSE},
        {16, -60000, 0, FALSE},
        {65535, 65535, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        CFOToolBoxItem item;
        const ULONGLONG nStart = ::GetTickCount64();
        EXPECT_EQ(c.bLoads, LoadItem(item, FileRecord(L"Big$p", IconRecord(c.cx, c.cy, c.nRowsPresent))))
            << c.cx << " x " << c.cy;
        EXPECT_LT(::GetTickCount64() - nStart, 1000u) << c.cx << " x " << c.cy;
        if (c.bLoads)
        {
            EXPECT_EQ(c.cx, item.m_nIconWidth);
            EXPECT_EQ(c.cy < 0 ? -c.cy : c.cy, item.m_nIconHeight);
        }
    }
}
