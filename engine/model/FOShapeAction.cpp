/*
 * Keeps one counted reference on the action's shape from construction or SetShape until
 * destruction; a null shape is allowed.
 */
#include "engine/model/FOShapeAction.h"

#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOShapeAction, CFOAction)

CFOShapeAction::CFOShapeAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOAction(pModel), m_pShape(pShape)
{
    if (m_pShape)
        m_pShape->AddRef();
}

CFOShapeAction::~CFOShapeAction()
{
    if (m_pShape)
        m_pShape->Release();
}

void CFOShapeAction::SetShape(CFODrawShape* pShape)
{
    if (pShape == m_pShape)
        return;
    // Referencing first means the new shape cannot vanish if releasing the old one frees something
    // that held it.
    if (pShape)
        pShape->AddRef();
    if (m_pShape)
        m_pShape->Release();
    m_pShape = pShape;
}

// Callers must make sure there is a shape, as none is checked for here.
void CFOShapeAction::SetUpdateFromShape()
{
    SetUpdateRect(FOInflated(m_pShape->GetPointsBoundRect(), m_pShape->GetExtraMargin()));
}
