// The window live zoom shows the magnified screen in: the whole working
// monitor (full screen), a borderless lens that travels with the cursor, or
// a normal resizable window. There is no magnification interface here, so
// the window draws the screen itself: it keeps a copy of the screen, takes
// fresh pixels from every part of it that its own window does not cover,
// and stretches the part around the cursor into its client area about 60
// times a second. What lies beneath the window itself is shown as it was
// when last uncovered; full screen covers the monitor, so it magnifies the
// screen as it was when the zoom started.
#pragma once

#include "framework/Wnd.h"

class CLiveZoomHostWnd : public CWnd
{
public:
    static const UINT kFrameMs = 16;
    static const int kEdgeMargin = 50;
    static const unsigned kLensRefreshFrames = 4;

    CLiveZoomHostWnd();
    ~CLiveZoomHostWnd() override;

    // Opens the window in a mode at a level (percent); opening while open
    // only applies the level and mode. FALSE when the window cannot be made.
    BOOL Create(int level, int mode);
    // -1 keeps the current value.
    void SetZoom(int level, int mode);
    void ApplyColorEffect();
    // The cursor moved: the lens follows, full screen pans at the edges.
    void OnCursorMove();
    // Closes the window; requested closes do not report back to the main
    // window, a close by the user does.
    void CloseOnRequest();

    // One frame: fresh pixels, stretched, on the window. Full screen draws
    // nothing when nothing it shows has changed, unless forced.
    void RenderFrame(BOOL force = FALSE);

    int GetLevel() const { return m_nLevel; }
    int GetMode() const { return m_nMode; }
    const CRect& GetSourceRect() const { return m_rcSource; }
    const CRect& GetViewRect() const { return m_rcView; }
    BOOL IsOpen() const { return GetSafeHwnd() != nullptr; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void SetupFullScreen();
    void SetupLensOrWindow();
    void ApplyStyles(DWORD style, DWORD exStyle);
    // The source rectangle's size at the level for the client size.
    CSize SourceSize() const;
    // The source around a point, kept inside bounds.
    CRect SourceAround(POINT centre, const CRect& bounds) const;
    void PlaceMainPane();
    void EnsureCache();
    // Copies the screen into the copy where the window does not cover it.
    void RefreshCache(const CRect& wanted);
    void Render(HDC dc);
    void DrawCursor(HDC dc, double scale);
    CRect MonitorRect() const;

    CRect m_rcScreen;
    CRect m_rcView;
    int m_nLevel;
    int m_nMode;
    CRect m_rcSource;
    BOOL m_bInverted;
    BOOL m_bClosingOnRequest;
    // The window is being rearranged for a mode: its sizes are not the user's.
    BOOL m_bArranging;
    CRect m_rcLastWindow;

    // The copy of the virtual screen.
    HDC m_hCacheDC;
    HBITMAP m_hCacheBitmap;
    HGDIOBJ m_hCacheOld;
    CRect m_rcCache;
    // Where the covered part of the copy is kept while the screen around it
    // is taken in one piece.
    HDC m_hHoleDC;
    HBITMAP m_hHoleBitmap;
    HGDIOBJ m_hHoleOld;
    CSize m_szHole;
    // What the last frame showed, and the frame count (the lens reads the
    // screen around it every few frames only).
    CRect m_rcDrawn;
    POINT m_ptDrawn;
    BOOL m_bDrawnInverted;
    unsigned m_nFrame;
    // The cursor last drawn, with its hot spot and size.
    HCURSOR m_hCursor;
    POINT m_ptHotSpot;
    SIZE m_szCursor;
};
