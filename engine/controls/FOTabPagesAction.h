// The undoable step the Tab dialog's OK makes: a tab shape's pages and tab
// side replaced by the edited ones. Undo puts back what the step replaced,
// redo what it brought. Every run marks the page modified.
#pragma once

#include "engine/controls/FOTabSubObj.h"
#include "engine/model/FOShapeAction.h"

class CFOTabShape;

// Beside the engine's own action codes.
const int FO_ACTION_TAB_PAGES = 80;

class CFOTabPagesAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOTabPagesAction)
public:
    // The action keeps the pages it is given.
    CFOTabPagesAction(CFODataModel* pModel, CFOTabShape* pShape, CFOTabPageList pages, int nOrientation);
    ~CFOTabPagesAction() override;

    int GetType() const override { return FO_ACTION_TAB_PAGES; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Remembers the shape's pages and side, then gives it copies of the
    // action's own; FALSE when the shape is not a tab shape.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

protected:
    CFOTabShape* GetTab() const;

    CFOTabPageList m_pages;
    int m_nOrientation;
    CFOTabPageList m_before;
    int m_nBeforeOrientation;
};
