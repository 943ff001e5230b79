// The tab shape: its first two pages from the factory, the length of each
// tab, the picture without pages, the stored record with its pages, and the
// captions of tabs on the left and right.
#include "engine/controls/FOControlShapeSupport.h"
#include "engine/controls/FOTabShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOShapeByName.h"
#include "engine/res/TabCalendarRes.h"
#include "engine/res/ToolBoxRes.h"
#include "framework/ResourceHandle.h"

#include "Canvas.h"
#include "DrawnTexts.h"
#include "HeldShape.h"
#include "LineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);
const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kBackTab = RGB(0xBF, 0xBF, 0xBF);

struct Tab
{
    explicit Tab(const RECT& rc = CRect(10, 10, 310, 210))
        : p(static_cast<CFOTabShape*>(FONewShapeByName("CFOTabShape")))
    {
        p->Create(rc, L"");
        p->GetDefaultProperty()->SetShadow(FALSE);
        p->GetDefaultProperty()->SetFillColor(kGreen);
    }
    ~Tab() { p->Release(); }
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;
    CFOTabShape* operator->() const { return p; }
    CFOTabShape* p;
};

CFOTabSubObj* NewPage(const wchar_t* caption, const wchar_t* iconKey = L"", int nData = 0)
{
    CFOTabSubObj* pPage = new CFOTabSubObj;
    pPage->m_strCaption = caption;
    pPage->m_strPageName = caption;
    pPage->m_strIconKey = iconKey;
    pPage->m_nData = nData;
    return pPage;
}

// The pixels of a 16 x 16 icon drawn over grey.
std::vector<COLORREF> IconPixels(HICON hIcon)
{
    Canvas canvas(16, 16, RGB(0x80, 0x80, 0x80));
    ::DrawIconEx(canvas.dc()->m_hDC, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(canvas.at(x, y));
    return pixels;
}

// An icon file of the engine's resource folder, as the resource compiler
// took it.
HICON IconFile(const char* name)
{
    std::wstring path = L"Z:";
    for (const char* p = QV_ENGINE_ICONS; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    path += L'\\';
    for (const char* p = name; *p; ++p)
        path += static_cast<wchar_t>(*p);
    return static_cast<HICON>(::LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
}

// The caption's width in the default GUI font.
int GuiExtent(const wchar_t* text)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hdc, text, static_cast<int>(wcslen(text)), &size);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return size.cx;
}
}

TEST(TabShape, TheFactoryGivesItTwoPages)
{
    CFODataModel page;
    page.CreateShape(16, CRect(20, 20, 320, 220), CString());
    ASSERT_EQ(1, page.GetShapes().GetCount());
    CFOTabShape* pTab = dynamic_cast<CFOTabShape*>(page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pTab);
    ASSERT_EQ(2u, pTab->GetPages().size());
    EXPECT_STREQ(L"Page1", pTab->GetPages()[0]->m_strCaption.GetString());
    EXPECT_STREQ(L"Page1", pTab->GetPages()[0]->m_strPageName.GetString());
    EXPECT_STREQ(L"Page2", pTab->GetPages()[1]->m_strCaption.GetString());
    EXPECT_STREQ(L"Page2", pTab->GetPages()[1]->m_strPageName.GetString());
    EXPECT_EQ(CFOTabShape::kTop, pTab->GetOrientation());
    EXPECT_EQ(16, pTab->GetDefaultProperty()->GetType());
    EXPECT_FALSE(pTab->GetLineFlag());
}

TEST(TabShape, TabLengths)
{
    Tab tab;
    Canvas canvas(10, 10);
    std::unique_ptr<CFOTabSubObj> plain(NewPage(L"Colours")), withIcon(NewPage(L"Colours", L"key"));
    EXPECT_EQ(GuiExtent(L"Colours") + 18, tab->GetTabLength(canvas.dc(), plain.get()));
    EXPECT_EQ(GuiExtent(L"Colours") + 34, tab->GetTabLength(canvas.dc(), withIcon.get()));
}

