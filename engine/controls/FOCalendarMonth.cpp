/*
 * Computes a month's length and first weekday, lays its days out as owned cells and paints title,
 * weekday names and cells. The layout depends on m_rect and the month, so a caller sets these
 * first, then calls RebuildDays, then Draw. Draw works out the row and column sizes afresh but
 * takes each day's rectangle as the last layout left it. The cells share the text colour that the
 * month sets once on the DC.
 */
#include "engine/controls/FOCalendarMonth.h"

#include "engine/res/TabCalendarRes.h"
#include "engine/base/DiagramGlobals.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <cmath>

IMPLEMENT_SERIAL(CFODayObj, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOYueObj, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const UINT kDayFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The fill of a marked cell; CLR_INVALID for a mark without one.
COLORREF MarkFill(int nMark)
{
    switch (nMark)
    {
    case 100: return RGB(255, 0, 0);
    case 101: return RGB(0, 255, 0);
    case 103: return RGB(0, 0, 255);
    case 104: return RGB(0, 128, 128);
    case 105: return RGB(128, 0, 0);
    case 106: return RGB(0, 128, 0);
    // CLR_INVALID has its top byte set, which no RGB() value has, so it cannot be mistaken for a
    // real fill.
    default: return CLR_INVALID;
    }
}

// The month names by month index; the strings are not in month order.
const UINT kMonthNames[12] = {IDS_FO_JANUARY, IDS_FO_FEBRUARY, IDS_FO_MARCH,     IDS_FO_APRIL,
                              IDS_FO_MAY,     IDS_FO_JUNE,     IDS_FO_JULY,      IDS_FO_AUGUST,
                              IDS_FO_SEPTEMBER, IDS_FO_OCTOBER, IDS_FO_NOVEMBER, IDS_FO_DECEMBER};
}

// --- one day ---

CFODayObj::CFODayObj()
    : m_bSelected(FALSE), m_rcCell(0, 0, 0, 0), m_nMark(kUnmarked), m_nMonth(1), m_nDay(1), m_nYear(1970),
      m_nColumn(0), m_bOddRow(TRUE)
{
}

// Copies field by field, so a new member has to be added here or clones lose it.
CFODayObj::CFODayObj(const CFODayObj& source)
    : CObject(), m_bSelected(source.m_bSelected), m_rcCell(source.m_rcCell), m_nMark(source.m_nMark),
      m_strText(source.m_strText), m_nMonth(source.m_nMonth), m_nDay(source.m_nDay), m_nYear(source.m_nYear),
      m_nColumn(source.m_nColumn), m_bOddRow(source.m_bOddRow)
{
}

CFODayObj::~CFODayObj() = default;

void CFODayObj::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

CFODayObj* CFODayObj::Clone() const
{
    return new CFODayObj(*this);
}

void CFODayObj::DrawCentredText(CDC* pDC)
{
    CRect rc(m_rcCell);
    pDC->DrawText(m_strText, &rc, kDayFormat);
}

void CFODayObj::DrawNormal(CDC* pDC)
{
    const COLORREF crFill = MarkFill(m_nMark);
    if (crFill != CLR_INVALID)
        pDC->FillSolidRect(&m_rcCell, crFill);
    DrawCentredText(pDC);
}

void CFODayObj::DrawSelected(CDC* pDC)
{
    pDC->FillSolidRect(&m_rcCell, FOGetGlobals().clrHilite);
    // The month sets the text colour once for all its cells, so white must be undone here or the
    // following days would be drawn white too.
    const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
    DrawCentredText(pDC);
    pDC->SetTextColor(crOld);
}

void CFODayObj::Draw(CDC* pDC)
{
    // Transparent text keeps the fill just painted under the number. Selection takes precedence: a
    // selected cell does not show its mark's colour.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_bSelected)
        DrawSelected(pDC);
    else
        DrawNormal(pDC);
    pDC->SetBkMode(nOldMode);
}

// --- the month ---

