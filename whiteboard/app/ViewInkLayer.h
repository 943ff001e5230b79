// The whiteboard view's digital ink layer: on a Tablet PC with the
// digital-ink option the pen writes ink through an ink overlay over the view
// instead of the engine's free lines. The layer follows the drawing tools
// (disabled while the engine draws or erases), the pen options, the zoom and
// the scroll position, and holds the current page's ink.
#pragma once

#include "whiteboard/app/MvInkEvents.h"

#include "framework/Types.h"

class CSkelvinView;

// What the overlay does while a tool is armed: nothing (disabled), selecting
// and moving ink, or writing ink with the pen.
enum InkLayerState { InkLayerOff, InkLayerSelect, InkLayerPen };

class CViewInkLayer
{
public:
    // The overlay's events go to the view (it keeps the engine from selecting
    // shapes while ink is dragged).
    explicit CViewInkLayer(CSkelvinView* pView);
    ~CViewInkLayer();
    CViewInkLayer(const CViewInkLayer&) = delete;
    CViewInkLayer& operator=(const CViewInkLayer&) = delete;

    // The overlay over the window, made once; FALSE when there is none. Its
    // ink becomes pageInk when there is some.
    BOOL Attach(HWND hWnd, IInkDisp* pPageInk);
    // Lets go of the overlay.
    void Drop();
    // Moves the overlay to the window again, enabled as it was.
    void Reattach(HWND hWnd);
    // FALSE when there is no overlay or it refused the state.
    BOOL SetState(InkLayerState state);
    // The pen colour and width (pixels of the window's screen) to new strokes.
    void ApplyPen(HWND hWnd, COLORREF colour, int width);
    // The ink drawn zoomed and scrolled with the page.
    void UpdateTransform(HWND hWnd, double zoom, POINT scroll);
    // Deletes the ink's strokes within 30 ink-space units of the client
    // point, or the overlay's selected strokes: TRUE when there were some,
    // repaint then the pixels they covered.
    BOOL EraseAt(HWND hWnd, IInkDisp* pInk, int x, int y, RECT& repaint);
    BOOL DeleteSelected(HWND hWnd, IInkDisp* pInk, RECT& repaint);
    // Selects every stroke of the ink.
    void SelectAll(IInkDisp* pInk);
    // The engine's selection is starting (1), ended idle (0, select mode
    // again when idle is TRUE) or cleared (2: so is the ink's).
    void OnSelectionHook(int nCode, BOOL idle);
    // While the overlay writes ink it shows the tool's cursor (a copy), or
    // its own for none.
    void ShowCursor(HCURSOR hCursor);

    IInkOverlay* Overlay() const { return m_pOverlay; }
    InkOverlayEvents& Events() { return m_events; }

    // The ink's strokes deleted and the ink marked unchanged.
    static void Clear(IInkDisp* pInk);
    // Whether the ink was changed since it was loaded or cleared.
    static BOOL HasChanged(IInkDisp* pInk);
    // HIMETRIC units (0.01 mm) of a length in pixels of the window's screen.
    static double PixelsToHimetric(HWND hWnd, double pixels, bool vertical);

private:
    IInkOverlay* m_pOverlay; // one reference, or null
    CMvInkEvents m_events;
};