TEST(TabShape, AnEmptyCaptionGivesASixtyUnitTabWhateverItsIcon)
{
    // Front tab from L + 5 to L + 65; the second starts 3 further at L + 68
    // and ends at L + 128, filled light grey; then the fill colour again.
    for (const wchar_t* key : {L"", L"key"})
    {
        Tab tab;
        tab->AddPage(NewPage(L"", key));
        tab->AddPage(NewPage(L"", key));
        Canvas canvas(330, 230, kPaper);
        tab->OnDraw(canvas.dc());
        EXPECT_EQ(kGreen, canvas.at(10 + 40, 10 + 30)) << "the body";
        EXPECT_EQ(kGreen, canvas.at(10 + 67, 10 + 15)) << "between the tabs";
        EXPECT_EQ(kBackTab, canvas.at(10 + 70, 10 + 15)) << "back tab";
        EXPECT_EQ(kBackTab, canvas.at(10 + 126, 10 + 15)) << "back tab";
        EXPECT_EQ(kGreen, canvas.at(10 + 131, 10 + 15)) << "after the last tab";
    }
}

TEST(TabShape, WithoutPagesOnlyARaisedEdge)
{
    Tab tab;
    Canvas canvas(330, 230, kPaper);
    tab->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(10, 100));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(100, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(309, 100));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(100, 209));
    EXPECT_EQ(FOControlFace(), canvas.at(11, 100));
    EXPECT_EQ(RGB(0x80, 0x80, 0x80), canvas.at(308, 100));
    bool bOnlyFill = true;
    for (int y = 12; y < 208 && bOnlyFill; ++y)
        for (int x = 12; x < 308 && bOnlyFill; ++x)
            bOnlyFill = canvas.at(x, y) == kGreen;
    EXPECT_TRUE(bOnlyFill);
    EXPECT_TRUE(TextsDrawn([&](CDC* pDC) { tab->OnDraw(pDC); }).empty());
}

