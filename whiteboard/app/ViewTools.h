// The whiteboard view's drawing tools: how each tool arms the engine, the tool
// chosen and the record it is armed again from after each shape, the live
// stroke's pen and line ends, the pointer drawn for the tool, and the colour
// table the keys pick from.
#pragma once

#include "engine/base/DefaultShapeStyle.h"
#include "framework/GdiObjects.h"
#include "framework/String.h"

class CFOBaseEndObject;
class CSkelvinOption;

// The tools a presenter chooses from.
enum DrawToolIndex
{
    DrawToolLine = 3,
    DrawToolPolyline = 4,
    DrawToolPen = 5,
    DrawToolText = 6,
    DrawToolImage = 7,
    DrawToolRectangle = 8,
    DrawToolEllipse = 9,
    DrawToolSolidRectangle = 10,
    DrawToolSolidEllipse = 11,
    DrawToolClearAll = 12,
    DrawToolBrush = 13,
    DrawToolMoveAll = 14,
    DrawToolZoomRect = 15,
    DrawToolSelect = 16,
    DrawToolRecognition = 17,
    DrawToolNone = 18,
};

class CViewTools
{
public:
    // What a tool arms: the shape it makes, the engine's mouse state, its
    // cursor and whether that cursor is one of the engine's stored ones.
    struct Arm
    {
        int index, type, state;
        UINT cursor;
        BOOL stored;
    };
    // Null for a tool that arms nothing of its own (select, clear, ...).
    static const Arm* FindArm(int index);
    // The line tool's shape: with arrow heads, or plain.
    static int LineType(const DefaultShapeStyle& style);
    // The pen colour of a colour-table position (taken round the 8).
    static COLORREF TableColour(int index);
    static void ArrowStyleToLineEnds(int style, int& start, int& end);
    static CFOBaseEndObject* CreateLineEndObject(int index);
    // The GDI pen style of a stored pen style (solid for one out of range).
    static int GdiPenStyle(int penStyle);
    // The default style a tool draws with, from the options (a line style
    // out of range is put right in them).
    static DefaultShapeStyle BuildStyle(int index, CSkelvinOption& options);

    // The colour-table position and the sticky tool (Ctrl held at a tool
    // bar click) are the program's, shared by every view.
    static int ColourIndex() { return s_nColourIndex; }
    static void SetColourIndex(int index) { s_nColourIndex = (index % 8 + 8) % 8; }
    static BOOL Sticky() { return s_bStickyTool; }
    static void SetSticky(BOOL sticky) { s_bStickyTool = sticky; }

    CViewTools();
    ~CViewTools();
    CViewTools(const CViewTools&) = delete;
    CViewTools& operator=(const CViewTools&) = delete;

    int Current() const { return m_nCurrent; }
    void SetCurrent(int index) { m_nCurrent = index; }
    // What the armed tool will be armed again from.
    struct Record
    {
        int type, state;
        BOOL constrain;
        UINT cursor;
    };
    const Record& Saved() const { return m_saved; }
    void Save(const Record& record) { m_saved = record; }
    void SetSavedType(int type) { m_saved.type = type; }
    void ForgetSaved() { m_saved.type = m_saved.state = 0; }
    // Whether a finished shape leaves its tool armed: Ctrl held, the tool
    // sticky or continuous drawing on, and a tool saved. A picture is placed
    // once: its tool is never armed again.
    BOOL KeepsToolAfterShape(BOOL ctrlHeld, BOOL noContinuousDrawing) const;

    const CString& ImagePath() const { return m_strImagePath; }
    void SetImagePath(const CString& path) { m_strImagePath = path; }

    // The pen the live stroke is drawn with: as the finished one will be,
    // its width in page units at the zoom.
    void ReplacePen(int index, const DefaultShapeStyle& style, double zoom);
    CPen& Pen() { return m_pen; }
    // New line ends for the band of a line being drawn; the old ones go
    // (the caller first lets the engine drop them).
    void ReplaceLineEnds(const DefaultShapeStyle& style);
    CFOBaseEndObject* BandStart() const { return m_pBandStart; }
    CFOBaseEndObject* BandEnd() const { return m_pBandEnd; }

    // The pointer drawn for the armed tool, and whether it is shown.
    HCURSOR Cursor() const { return m_hCursor; }
    BOOL ShowsCursor() const { return m_bShowCursor && m_hCursor; }
    void ShowCursor(BOOL show) { m_bShowCursor = show; }
    // Takes the cursor over and shows it (a null one shows nothing).
    void AdoptCursor(HCURSOR hCursor);
    void DestroyCursor();
    // The picture the tool pointers are drawn over.
    HICON BaseIcon() const { return m_hBaseIcon; }

private:
    int m_nCurrent;
    Record m_saved;
    CString m_strImagePath;
    CPen m_pen;
    CFOBaseEndObject* m_pBandStart; // owned
    CFOBaseEndObject* m_pBandEnd;   // owned
    HCURSOR m_hCursor;
    BOOL m_bShowCursor;
    HICON m_hBaseIcon;

    static int s_nColourIndex;
    static BOOL s_bStickyTool;
};
