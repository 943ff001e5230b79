// The freehand tools' part of the page view: the pen (the road of every
// annotation a presenter draws), the brush, the recognition pen, the
// closed freehand and the eraser. A press gathers a stroke through the
// tools part's gatherer, each move draws its band, the release makes the
// shape (or, for the recognition pen, the clean shape the recogniser
// names). The bands, cursors and the shapes' creation hooks are the
// view's, reached through its virtual methods.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawView;
struct FORecognition;

class CFOFreehandInput
{
public:
    explicit CFOFreehandInput(CFODrawView& view) : m_view(view) {}
    CFOFreehandInput(const CFOFreehandInput&) = delete;
    CFOFreehandInput& operator=(const CFOFreehandInput&) = delete;

    // A press with a freehand tool armed; on a shape or a handle (unless
    // drawing over shapes, Alt held or the closed freehand) it selects.
    void Down(UINT nFlags, CPoint point);
    void Move(UINT nFlags, CPoint point);
    // The release makes the shape; a click leaves the tool armed.
    void Up(UINT nFlags, CPoint point);
    // The eraser takes off what the pointer passes with the button held,
    // and on release what the drag's box holds (or the shape under it).
    void EraserMove(UINT nFlags, CPoint point);
    void EraserUp(CPoint point);

    // Makes the shape the recognition pen's stroke stands for; a shape the
    // page refuses is kept as a curve.
    void Recognize();
    // Makes the recognised shape; FALSE when the page cannot make it.
    BOOL CreateRecognized(const FORecognition& result);

private:
    // Client point -> page units: the grid with Ctrl only, then the spots;
    // a point left where it was keeps its client pixel. bMove shows the
    // spot or the pen cursor.
    void PreparePoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical, BOOL bMove);
    void DrawStrokeBand(int x, int y);
    // Repaints what the band of a click drew straight onto the window: the
    // click makes no shape that would cover it.
    void EraseClickBand(const CPoint& ptClient);

    CFODrawView& m_view;
};
