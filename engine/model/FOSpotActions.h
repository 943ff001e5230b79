// Edits inside one shape: inserting and removing a point, dragging a point,
// and dragging one of its five anchors. Each takes its repaint rectangle
// before the change; undo applies the opposite edit.
#pragma once

#include "engine/model/FOShapeAction.h"

class CFOAddSpotAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOAddSpotAction)
public:
    CFOAddSpotAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFOAddSpotAction() override;

    int GetType() const override { return FO_ACTION_ADD_SPOT; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // TRUE even when the shape refuses the index.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Filled by the creator: where the new page point goes.
    int m_nIndex;
    CPoint m_ptSpot;
};

class CFORemoveSpotAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFORemoveSpotAction)
public:
    CFORemoveSpotAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFORemoveSpotAction() override;

    int GetType() const override { return FO_ACTION_REMOVE_SPOT; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Remembers the point, then removes it; TRUE even when the shape
    // refuses the index.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Filled by the creator; the point by Execute.
    int m_nIndex;
    CPoint m_ptSpot;
};

class CFOSizeSpotAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOSizeSpotAction)
public:
    CFOSizeSpotAction(CFODataModel* pModel, CFODrawShape* pShape, int nIndex, int dx, int dy);
    ~CFOSizeSpotAction() override;

    int GetType() const override { return FO_ACTION_SIZE_SPOT; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    int GetIndex() const { return m_nIndex; }
    int GetDx() const { return m_nDx; }
    int GetDy() const { return m_nDy; }

protected:
    int m_nExecutedIndex;
    int m_nIndex;
    int m_nDx;
    int m_nDy;
};

// One anchor drag. The five anchor actions differ only in their type code
// and the page operation that moves their anchor.
class CFOAnchorMoveAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOAnchorMoveAction)
public:
    CFOAnchorMoveAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy);
    ~CFOAnchorMoveAction() override;

    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    int GetDx() const { return m_nDx; }
    int GetDy() const { return m_nDy; }

protected:
    // A new action of the same class with this offset.
    virtual CFOAnchorMoveAction* CreateSame(int dx, int dy) const = 0;
    virtual BOOL MoveAnchorOnPage(int dx, int dy) = 0;
    // Where the anchor the action moves lies on the page.
    virtual CPoint AnchorOnPage() const = 0;

    int m_nDx;
    int m_nDy;
};

#define FO_DECLARE_ANCHOR_ACTION(class_name)                                                                      \
    class class_name : public CFOAnchorMoveAction                                                                 \
    {                                                                                                             \
        DECLARE_DYNAMIC(class_name)                                                                               \
    public:                                                                                                       \
        class_name(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy);                                  \
        ~class_name() override;                                                                                   \
        int GetType() const override;                                                                             \
                                                                                                                  \
    protected:                                                                                                    \
        CFOAnchorMoveAction* CreateSame(int dx, int dy) const override;                                           \
        BOOL MoveAnchorOnPage(int dx, int dy) override;                                                           \
        CPoint AnchorOnPage() const override;                                                                     \
    };

FO_DECLARE_ANCHOR_ACTION(CFOMoveAnchorAction)
FO_DECLARE_ANCHOR_ACTION(CFOMoveExtAnchorAction)
FO_DECLARE_ANCHOR_ACTION(CFOMoveThirdAnchorAction)
FO_DECLARE_ANCHOR_ACTION(CFOMoveFourAnchorAction)
FO_DECLARE_ANCHOR_ACTION(CFOMoveFiveAnchorAction)

#undef FO_DECLARE_ANCHOR_ACTION
