// Changing the page (form) size. The action remembers the outline's old
// rectangle when it runs, so undo gives the page its old size back.
#pragma once

#include "engine/model/FOShapeAction.h"

class CFOFormSizeAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOFormSizeAction)
public:
    // pOutline: the page's outline shape; the rectangle is the new page.
    CFOFormSizeAction(CFODataModel* pModel, CFODrawShape* pOutline, int left, int top, int right, int bottom);
    ~CFOFormSizeAction() override;

    int GetType() const override { return FO_ACTION_FORM_SIZE; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    const CRect& GetNewRect() const { return m_rcNew; }
    const CRect& GetOldRect() const { return m_rcOld; }

protected:
    CRect m_rcNew;
    CRect m_rcOld;
};
