// The desktop clock: hours and minutes in seven-segment digits with a
// blinking colon, dark blue, drawn straight onto the desktop. The window's
// shape is exactly the lit segments and the colon, so clicks between the
// digits reach the windows below; any lit part drags it. The colon blinks by
// leaving the shape every other second: what lies beneath shows there, not a
// colour of the clock's that a light or dark slide would make odd.
#pragma once

#include "whiteboard/tools/ToolWnd.h"

class CDesktopClock : public CToolWnd
{
public:
    CDesktopClock();
    ~CDesktopClock() override;

    BOOL Create() override;
    // Builds the window's shape for the current time when hour or minute
    // changed.
    void UpdateTimeRegion(BOOL bRedraw);
    void InitSegments();

    int GetShownHour() const { return m_nShownHour; }
    int GetShownMinute() const { return m_nShownMinute; }
    COLORREF GetColonColor() const { return m_crColon; }
    BOOL IsColonShown() const { return m_bColonShown; }
    // The segment bits of the four digit places as the pattern table has
    // them for a time.
    WORD GetPattern(int nEntry) const { return m_patterns[nEntry]; }

    // The clock's top-left corner, kept when its window goes.
    static POINT s_ptClockPos;

    static const int kWidth = 116;
    static const int kHeight = 43;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Segment
    {
        int x, y, orientation; // 1 horizontal, 2 vertical
    };
    // Adds the lit segments of one digit place to the region, or draws them.
    void ForEachLitSegment(int nPlace, BYTE bits, HRGN hRegion, HDC hDC);
    void AddBar(HRGN hRegion, const Segment& s);
    void DrawBar(HDC hDC, const Segment& s);
    void AddDot(HRGN hRegion, int x, int y);
    void DrawDot(HDC hDC, int x, int y);
    void DrawColon(HDC hDC);
    // The window's shape: the shown hour's and minute's lit segments, and the
    // colon while it is shown.
    void ApplyRegion(BOOL bRedraw);

    COLORREF m_crDigit;
    COLORREF m_crColon;
    HPEN m_hDigitPen;
    HPEN m_hColonPen;
    Segment m_segments[4][7];
    WORD m_patterns[84];
    int m_nShownHour;
    int m_nShownMinute;
    BOOL m_bColonShown;
};
