// The Table Setting dialog's change as one undoable step: the header
// column, header row and grid-lines flags of one table set together.
#pragma once

#include "engine/model/FOShapeAction.h"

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

class CFOGridFlagsAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOGridFlagsAction)
public:
    CFOGridFlagsAction(CFODataModel* pModel, CFOGridShape* pGrid, const FOGridFlags& flags);

    int GetType() const override;
    // Remembers the flags as they were, then sets the new ones.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;

private:
    CFOGridShape* Grid() const;

    FOGridFlags m_new;
    FOGridFlags m_old;
};