CFOYueObj::CFOYueObj(int nYear, int nMonth, int nDay)
    : m_rect(0, 0, 0, 0), m_crBack(RGB(255, 255, 255)), m_crText(RGB(0, 0, 0)),
      m_crTitle(FOGetGlobals().clrActiveCaption), m_crTitleText(RGB(255, 255, 255)),
      m_crWeekdays(::GetSysColor(COLOR_INFOBK)), m_nRowHeight(0), m_nColumnWidth(0)
{
    (void)nDay; // the grid shows the whole month
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    m_nYear = nYear == -1 ? today.wYear : nYear;
    m_nMonth = (nMonth == -1 ? today.wMonth : nMonth) - 1;
    // Keeps m_nMonth within 0 to 11, as the table lookups need. A month of 0 or 13 falls back to
    // today's month, while the year passed in is kept.
    if (m_nMonth < 0 || m_nMonth > 11)
        m_nMonth = today.wMonth - 1;
}

// The delegated constructor picks today's year and month, so a month chosen with SetMonth does not
// carry over. The cells are deep copies because each month owns its own, and they show the
// source's last layout until RebuildDays runs.
CFOYueObj::CFOYueObj(const CFOYueObj& source) : CFOYueObj(-1, -1, -1)
{
    m_rect = source.m_rect;
    m_crBack = source.m_crBack;
    m_crText = source.m_crText;
    m_crTitle = source.m_crTitle;
    m_crTitleText = source.m_crTitleText;
    m_crWeekdays = source.m_crWeekdays;
    for (const std::unique_ptr<CFODayObj>& pDay : source.m_days)
        m_days.emplace_back(pDay->Clone());
}

CFOYueObj::~CFOYueObj() = default;

void CFOYueObj::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

CFOYueObj* CFOYueObj::Clone() const
{
    return new CFOYueObj(*this);
}

// An index outside 0 to 11 changes nothing, not even the year. Existing cells still belong to the
// old month until RebuildDays is called.
void CFOYueObj::SetMonth(int nYear, int nMonthIndex)
{
    if (nMonthIndex < 0 || nMonthIndex > 11)
        return;
    m_nYear = nYear;
    m_nMonth = nMonthIndex;
}

BOOL CFOYueObj::IsLeapYear() const
{
    return (m_nYear % 4 == 0 && m_nYear % 100 != 0) || m_nYear % 400 == 0;
}

int CFOYueObj::GetDaysInMonth() const
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m_nMonth == 1 && IsLeapYear())
        return 29;
    return kDays[m_nMonth];
}

// Counts days with January and February as months 13 and 14 of the year before, which puts the
// leap day at the end of the counted year. For 1 January 2000, yy is 1999 and mm is 14: 730134 +
// 428 + 1 + 1720995 = 2451558, and the Gregorian correction of -13 gives 2451545.
int CFOYueObj::JulianDay(int nMonth, int nDay, int nYear)
{
    int yy = nYear, mm = nMonth + 1;
    if (nMonth <= 2)
    {
        yy = nYear - 1;
        mm = nMonth + 13;
    }
    // The factor lies just above 30.6 so that exact products, such as 5 x 30.6 = 153, cannot round
    // to slightly less and lose a day in floor.
    int jd = static_cast<int>(std::floor(365.25 * yy)) + static_cast<int>(std::floor(30.6001 * mm)) + nDay + 1720995;
    // The limit is 15 October 1582 packed the same way: (12 * 1582 + 10) * 31 + 15 = 588829.
    // Earlier dates stay in the Julian calendar.
    if ((12 * nYear + nMonth) * 31 + nDay >= 588829)
    {
        const int a = yy / 100;
        jd += 2 - a + a / 4;
    }
    return jd;
}

int CFOYueObj::GetFirstWeekday() const
{
    // The added 1 makes Sunday 0: for January 2000, (2451545 + 1) % 7 = 6, a Saturday.
    return (JulianDay(m_nMonth + 1, 1, m_nYear) + 1) % 7;
}

void CFOYueObj::AddDay(CFODayObj* pDay)
{
    if (pDay)
        m_days.emplace_back(pDay);
}

// The month keeps ownership, and the pointer dies with the next RebuildDays.
CFODayObj* CFOYueObj::GetDay(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetDayCount())
        return nullptr;
    return m_days[static_cast<size_t>(nIndex)].get();
}

void CFOYueObj::RemoveAllDays()
{
    m_days.clear();
}

void CFOYueObj::RebuildDays()
{
    RemoveAllDays();
    BuildDays();
}

