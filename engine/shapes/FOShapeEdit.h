// A change a shape's own dialog makes to the shape's own settings, handed to
// the page the shape lies on so that the page keeps it as one undoable step.
// The edit applies itself and makes its own inverse; the page only records
// it, so shapes of any kind can have such dialogs without the shapes
// knowing the page's undo machinery.
#pragma once

#include "framework/Types.h"

#include <memory>

class CFODataModel;
class CFODrawShape;

class CFOShapeEdit
{
public:
    virtual ~CFOShapeEdit() = default;

    // Remembers what the shape has, then gives it the edit's settings.
    // FALSE when the shape is not of the edit's kind; nothing changes then.
    virtual BOOL Apply(CFODrawShape* pShape) = 0;
    // After Apply: an edit that puts back what Apply replaced.
    virtual std::unique_ptr<CFOShapeEdit> Inverse() const = 0;
    // An edit that brings the same settings again.
    virtual std::unique_ptr<CFOShapeEdit> Repeat() const = 0;
    // How the status line names the step: as a changed setting of the
    // shape, or as a switched flag.
    enum Kind
    {
        kPropertyChange,
        kFlagChange,
    };
    virtual Kind GetKind() const = 0;
    // Whether doing or undoing the step makes the shape the selection;
    // otherwise the selection stays and only the shape's area is repainted.
    virtual BOOL SelectsShape() const { return FALSE; }
};

// The page a shape lies on, as the shape sees it: the page model itself,
// and the place where the shape's own dialogs leave their edits.
class CFOShapePage
{
public:
    virtual CFODataModel* GetPageModel() = 0;
    // Applies the edit to the shape as one undoable step and marks the page
    // modified; FALSE (the edit discarded, nothing changed) when the edit
    // cannot be applied.
    virtual BOOL RecordShapeEdit(CFODrawShape* pShape, std::unique_ptr<CFOShapeEdit> pEdit) = 0;

protected:
    ~CFOShapePage() = default;
};
