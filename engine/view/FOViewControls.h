// The page view's window-control shapes: a shape that holds a child window
// attaches it in the view while its page is shown there, and detaches it
// when the page goes or an action takes the shape off; groups and
// composites pass the request to what they hold, however deep. Which shapes
// an action attaches or detaches, in its order, needs no window.
#pragma once

#include "framework/Geometry.h"

#include <utility>
#include <vector>

class CFOBaseAction;
class CFOCompList;
class CFODrawShape;
class CFODrawView;

class CFOViewControls
{
public:
    // A shape an action put on the page (TRUE) or took off (FALSE).
    using Steps = std::vector<std::pair<CFODrawShape*, BOOL>>;

    explicit CFOViewControls(CFODrawView& view);
    CFOViewControls(const CFOViewControls&) = delete;
    CFOViewControls& operator=(const CFOViewControls&) = delete;

    // The shapes the action (the actions of a macro, in order) adds or
    // removes, each once per time it does.
    static void CollectSteps(const CFOBaseAction* pAction, Steps& steps);

    void AttachControlShape(CFODrawShape* pShape);
    void DetachControlShape(CFODrawShape* pShape);
    void AttachControlsIn(CFODrawShape* pShape);
    void DetachControlsIn(CFODrawShape* pShape);
    // Attaches or detaches the windows of every shape the list holds.
    void AttachControlsOfList(const CFOCompList& shapes, BOOL bAttach);
    // After an action: shapes it put on the page attach their windows,
    // shapes it took off detach them.
    void FollowControls(const CFOBaseAction* pAction);
    // The table tool: asks rows, columns and what shows, then places the
    // table over rc.
    void CreateTableShape(int nType, const CRect& rc);

private:
    CFODrawView& m_view;
};
