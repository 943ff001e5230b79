// An action on one shape. It holds a reference on the shape, so a shape
// taken off the page lives on inside the recorded step and comes back
// unchanged when the step is undone.
#pragma once

#include "engine/model/FOBaseAction.h"

class CFODrawShape;

class CFOShapeAction : public CFOAction
{
    DECLARE_DYNAMIC(CFOShapeAction)
public:
    CFOShapeAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFOShapeAction() override;

    // References the new shape, then releases the old one.
    virtual void SetShape(CFODrawShape* pShape);
    virtual CFODrawShape* GetShape() const { return m_pShape; }

protected:
    // The repaint rectangle of an edit inside the shape: its points' bounds
    // and the margin its drawing reaches beyond them, taken before the edit.
    void SetUpdateFromShape();

    CFODrawShape* m_pShape;
};
