// The fill and text colours of one shape, or the page colour and text colour
// of the page, changed in one step.
#pragma once

#include "engine/model/FOShapeAction.h"

class CFOColorChangeAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOColorChangeAction)
public:
    CFOColorChangeAction(CFODataModel* pModel, CFODrawShape* pShape, COLORREF crFill, COLORREF crText);
    ~CFOColorChangeAction() override;

    int GetType() const override { return FO_ACTION_COLOR_CHANGE; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    COLORREF GetOldFillColor() const { return m_crOldFill; }
    COLORREF GetOldTextColor() const { return m_crOldText; }

protected:
    COLORREF m_crNewFill;
    COLORREF m_crOldFill;
    COLORREF m_crNewText;
    COLORREF m_crOldText;
};

// Built with the page's outline shape, which takes the colours too.
class CFOFormColorChangeAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOFormColorChangeAction)
public:
    CFOFormColorChangeAction(CFODataModel* pModel, CFODrawShape* pOutline, COLORREF crPage, COLORREF crText);
    ~CFOFormColorChangeAction() override;

    int GetType() const override { return FO_ACTION_FORM_COLOR_CHANGE; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

protected:
    COLORREF m_crNewPage;
    COLORREF m_crOldPage;
    COLORREF m_crNewText;
    COLORREF m_crOldText;
};
