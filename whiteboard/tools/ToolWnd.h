// The base of the presentation tools' windows. Each tool's object lives as
// long as the tools controller; its window comes and goes: Create makes the
// window when there is none, and closing destroys only the window.
#pragma once

#include "framework/Wnd.h"

class CToolWnd : public CWnd
{
public:
    using CWnd::Create;
    // Makes the window unless it exists (TRUE either way); FALSE when the
    // window cannot be made.
    virtual BOOL Create() = 0;

    BOOL HasWindow() const { return GetSafeHwnd() != nullptr && ::IsWindow(GetSafeHwnd()); }
    BOOL IsShown() const { return HasWindow() && ::IsWindowVisible(GetSafeHwnd()); }

protected:
    // Escape sends WM_CLOSE; the handler every tool window shares.
    afx_msg void OnEscapeClose(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The tool's pop-up nPos of the main frame's pop-up menu at the cursor.
    void TrackFramePopup(int nPos);
    DECLARE_MESSAGE_MAP()
};

// Constant alpha of a transparency and of an opacity in percent.
inline BYTE AlphaFromTransparency(int percent) { return static_cast<BYTE>(255 - percent * 255 / 100); }
inline BYTE AlphaFromOpacity(int percent) { return static_cast<BYTE>(percent * 255 / 100); }

// Gives the window the layered style (when asked) and a constant alpha. The
// layered-window call is looked up by name each time, as older systems lack
// it; without it nothing happens. FALSE then, or when the call fails.
BOOL ApplyLayeredAlpha(HWND hWnd, BYTE alpha, BOOL bAddStyle);

// Moves the window back inside the working monitor where it reaches past
// its right or bottom edge; no coordinate goes below 0. Size kept.
void KeepInsideWorkMonitor(HWND hWnd);