void CFOYueObj::ComputeCellSize()
{
    // Whole-pixel division leaves the remainder at the right and bottom: a width of 150 gives (150
    // - 8) / 7 = 20 per column.
    m_nRowHeight = static_cast<short>((m_rect.bottom - m_rect.top - 2 * kMargin) / kRows);
    m_nColumnWidth = static_cast<short>((m_rect.right - m_rect.left - 2 * kMargin) / kColumns);
}

// Appends without clearing, so a second call alone would double the cells; RebuildDays empties the
// list first. January 2000 starts on column 6, so row 0 holds just the 1st, rows 1 to 4 the 2nd to
// 29th and row 5 the last two days.
void CFOYueObj::BuildDays()
{
    const int nFirst = GetFirstWeekday();
    const int nDays = GetDaysInMonth();
    ComputeCellSize();
    const int h = m_nRowHeight, w = m_nColumnWidth;
    const int L = m_rect.left, T = m_rect.top;
    int nDay = 1;
    BOOL bOdd = TRUE;
    for (int k = 0; k < kDayRows; ++k, bOdd = !bOdd)
    {
        CRect rc(L + kMargin, T + 2 * h + kMargin + k * h, L + kMargin + w, T + 3 * h + k * h);
        for (int c = 0; c < kColumns; ++c, rc.OffsetRect(w, 0))
        {
            // A skipped column still moves rc, since the loop header does that, but nDay waits for
            // the first placed cell.
            if ((k == 0 && c < nFirst) || nDay > nDays)
                continue;
            CFODayObj* pDay = new CFODayObj;
            pDay->m_rcCell = rc;
            pDay->m_strText.Format(L"%2d", nDay);
            pDay->m_nMonth = m_nMonth + 1;
            pDay->m_nDay = nDay;
            pDay->m_nYear = m_nYear;
            pDay->m_nColumn = c;
            pDay->m_bOddRow = bOdd;
            AddDay(pDay);
            ++nDay;
        }
    }
}

void CFOYueObj::Draw(CDC* pDC)
{
    ComputeCellSize();
    const int h = m_nRowHeight, w = m_nColumnWidth;
    const int L = m_rect.left, T = m_rect.top, R = m_rect.right, B = m_rect.bottom;
    pDC->FillSolidRect(CRect(L, T, R, B), m_crBack);
    pDC->FillSolidRect(CRect(L, T + h + 1, R, B), m_crBack);

    // The title bar with the month's name; the year is not shown.
    CFont* pOldFont = pDC->SelectObject(&FOGetGlobals().fontMenu);
    CRect rcTitle(L + 1, T + 1, R - 1, T + 1 + h);
    pDC->FillSolidRect(&rcTitle, m_crTitle);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crTitleText);
    pDC->DrawText(LangLoadString(kMonthNames[m_nMonth]), &rcTitle, kDayFormat);
    pDC->MoveTo(L + 1, T + 1 + h);
    pDC->LineTo(R - 1, T + 1 + h);

    // Weekday names over the DC's background colour, in the shape's font.
    pDC->SetBkMode(OPAQUE);
    pDC->SelectObject(pOldFont);
    for (int i = 0; i < kColumns; ++i)
    {
        CRect rc(L + 1 + i * w, T + h + 1, L + 1 + (i + 1) * w, T + 2 * h + 1);
        CRect rcFill(rc);
        // The last heading's fill runs to the right edge to cover the pixels lost in the column
        // division.
        if (i == kColumns - 1)
            rcFill.right = R;
        pDC->FillSolidRect(&rcFill, m_crWeekdays);
        pDC->SetTextColor(i == 0 ? RGB(255, 0, 0) : m_crText);
        // Relies on the seven weekday string ids being consecutive from Sunday.
        pDC->DrawText(LangLoadString(IDS_FO_SUNDAY + i), &rc, kDayFormat);
    }

    pDC->SetTextColor(m_crText);
    for (const std::unique_ptr<CFODayObj>& pDay : m_days)
        pDay->Draw(pDC);
    // The DC is left with black text and an opaque background mode, not the caller's settings; a
    // caller that needs its own must save them.
    pDC->SetTextColor(RGB(0, 0, 0));
}
