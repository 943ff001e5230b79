// Live draw: while a chosen combination of modifier keys is held, moving the
// mouse draws over the working monitor, freehand, as a straight line from
// where the keys went down, or as such a line with an arrow head. The
// drawing lies on a top-most window whose white is see-through (its colour
// key), so clicks reach the windows beneath wherever nothing is drawn.
#pragma once

#include "pointer/effects/OverlayEffect.h"
#include "pointer/effects/OverlayWnd.h"

#include <vector>

class CScreenDrawWnd : public COverlayWnd
{
public:
    static const UINT kClearCommand = 34069;

    CScreenDrawWnd();
    ~CScreenDrawWnd() override;

    // Covers the working monitor; colour key, opacity and pen.
    void ApplyLook() override;
    void MoveToMonitor();
    // Blank again.
    void Clear();
    // One mouse move while live draw is on; flags hold Ctrl and Shift as
    // they were when the move was read.
    void OnHookMouseMove(int flags, int x, int y);
    // Forgets any stroke or line in progress.
    void ResetStroke();

    // The two barb points of an arrow from start to tip, with spread S and
    // length L of the head.
    static void ArrowBarbs(POINT start, POINT tip, int spread, int length, POINT& barb1, POINT& barb2);

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnClearCommand();
    DECLARE_MESSAGE_MAP()

private:
    void DrawOutline(HDC dc);

    HPEN m_hPen;
    BOOL m_bFreehand;
    POINT m_ptLast;
    BOOL m_bLine;
    POINT m_ptStart;
    POINT m_ptEnd;
    // The line now shown, as drawn (count -1 when there is none).
    std::vector<POINT> m_outlinePoints;
    std::vector<BYTE> m_outlineTypes;
    int m_nOutlineCount;
    int m_nSpread;
    int m_nLength;
};

class CScreenDrawImplement : public CQuietEffect
{
public:
    BOOL Create() override;
    void Destroy() override;
    void ApplyOptions() override;
    // FALSE when there is no drawing window.
    BOOL Activate(BOOL on) override;

    void OnMouseMove(int flags, int x, int y) override;

    HWND GetOverlayWindow() override { return m_window.GetSafeHwnd(); }

    // The clear hot key.
    void ClearDrawing();

    CScreenDrawWnd& Window() { return m_window; }

private:
    CScreenDrawWnd m_window;
};
