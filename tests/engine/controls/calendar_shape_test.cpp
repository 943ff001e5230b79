// The calendar shape and its month drawing: the month's name and weekday
// names from the language, the days written in their columns, the same
// picture in both styles, and the month taken from the clock whenever a
// calendar is made or copied.
#include "engine/controls/FOCalendarMonth.h"
#include "engine/controls/FOCalendarShape.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"

#include "Canvas.h"
#include "DrawnTexts.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "ScratchLanguage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);

// February 2024 drawn over (0, 0, 288, 248): rows of 30, columns of 40.
std::vector<DrawnText> February2024()
{
    CFOYueObj month(2024, 2, 1);
    month.m_rect = CRect(0, 0, 288, 248);
    month.RebuildDays();
    return TextsDrawn([&](CDC* pDC) { month.Draw(pDC); });
}

bool Has(const std::vector<DrawnText>& texts, const wchar_t* text)
{
    return FindText(texts, text) != nullptr;
}
}

TEST(CalendarShape, FebruaryTwentyTwentyFourShowsItsDaysUnderTheirWeekdays)
{
    const std::vector<DrawnText> texts = February2024();
    EXPECT_TRUE(Has(texts, L"February"));
    for (const wchar_t* day : {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"})
        EXPECT_TRUE(Has(texts, day)) << day;
    for (const wchar_t* day : {L" 1", L" 9", L"10", L"28", L"29"})
        EXPECT_TRUE(Has(texts, day)) << day;
    EXPECT_FALSE(Has(texts, L"30"));
    // Day 1 in the Thursday column (column 4: x from 4 + 4 * 40), in the
    // first day row (y from 2 * 30 + 4).
    const DrawnText* pFirst = FindText(texts, L" 1");
    ASSERT_NE(nullptr, pFirst);
    const DrawnText* pThursday = FindText(texts, L"Thu");
    ASSERT_NE(nullptr, pThursday);
    EXPECT_GE(pFirst->x, 164);
    EXPECT_LT(pFirst->x, 204);
    EXPECT_GE(pFirst->y, 64);
    EXPECT_LT(pFirst->y, 90);
    // The year is never written.
    for (const DrawnText& t : texts)
        EXPECT_EQ(std::wstring::npos, t.text.find(L"2024")) << t.text.c_str();
}

TEST(CalendarShape, NamesFollowTheLanguageFile)
{
    ScratchLanguage language("28059=Februar\r\n28048=So\r\n28052=Do\r\n");
    ASSERT_NE(0u, language.Language());
    const std::vector<DrawnText> texts = February2024();
    EXPECT_TRUE(Has(texts, L"Februar"));
    EXPECT_FALSE(Has(texts, L"February"));
    EXPECT_TRUE(Has(texts, L"So"));
    EXPECT_TRUE(Has(texts, L"Do"));
    EXPECT_TRUE(Has(texts, L"Mon")); // not translated: the program's own
}

TEST(CalendarShape, DefaultsAndTheSamePictureInBothStyles)
{
    CFOCalendarShape* p = static_cast<CFOCalendarShape*>(FONewShapeByName("CFOCalendarShape"));
    Held held(p);
    p->Release();
    p->Create(CRect(10, 10, 210, 190), L"");
    CFOCompProperties* pRecord = p->GetDefaultProperty();
    EXPECT_EQ(17, pRecord->GetType());
    EXPECT_EQ(RGB(255, 255, 255), pRecord->GetFillColor());
    EXPECT_TRUE(pRecord->IsShadow());
    EXPECT_EQ(2, pRecord->GetShadowFillType());
    EXPECT_FALSE(p->GetLineFlag());
    EXPECT_TRUE(p->GetTextFlag());

    pRecord->SetFlat(TRUE);
    Canvas flat(230, 210, kPaper);
    p->OnDraw(flat.dc());
    pRecord->SetFlat(FALSE);
    Canvas raised(230, 210, kPaper);
    p->OnDraw(raised.dc());
    int nDiffer = 0;
    for (int y = 0; y < 210; ++y)
        for (int x = 0; x < 230; ++x)
            nDiffer += flat.at(x, y) != raised.at(x, y);
    EXPECT_EQ(0, nDiffer);
    // The title bar in the active caption colour at the top.
    EXPECT_EQ(p->GetMonth()->m_crTitle, flat.at(110, 13));

    // Nothing of its own is stored.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { p->CFODrawPortsShape::Serialize(ar); }), StoreObject(*p));
}

TEST(CalendarShape, MadeLoadedOrCopiedItShowsTheCurrentMonth)
{
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    CFOCalendarShape* p = static_cast<CFOCalendarShape*>(FONewShapeByName("CFOCalendarShape"));
    Held held(p);
    p->Release();
    p->Create(CRect(10, 10, 210, 190), L"");
    EXPECT_EQ(today.wYear, p->GetMonth()->GetYear());
    EXPECT_EQ(today.wMonth - 1, p->GetMonth()->GetMonthIndex());

    p->GetMonth()->SetMonth(1999, 4);
    Held copy(p->Copy());
    CFOCalendarShape* pCopy = static_cast<CFOCalendarShape*>(copy.shape);
    EXPECT_EQ(today.wYear, pCopy->GetMonth()->GetYear());
    EXPECT_EQ(today.wMonth - 1, pCopy->GetMonth()->GetMonthIndex());
}
