// The undoable edit the Tab dialog's OK makes: a tab shape's pages and tab
// side replaced by the edited ones. Its inverse puts back what it replaced,
// its repeat brings the edited ones again.
#pragma once

#include "engine/controls/FOTabSubObj.h"
#include "engine/shapes/FOShapeEdit.h"

class CFOTabPagesEdit : public CFOShapeEdit
{
public:
    // The edit keeps the pages it is given.
    CFOTabPagesEdit(CFOTabPageList pages, int nOrientation);
    ~CFOTabPagesEdit() override;

    // Remembers the shape's pages and side, then gives it copies of the
    // edit's own; FALSE when the shape is not a tab shape.
    BOOL Apply(CFODrawShape* pShape) override;
    std::unique_ptr<CFOShapeEdit> Inverse() const override;
    std::unique_ptr<CFOShapeEdit> Repeat() const override;
    Kind GetKind() const override { return kPropertyChange; }

private:
    CFOTabPageList m_pages;
    int m_nOrientation;
    CFOTabPageList m_before;
    int m_nBeforeOrientation;
};
