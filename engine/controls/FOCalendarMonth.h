// The month a calendar shape shows: one CFOYueObj lays out and owns one
// CFODayObj per day of its month in a grid of 8 rows (title, weekday names,
// six rows of days) and 7 columns from Sunday, and draws the whole picture.
// Neither stores anything: the month is the one current when it was made,
// and the cells are laid out again for every drawing.
#pragma once

#include "engine/base/FOObjectFile.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <memory>
#include <vector>

class CDC;

// One day's cell.
class CFODayObj : public CObject
{
    DECLARE_SERIAL(CFODayObj)
public:
    // A cell filled before its text when marked 100-106 (but 102); 99 is
    // the mark of every cell the month lays out.
    enum
    {
        kUnmarked = 99
    };

    CFODayObj();
    CFODayObj(const CFODayObj& source);
    ~CFODayObj() override;
    CFODayObj& operator=(const CFODayObj&) = delete;

    void Serialize(CArchive& ar) override;
    virtual CFODayObj* Clone() const;
    // The mark's fill, then the number in the DC's text colour.
    virtual void DrawNormal(CDC* pDC);
    // The cell in the highlight colour, the number in white.
    virtual void DrawSelected(CDC* pDC);
    virtual void DrawHook(CDC* pDC) { (void)pDC; }
    virtual void Draw(CDC* pDC);

    BOOL m_bSelected;
    CRect m_rcCell;
    int m_nMark;
    CString m_strText;
    int m_nMonth; // 1-12
    int m_nDay;
    int m_nYear;
    int m_nColumn; // 0 Sunday ... 6 Saturday
    BOOL m_bOddRow;

protected:
    void DrawCentredText(CDC* pDC);
};

// One month's grid.
class CFOYueObj : public CFOFileObject
{
    DECLARE_SERIAL(CFOYueObj)
public:
    enum
    {
        kRows = 8,
        kColumns = 7,
        kMargin = 4,
        kDayRows = 6,
    };

    // Year, month (1-12) and day; -1 takes that part of today's local date.
    CFOYueObj(int nYear = -1, int nMonth = -1, int nDay = -1);
    // Today's month again, with copies of the source's cells.
    CFOYueObj(const CFOYueObj& source);
    ~CFOYueObj() override;
    CFOYueObj& operator=(const CFOYueObj&) = delete;

    void Serialize(CArchive& ar) override;
    virtual CFOYueObj* Clone() const;

    BOOL IsLeapYear() const;
    int GetDaysInMonth() const;
    // The Julian Day Number of a date (month 1-12), Gregorian from
    // 15 October 1582 on.
    static int JulianDay(int nMonth, int nDay, int nYear);
    // 0 Sunday ... 6 Saturday.
    int GetFirstWeekday() const;

    void AddDay(CFODayObj* pDay);
    void RebuildDays();
    void BuildDays();
    void Draw(CDC* pDC);

    int GetYear() const { return m_nYear; }
    int GetMonthIndex() const { return m_nMonth; }
    // For a month other than today's (the calendar shape never asks).
    void SetMonth(int nYear, int nMonthIndex);
    int GetDayCount() const { return static_cast<int>(m_days.size()); }
    CFODayObj* GetDay(int nIndex) const;

    CRect m_rect;
    COLORREF m_crBack;
    COLORREF m_crText;
    COLORREF m_crTitle;
    COLORREF m_crTitleText;
    COLORREF m_crWeekdays;

protected:
    void RemoveAllDays();
    void ComputeCellSize();

    int m_nYear;
    int m_nMonth; // 0 January ... 11 December
    short m_nRowHeight;
    short m_nColumnWidth;
    std::vector<std::unique_ptr<CFODayObj>> m_days;
};
