// The undo step of an edit a shape's own dialog made (a table's flags, a
// tab shape's pages): it applies the edit, and its undo and redo are steps
// of the edit's inverse and repeat. Every run marks the page modified,
// since undoing a change after a save changes the page as much as the
// change did.
#pragma once

#include "engine/model/FOShapeAction.h"
#include "engine/shapes/FOShapeEdit.h"

#include <memory>

class CFOShapeEditAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOShapeEditAction)
public:
    CFOShapeEditAction(CFODataModel* pModel, CFODrawShape* pShape, std::unique_ptr<CFOShapeEdit> pEdit);
    ~CFOShapeEditAction() override;

    int GetType() const override;
    // FALSE when there is no edit or the edit does not fit the shape.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;

private:
    std::unique_ptr<CFOShapeEdit> m_pEdit;
};
