/*
 * Runs one shape's edit as an action through Do, taking ownership of the edit.
 */
#include "engine/model/FODataModel.h"

#include "engine/model/FOShapeEditAction.h"

BOOL CFODataModel::RecordShapeEdit(CFODrawShape* pShape, std::unique_ptr<CFOShapeEdit> pEdit)
{
    if (!pShape || !pEdit)
        return FALSE;
    return Do(std::make_unique<CFOShapeEditAction>(this, pShape, std::move(pEdit)));
}
