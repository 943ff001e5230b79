// What the shapes drawn like dialog controls share: their two drawing styles
// and the edges both are built from, the outline of four corner points with
// a centre port, the pressed state of the shapes that can be pushed, the
// release that runs a click action, and the small pieces of their stored
// records and their files.
//
// None of these shapes owns a window: each is painted with GDI from its
// normalised rectangle and its properties, so every rectangle below is one
// the caller has already normalised.
#pragma once

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/WinApp.h"

class CArchive;
class CDC;

// Caption formats (the framework's text-drawing flags).
enum
{
    FO_CTRL_TEXT_TOP_LEFT = DT_SINGLELINE,                        // 32
    FO_CTRL_TEXT_LEFT = DT_SINGLELINE | DT_VCENTER,               // 36
    FO_CTRL_TEXT_CENTRED = DT_SINGLELINE | DT_VCENTER | DT_CENTER, // 37
};

// The fixed colours the edges are drawn in (a control picture looks the same
// whatever colour scheme the page was made under; only button face and the
// etched line's two follow the system).
const COLORREF FO_CTRL_BLACK = RGB(0, 0, 0);
const COLORREF FO_CTRL_WHITE = RGB(255, 255, 255);
const COLORREF FO_CTRL_GREY = RGB(0x80, 0x80, 0x80);
const COLORREF FO_CTRL_SILVER = RGB(0xC0, 0xC0, 0xC0);
const COLORREF FO_CTRL_DARK = RGB(0x47, 0x47, 0x47);
const COLORREF FO_CTRL_TRACK = RGB(0xDE, 0xDE, 0xDE);

// The space bar, which presses and releases the pushable shapes.
const UINT FO_CTRL_PRESS_KEY = VK_SPACE;

// rc shrunk by n on every side.
CRect FODeflated(const RECT& rc, int n);
// The engine's current button-face colour.
COLORREF FOControlFace();

// --- edges ---
// Black one-unit frame.
void FODrawFlatFrame(CDC* pDC, const RECT& rc);
// Grey and white outside, black and button face inside: a field pressed
// into the page.
void FODrawSunkenEdge(CDC* pDC, const RECT& rc);
// White and black outside, button face and grey inside.
void FODrawRaisedEdge(CDC* pDC, const RECT& rc);
// Black top and left, white bottom and right: a pushed-in button.
void FODrawPressedFrame(CDC* pDC, const RECT& rc);
// A small scroll or drop-down button: two edges, then the face.
void FODrawArrowButton(CDC* pDC, const RECT& rc);
// Two interleaved dark and white frames: a group frame's groove.
void FODrawEtchedFrame(CDC* pDC, const RECT& rc);
// A groove rc (two units thick) in button shadow over button highlight.
void FODrawEtchedLine(CDC* pDC, const RECT& rc);
// A closed glyph (an arrow) filled with the engine's black brush and
// outlined with the device context's current pen; the brush the context
// held before is put back.
void FOFillGlyph(CDC* pDC, const POINT* pts, int nCount);
// The width of the caption in the selected font, measured where text is
// measured (the attribute DC); 0 for an empty caption.
int FOCaptionWidth(CDC* pDC, const CString& strCaption);
// One text line's height in the font selected in the attribute DC, never
// below 12 units (so that a tiny font still gives room for a 12-unit glyph).
int FOControlLineHeight(CDC* pDC);

// --- defaults ---
// Puts back the attribute record's own defaults (with the one-unit black pen
// of a shape with ports) in place of the program's default shape style,
// which every drawing shape takes when it is made: a control picture looks
// like its control whatever style the user chose for drawn shapes.
void FOUseRecordDefaults(CFODrawShape& shape);

// --- outline ---
// Gives the shape four points at the corners of rc (top-left, top-right,
// bottom-right, bottom-left), creates it as a shape with ports (caption,
// points committed, areas rebuilt) and adds one port at the centre.
void FOCreateControlOutline(CFODrawPortsShape& shape, const RECT& rc, const CString& strCaption);
// Whether pt lies in the shape's normalised rectangle, the right and bottom
// edges excluded.
bool FOIsInControl(const CFODrawShape& shape, POINT pt);

// --- input ---
// What a left-button release does for every shape of the family before its
// own reaction: the shape's cursor, and its click action, but only when the
// button comes up over the shape. A press dragged off a control is the
// user's way to take the click back, and the click action may open a file
// or start a program.
void FOReleaseOverControl(CFODrawShape& shape, POINT pt);
// On: the mouse is captured for the shape's owner window (when it has one);
// off: the capture is released when that window holds it.
void FOSetShapeMouseCapture(CFODrawShape& shape, BOOL bOn);

// The pressed look of a shape that can be pushed: set by a left-button press
// or the space bar, followed by the mouse while the button is held, cleared
// by the release. Each step answers whether the look changed, so that the
// shape repaints only then. Neither field is stored or copied.
class FOPressState
{
public:
    FOPressState() = default;
    // A copy starts idle: a copied shape is never shown pressed.
    FOPressState(const FOPressState&) {}
    FOPressState& operator=(const FOPressState&) { return *this; }

    BOOL IsPressed() const { return m_nPressed != 0; }
    BOOL IsTracking() const { return m_nTracking != 0; }

    // Pressed and tracking.
    bool ButtonDown();
    // While tracking, pressed follows whether the mouse is over the shape.
    bool MouseMove(bool bInside);
    // Back to idle.
    bool ButtonUp();
    // The space bar presses without tracking; other keys do nothing.
    bool KeyDown(UINT nChar);
    // The space bar releases a pressed shape; other keys, or a release
    // without a press, do nothing.
    bool KeyUp(UINT nChar);
    // Back to idle, for an owner that cancels a press.
    bool Reset();

private:
    int m_nPressed = 0;
    int m_nTracking = 0;
};

// Draws the shape as every control of the family is drawn, with a step of
// the shape's own after the body: nothing but the ports for an invisible
// shape (or one without its attribute record); else the shadow when it has
// one, then the prepared DC, the flat or the 3-D body, afterBody(pDC), the
// DC restored, and the ports.
template<class TAfterBody>
void FODrawControlSequence(CFODrawShape& shape, CDC* pDC, TAfterBody&& afterBody)
{
    if (!pDC)
        return;
    CFOCompProperties* pRecord = shape.GetDefaultProperty();
    if (pRecord && pRecord->IsVisible())
    {
        if (pRecord->IsShadow())
        {
            shape.PrepareShadowDC(pDC);
            shape.DrawShadow(pDC);
            shape.EndShadowDC(pDC);
        }
        shape.PrepareDC(pDC);
        if (pRecord->IsFlat())
            shape.DrawFlat(pDC);
        else
            shape.DrawBody(pDC);
        afterBody(pDC);
        shape.EndDraw(pDC);
    }
    shape.DrawPorts(pDC, TRUE);
}

// --- storage ---
// One 32-bit value appended to a stored record; a record that ends before
// it fails with the archive's end-of-file error.
void FOSerializeInt32(CArchive& ar, int& nValue);

// The shape alone in a file of its own, through TBase's file operations,
// with the wait cursor shown.
template<class TBase>
BOOL FOSaveControlFile(TBase& shape, LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return shape.TBase::SaveToFile(lpszPathName);
}
template<class TBase>
BOOL FOLoadControlFile(TBase& shape, LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return shape.TBase::LoadFromFile(lpszPathName);
}
