// The Table Setting dialog's change as one undoable edit: the header
// column, header row and grid-lines flags of one table set together.
#pragma once

#include "engine/shapes/FOShapeEdit.h"

class CFOGridShape;

struct FOGridFlags
{
    BOOL bColumnHeader;
    BOOL bRowHeader;
    BOOL bGridLines;

    bool operator==(const FOGridFlags& other) const
    {
        return !bColumnHeader == !other.bColumnHeader && !bRowHeader == !other.bRowHeader &&
               !bGridLines == !other.bGridLines;
    }
    static FOGridFlags Of(const CFOGridShape& grid);
    void ApplyTo(CFOGridShape& grid) const;
};

class CFOGridFlagsEdit : public CFOShapeEdit
{
public:
    explicit CFOGridFlagsEdit(const FOGridFlags& flags);

    // Remembers the flags as they were, then sets the new ones.
    BOOL Apply(CFODrawShape* pShape) override;
    std::unique_ptr<CFOShapeEdit> Inverse() const override;
    std::unique_ptr<CFOShapeEdit> Repeat() const override;
    Kind GetKind() const override { return kFlagChange; }
    BOOL SelectsShape() const override { return TRUE; }

private:
    FOGridFlags m_new;
    FOGridFlags m_old;
};
