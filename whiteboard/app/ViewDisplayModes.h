// The whiteboard view's display modes: which one is shown, what a switch from
// one to another does to the frame and to the desktop's picture, the picture
// itself. A switch runs to its end before the next click or key is handled,
// and one that fails leaves the mode it started from.
#pragma once

#include "framework/Types.h"

class CSnapshotDC;

// Whether and how the main frame is shown over the live desktop.
enum DisplayMode
{
    DisplayHidden = 1,
    DisplayOverlay = 2,
    DisplayDrawing = 3,
    DisplayZoom = 4,
};

// The screen page's background colour, which is also the overlay's colour key.
const COLORREF kScreenKeyColour = RGB(0xF7, 0xF7, 0xF7);

class CViewDisplayModes
{
public:
    // What a switch does, decided from the mode it leaves and the one it
    // enters, whether the desktop's picture is shown and whether the page is
    // the screen page.
    enum Frozen { FrozenKept, FrozenOff, FrozenOn };
    struct Steps
    {
        BOOL hideFrame;      // the frame goes and stays hidden
        BOOL hideFrameFirst; // the frame goes before the rest (shown again at the end)
        BOOL unlayer;        // the frame stops being the see-through overlay
        BOOL layer;          // the frame becomes the see-through overlay
        BOOL photograph;     // the desktop is photographed, the frame hidden
        BOOL disarm;         // no tool stays armed
        Frozen frozen;       // whether the screen page then shows the picture
    };
    static Steps Plan(int from, int to, BOOL frozen, BOOL screenPage);

    CViewDisplayModes();
    ~CViewDisplayModes();
    CViewDisplayModes(const CViewDisplayModes&) = delete;
    CViewDisplayModes& operator=(const CViewDisplayModes&) = delete;

    int Mode() const { return m_nMode; }
    BOOL IsFrozen() const { return m_bFrozen; }
    void SetFrozen(BOOL frozen) { m_bFrozen = frozen; }

    // Starts a switch to mode and answers the mode it leaves; the steps of
    // the switch see the new mode.
    int Begin(int mode);
    // Ends a switch: a failed one goes back to the mode it left.
    void End(BOOL succeeded, int modeBefore);

    // The leave-drawing tip is asked for once at a time: TRUE when no ask
    // is on its way yet (the caller sends one), FALSE otherwise.
    BOOL QueueTip();
    void TipHandled() { m_bTipQueued = FALSE; }

    // The desktop's last picture; null before the first.
    HDC ScreenDC() const;
    // Photographs the working monitor's desktop without the program's own
    // floating windows; a failed picture keeps the last one.
    void PhotographDesktop();

    // The frame's opacity over the desktop for the transparency option (0 to
    // 100 per cent).
    static BYTE OverlayAlpha(int transparency);
    // Makes the frame the see-through overlay or a plain window again.
    static void SetFrameLayered(HWND hFrame, BOOL layered, BYTE alpha);

    // One axis of the edge scrolling of a magnified screen: the pointer at
    // pos within 50 pixels of either end of size pushes the scroll position
    // that way (faster the deeper) and is put back at the band's inner edge.
    // TRUE when it pushed.
    static BOOL EdgePush(int& pos, LONG& scroll, int size, int maxScroll, double zoom);

private:
    int m_nMode;
    BOOL m_bFrozen;
    BOOL m_bTipQueued;
    CSnapshotDC* m_pScreen;
};
