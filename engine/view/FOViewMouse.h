// The page view's mouse buttons routed by the mouse state. In run mode the
// buttons go to the shape under the pointer (a press's release to the shape
// that took the press); in design mode a press selects, starts a drag, a
// stroke or a tool's shape, and the release ends it. A drag of shapes or
// of the view is the drag tracker's; the tools' states are the view's.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawShape;
class CFODrawView;

class CFOViewMouse
{
public:
    explicit CFOViewMouse(CFODrawView& view) : m_view(view) {}
    CFOViewMouse(const CFOViewMouse&) = delete;
    CFOViewMouse& operator=(const CFOViewMouse&) = delete;

    // What a left-button release in design mode does in a state the drag
    // tracker left alone.
    enum FO_RELEASE
    {
        FO_RELEASE_STROKE, // a freehand stroke ends
        FO_RELEASE_ERASER, // the eraser's sweep ends
        FO_RELEASE_CLICK,  // a press that never moved: the selection settles
        FO_RELEASE_TOOL,   // the armed tool decides
    };
    static FO_RELEASE ReleaseOf(int nState);
    // The drags the view does not track end where they began when no tool
    // took the release: the button lets go and the view goes idle.
    static BOOL EndsWhereItBegan(int nState);

    // --- the buttons (client points) ---
    void LButtonDown(UINT nFlags, CPoint point);
    void MouseMove(UINT nFlags, CPoint point);
    void LButtonUp(UINT nFlags, CPoint point);
    // A double-click edits the text under the pointer in place, or switches
    // the point editing of a polygon or freehand stroke.
    void LButtonDblClk(UINT nFlags, CPoint point);
    // After the framework's default handling of the button.
    void RButtonDown(UINT nFlags, CPoint point);
    void RButtonUp(UINT nFlags, CPoint point);
    // The framework's default handling of a right release asks for the
    // context menu too; while it runs the menu stays shut, since the
    // release itself shows it.
    BOOL InRButtonUpDefault() const { return m_bInRButtonUpDefault; }
    void RButtonDblClk(UINT nFlags, CPoint point);

    // A press that was not dragged: settle the selection the press
    // deferred.
    void FinishClick();
    // The shape a run-mode press went to, referenced until its release.
    void SetRunShape(CFODrawShape* pShape);
    // The pointer captured (and the focus taken) for a drag; let go.
    void Capture();
    void Release();

private:
    // In run mode the buttons go to the shape under the pointer, told its
    // window; point becomes page units. Null in design mode.
    CFODrawShape* RunModeShapeAt(CPoint& point);

    CFODrawView& m_view;
    CFODrawShape* m_pRunShape = nullptr;
    BOOL m_bInRButtonUpDefault = FALSE;
};
