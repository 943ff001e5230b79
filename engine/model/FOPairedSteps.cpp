/*
 * Walks children and shapes in step, from the tails for undo because a later step built on the
 * earlier ones, and stops when either list ends.
 */
#include "engine/model/FOPairedSteps.h"

#include "engine/shapes/FODrawShape.h"

void FOAppendPairedSteps(const CFOActionList& actions, const CFOTypedShapeObList<CFODrawShape*>& shapes, BOOL bUndo,
                         CFOActionList& outActions, CFOTypedShapeObList<CFODrawShape*>& outShapes)
{
    POSITION posChild = bUndo ? actions.GetTailPosition() : actions.GetHeadPosition();
    POSITION posShape = bUndo ? shapes.GetTailPosition() : shapes.GetHeadPosition();
    while (posChild && posShape)
    {
        CFOBaseAction* pChild = bUndo ? actions.GetPrev(posChild) : actions.GetNext(posChild);
        CFODrawShape* pShape = bUndo ? shapes.GetPrev(posShape) : shapes.GetNext(posShape);
        // Both positions have already moved on, so a skipped child takes its shape with it.
        if (!pChild)
            continue;
        if (CFOBaseAction* pNew = bUndo ? pChild->GetUndoAction() : pChild->GetRedoAction())
        {
            outActions.AddTail(pNew);
            outShapes.AddTail(pShape);
        }
    }
}
