// The Align, Make Same Size and Space Evenly commands, one undo step each.
// Each macro computes, from where the shapes stand when it runs, a move or a
// scale per shape and keeps it in that shape's child; undo and redo replay
// the children's recorded numbers (the rebuilt macros have kind 0).
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"

class CFODrawShape;
class CFOMoveCompAction;

enum FO_ALIGN_KIND
{
    FO_ALIGN_TOP = 1,
    FO_ALIGN_MIDDLE = 2,
    FO_ALIGN_BOTTOM = 3,
    FO_ALIGN_LEFT = 4,
    FO_ALIGN_CENTER = 5,
    FO_ALIGN_RIGHT = 6,
};

enum FO_SAME_SIZE_KIND
{
    FO_SAME_WIDTH = 1,
    FO_SAME_HEIGHT = 2,
    FO_SAME_SIZE = 3,
};

enum FO_SPACING_KIND
{
    FO_SPACING_ACROSS = 1,
    FO_SPACING_DOWN = 2,
};

// What the three macros share: a kind, the shapes paired with the children,
// and the inverse and repeat built from those pairs.
class CFOLayoutMacro : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFOLayoutMacro)
public:
    void DescribeChange(CFOActionChange& change) const override;
    explicit CFOLayoutMacro(CFODataModel* pModel);
    ~CFOLayoutMacro() override;

    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // The creator sets the kind before it adds the shapes.
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    CFODrawShape* GetAnchorShape() const { return m_pAnchor; }
    const CFOTypedShapeObList<CFODrawShape*>& GetShapeList() const { return m_shapes; }

protected:
    // The union of the shapes' point bounds, each grown by its margin.
    void SetUpdateRectFromShapes();
    // The last child moving pShape, or null.
    CFOMoveCompAction* FindMoveChild(const CFODrawShape* pShape) const;
    // Appends the shape with a move child of (0, 0).
    void AddMoveChild(CFODrawShape* pShape);
    void ExecuteChildren();

    int m_nKind;
    CFOTypedShapeObList<CFODrawShape*> m_shapes;
    CFODrawShape* m_pAnchor; // not referenced; align and size only
};

class CFOAlignAction : public CFOLayoutMacro
{
    DECLARE_DYNAMIC(CFOAlignAction)
public:
    explicit CFOAlignAction(CFODataModel* pModel);
    ~CFOAlignAction() override;

    int GetType() const override { return FO_ACTION_ALIGN; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;

    virtual void SetAnchorShape(CFODrawShape* pShape) { m_pAnchor = pShape; }
    // Nothing for null or a listed shape.
    virtual void AddShape(CFODrawShape* pShape);
    virtual void AddShapes(const CFOCompList& shapes);

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
};

class CFOSizeAction : public CFOLayoutMacro
{
    DECLARE_DYNAMIC(CFOSizeAction)
public:
    explicit CFOSizeAction(CFODataModel* pModel);
    ~CFOSizeAction() override;

    int GetType() const override { return FO_ACTION_SIZE; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;

    virtual void SetAnchorShape(CFODrawShape* pShape) { m_pAnchor = pShape; }
    // Needs the kind and the anchor first: every shape that is not a link
    // gets the factors that give it the anchor's width and/or height about
    // its top-left corner. A shape without width (or height) keeps that
    // factor at 1.
    virtual void AddShapes(const CFOCompList& shapes);

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
};

class CFOSpacingAction : public CFOLayoutMacro
{
    DECLARE_DYNAMIC(CFOSpacingAction)
public:
    explicit CFOSpacingAction(CFODataModel* pModel);
    ~CFOSpacingAction() override;

    int GetType() const override { return FO_ACTION_SPACING; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;

    virtual void AddShape(CFODrawShape* pShape);
    virtual void AddShapes(const CFOCompList& shapes);

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
};