TEST(TabShape, TheRecordEndsWithSideColoursCountAndPages)
{
    Tab tab;
    const std::vector<BYTE> empty = StoreObject(*tab.p);
    std::vector<BYTE> fixture = StoreBytes([&](CArchive& ar) { tab->CFODrawPortsShape::Serialize(ar); });
    PutInt(fixture, 100);
    PutInt(fixture, static_cast<int>(FOControlFace()));
    PutInt(fixture, 0xE4F2F2);
    PutInt(fixture, 0);
    EXPECT_EQ(fixture, empty) << FirstDifference(fixture, empty);

    // A count of 0 loads a shape with no pages, whatever it had.
    Tab loaded;
    loaded->AddStartPages();
    LoadBytes(fixture, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_TRUE(loaded->GetPages().empty());

    // Pages come back in order with all four fields; the side too.
    tab->AddPage(NewPage(L"Zeta", L"", 0));
    tab->AddPage(NewPage(L"Alpha", L"icon", -7));
    tab->GetPages()[1]->m_strPageName = L"First name";
    tab->SetOrientation(CFOTabShape::kRight);
    const std::vector<BYTE> stored = StoreObject(*tab.p);
    Tab back;
    LoadBytes(stored, [&](CArchive& ar) { back->Serialize(ar); });
    ASSERT_EQ(2u, back->GetPages().size());
    EXPECT_STREQ(L"Zeta", back->GetPages()[0]->m_strCaption.GetString());
    EXPECT_STREQ(L"Alpha", back->GetPages()[1]->m_strCaption.GetString());
    EXPECT_STREQ(L"First name", back->GetPages()[1]->m_strPageName.GetString());
    EXPECT_STREQ(L"icon", back->GetPages()[1]->m_strIconKey.GetString());
    EXPECT_EQ(-7, back->GetPages()[1]->m_nData);
    EXPECT_EQ(CFOTabShape::kRight, back->GetOrientation());
    EXPECT_EQ(stored, StoreObject(*back.p));

    // A copy has pages of its own.
    Held copy(tab->Copy());
    CFOTabShape* pCopy = static_cast<CFOTabShape*>(copy.shape);
    ASSERT_EQ(2u, pCopy->GetPages().size());
    EXPECT_NE(tab->GetPages()[0].get(), pCopy->GetPages()[0].get());
    EXPECT_STREQ(L"Zeta", pCopy->GetPages()[0]->m_strCaption.GetString());
}

TEST(TabShape, ADamagedPageListFailsTheLoad)
{
    Tab tab;
    tab->AddPage(NewPage(L"One"));
    const std::vector<BYTE> stored = StoreObject(*tab.p);
    std::vector<BYTE> base = StoreBytes([&](CArchive& ar) { tab->CFODrawPortsShape::Serialize(ar); });
    const auto fails = [](const std::vector<BYTE>& bytes) {
        Tab target;
        try
        {
            LoadBytes(bytes, [&](CArchive& ar) { target->Serialize(ar); });
        }
        catch (CException* e)
        {
            e->Delete();
            return true;
        }
        return false;
    };
    // Cut inside the page.
    EXPECT_TRUE(fails(std::vector<BYTE>(stored.begin(), stored.end() - 3)));
    // A count far beyond the pages that follow.
    std::vector<BYTE> huge(base);
    PutInt(huge, 100);
    PutInt(huge, 0);
    PutInt(huge, 0);
    PutInt(huge, 0x7FFFFFFF);
    EXPECT_TRUE(fails(huge));
    // An object of another class where a page belongs.
    std::vector<BYTE> wrong(base);
    PutInt(wrong, 100);
    PutInt(wrong, 0);
    PutInt(wrong, 0);
    PutInt(wrong, 1);
    PutNewClass(wrong, "CFOYueObj");
    EXPECT_TRUE(fails(wrong));
    // A negative count is no pages.
    std::vector<BYTE> negative(base);
    PutInt(negative, 100);
    PutInt(negative, 0);
    PutInt(negative, 0);
    PutInt(negative, -4);
    EXPECT_FALSE(fails(negative));
}

TEST(TabShape, SideTabsWriteAlongTheirTabs)
{
    // Left tabs read upward from 6 above the tab's bottom, right tabs
    // downward from 6 below its top; top tabs from 6 right of the left.
    const struct
    {
        int side;
        bool (*check)(const DrawnText&);
    } cases[] = {
        {CFOTabShape::kLeft, [](const DrawnText& t) { return t.y > 20 && t.x >= 10 && t.x < 40; }},
        {CFOTabShape::kRight, [](const DrawnText& t) { return t.y == 10 + 5 + 1 + 6 && t.x > 280; }},
        {CFOTabShape::kTop, [](const DrawnText& t) { return t.x == 10 + 5 + 1 + 6 && t.y < 40; }},
    };
    for (const auto& c : cases)
    {
        Tab tab;
        tab->AddPage(NewPage(L"Notes"));
        tab->SetOrientation(c.side);
        const std::vector<DrawnText> texts = TextsDrawn([&](CDC* pDC) { tab->OnDraw(pDC); });
        const DrawnText* pText = FindText(texts, L"Notes");
        ASSERT_NE(nullptr, pText) << c.side;
        EXPECT_TRUE(c.check(*pText)) << c.side << ": " << pText->x << "," << pText->y;
    }
}

// The tab's page icon and the tool-box page's header icon are two pictures:
// each id loads its own.
TEST(TabShape, ThePageIconIsTheTabsOwnNotTheToolBoxPages)
{
    const struct { UINT id; const char* file; } cases[] = {
        {IDI_FO_TAB_PAGE, "tabpage.ico"},
        {IDI_FO_TOOLBOX_PAGE, "toolboxpage.ico"},
    };
    for (const auto& c : cases) {
        HICON hFile = IconFile(c.file);
        ASSERT_NE(nullptr, hFile) << c.file;
        HICON hResource = static_cast<HICON>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id), IMAGE_ICON, 16, 16, 0));
        ASSERT_NE(nullptr, hResource) << c.id;
        EXPECT_EQ(IconPixels(hFile), IconPixels(hResource)) << c.file;
        ::DestroyIcon(hFile);
        ::DestroyIcon(hResource);
    }
}
