// One undoable step and its undo and redo. An action is built by its caller,
// handed to the page's Do, and from then on belongs to the undo stacks. Undo
// and redo never run the recorded action again: they run a fresh inverse or
// repeat that the action builds from what its first Execute remembered.
#pragma once

#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

class CFOActionChange;
class CFOCompList;
class CFODataModel;

// Type codes of the actions (GetType); the view switches on them.
enum FO_ACTION_TYPE
{
    FO_ACTION_MACRO_BASE = -1,
    FO_ACTION_ADD_COMP = 1,
    FO_ACTION_ADD_COMPS = 2,
    FO_ACTION_REMOVE_COMP = 3,
    FO_ACTION_REMOVE_COMPS = 4,
    FO_ACTION_MOVE_COMP = 5,
    FO_ACTION_MOVE_COMPS = 6,
    FO_ACTION_SCALE = 7,
    FO_ACTION_ALIGN = 8,
    FO_ACTION_SIZE = 9,
    FO_ACTION_SPACING = 10,
    FO_ACTION_FORM_SIZE = 11,
    FO_ACTION_ORDER_SINGLE = 13,
    FO_ACTION_ORDER = 14,
    FO_ACTION_SIZE_SPOT = 18,
    FO_ACTION_COLOR_CHANGE = 19,
    FO_ACTION_FORM_COLOR_CHANGE = 20,
    FO_ACTION_GROUP = 21,
    FO_ACTION_UNGROUP = 22,
    FO_ACTION_SIZE_PORT = 23,
    FO_ACTION_ADD_LINK = 24,
    FO_ACTION_REMOVE_LINK = 25,
    FO_ACTION_SCALE_EXTEND = 26,
    FO_ACTION_ROTATE_EXTEND = 27,
    FO_ACTION_ROTATE = 28,
    FO_ACTION_ADD_SPOT = 29,
    FO_ACTION_REMOVE_SPOT = 30,
    FO_ACTION_DIRECT_MACRO = 33,
    FO_ACTION_MULTI_UNGROUP = 34,
    FO_ACTION_MULTI_GROUP = 35,
    FO_ACTION_MOVE_ANCHOR = 36,
    FO_ACTION_MOVE_EXT_ANCHOR = 37,
    FO_ACTION_SHAPE_BOOL = 38,
    FO_ACTION_SHAPE_INT = 39,
    FO_ACTION_SHAPE_STRING = 40,
    FO_ACTION_SHAPE_FLOAT = 41,
    FO_ACTION_SHAPE_DOUBLE = 42,
    FO_ACTION_SHAPE_DWORD = 43,
    FO_ACTION_SHAPE_DATETIME = 44,
    FO_ACTION_SHAPE_COLOR = 45,
    FO_ACTION_BREAK_LINK = 46,
    FO_ACTION_MOVE_THIRD_ANCHOR = 47,
    FO_ACTION_MOVE_FOUR_ANCHOR = 48,
    FO_ACTION_MOVE_FIVE_ANCHOR = 49,
    FO_ACTION_MULTI_SHAPE_PROP = 55,
    FO_ACTION_MODEL_BOOL = 60,
    FO_ACTION_MODEL_INT = 61,
    FO_ACTION_MODEL_STRING = 62,
    FO_ACTION_MODEL_FLOAT = 63,
    FO_ACTION_MODEL_DOUBLE = 64,
    FO_ACTION_MODEL_DWORD = 65,
    FO_ACTION_MODEL_DATETIME = 66,
    FO_ACTION_MODEL_COLOR = 67,
    FO_ACTION_MULTI_MODEL_PROP = 70,
};

class CFOBaseAction : public CObject
{
    DECLARE_DYNAMIC(CFOBaseAction)
public:
    CFOBaseAction();
    ~CFOBaseAction() override;

    virtual int GetType() const = 0;
    virtual BOOL Execute();
    // A new action (the caller's) that reverses or repeats this one, built
    // from the members as they stand after Execute; never null, never this.
    virtual CFOBaseAction* GetUndoAction() const = 0;
    virtual CFOBaseAction* GetRedoAction() const = 0;
    virtual void GetDescription(CString& strDesc) const = 0;
    // What a view showing the page has to reselect and repaint once this
    // action ran (as itself, or as an undo or redo). By default nothing.
    virtual void DescribeChange(CFOActionChange& change) const;
    // TRUE: this action ends an undo step.
    virtual BOOL GetStopFlag() const { return m_bStopFlag; }
    void SetStopFlag(BOOL bStop) { m_bStopFlag = bStop; }

protected:
    BOOL m_bStopFlag;
};

// One change on one page.
class CFOAction : public CFOBaseAction
{
    DECLARE_DYNAMIC(CFOAction)
public:
    explicit CFOAction(CFODataModel* pModel);
    ~CFOAction() override;

    virtual void SetModel(CFODataModel* pModel) { m_pModel = pModel; }
    virtual CFODataModel* GetModel() const { return m_pModel; }

    // The area the view repaints: rc united with the bounds of the page's
    // links, since changing a shape moves the links attached to it.
    void SetUpdateRect(const CRect& rc);
    const CRect& GetUpdateRect() const { return m_rcUpdate; }

    // Each shape's point bounds grown by its extra margin, united; empty for
    // an empty list.
    static CRect GetShapesBoundRect(const CFOCompList& shapes);

    CRect m_rcUpdate;

protected:
    CFODataModel* m_pModel; // not referenced: the page outlives its history
};

// rc grown by n on every side.
CRect FOInflated(const CRect& rc, int n);
// FOUnionRect of two rectangles, an empty or all-zero one counting as absent.
CRect FOUnion(const CRect& a, const CRect& b);
