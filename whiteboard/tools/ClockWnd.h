// The meeting timer's full-screen display: a borderless layered window over
// the working monitor with the count (or the clock time) in large digits
// over the faded desktop, a picture, or nothing. The tools controller owns
// the one object and starts, shows, updates and stops it; every setting is
// read from the active document's timer record as it is needed.
#pragma once

#include "framework/String.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/tools/ToolWnd.h"

#include <memory>

class CBeginMeetingData;
class CxImage;

class CClockWnd : public CToolWnd, public ITimerDisplayLink
{
public:
    CClockWnd();
    ~CClockWnd() override;
    CClockWnd(const CClockWnd&) = delete;
    CClockWnd& operator=(const CClockWnd&) = delete;

    BOOL Create() override;
    HWND GetSafeHwnd() const override { return CWnd::GetSafeHwnd(); }
    // Starts timing from the beginning and shows the window.
    void vRestart() override;
    // Applies the background and transparency settings to the window.
    void vUpdateData() override;
    // Stops timing and closes the window; nothing without a window.
    void vStop() override;

    // What the display shows now: the counter (after some minutes), whether
    // the count has expired, the text and colour of the last paint and where
    // it went (window coordinates).
    int GetCounter() const { return m_nCounter; }
    BOOL IsExpired() const { return m_bExpired; }
    const CString& GetShownText() const { return m_strShown; }
    COLORREF GetShownColour() const { return m_crShown; }
    const RECT& GetTextRect() const { return m_rcText; }
    // The background picture loaded now, or null.
    const CxImage* GetPicture() const { return m_pPicture.get(); }

    static const UINT_PTR kTickTimer = 200;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnStopTiming();
    afx_msg void OnHideAndContinue();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    // The active document's record; a default one while there is none.
    static const CBeginMeetingData& Settings();
    // The text and where it goes for the settings now, measured with the
    // display font.
    CString CurrentText() const;
    RECT TextRectFor(HDC hDC, const CString& text) const;
    void DrawBackground(HDC hDC, const RECT& client);
    void FreeFont();

    std::unique_ptr<CxImage> m_pPicture;
    HFONT m_hFont;
    CString m_strPicturePath;
    int m_nCounter;
    BOOL m_bExpired;
    RECT m_rcText;
    CString m_strShown;
    COLORREF m_crShown;
};
