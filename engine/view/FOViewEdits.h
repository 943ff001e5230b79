// The undoable edits the page view makes to its page: the selection sets an
// edit works on (movable, resizable ...), align, same size, spacing and
// centring, moves, groups, order, scale and rotation, points, anchors and
// the page size, removal and duplication, colours and connecting the
// selection. Each edit builds one action and hands it to the page's undo
// machinery; what is selected and repainted afterwards comes back through
// the page's notification. Virtual steps of the view (the selection sets,
// the moves) are called through the view, so a derived view's versions run.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Types.h"

#include <vector>

class CFOBaseAction;
class CFODrawShape;
class CFODrawView;
class CFODataModel;

class CFOViewEdits
{
public:
    explicit CFOViewEdits(CFODrawView& view) : m_view(view) {}
    CFOViewEdits(const CFOViewEdits&) = delete;
    CFOViewEdits& operator=(const CFOViewEdits&) = delete;

    // The selection sets: which selected shapes an edit of that kind may
    // change, by their protection flags.
    enum Set
    {
        Movable,
        Resizable, // dimension lines keep their size
        Rotatable,
        Copyable,
        Deletable,
    };
    static BOOL Takes(CFODrawShape* pShape, Set set);
    static void Collect(const CFOCompList& from, CFOCompList& to, Set set);
    // Appends the shapes that are not links; how many it appended.
    static int CollectNonLinks(const CFOCompList& source, CFOCompList& target);
    static int CountNonLinks(const CFOCompList& source);
    // How far the shapes' extent moves to sit centred across (down) rc:
    // the extent runs from the left of the shape whose right edge is
    // least to the right edge greatest (down: from the lower top to the
    // upper bottom of the shapes lowest and highest).
    static int CentreOffsetAcross(const std::vector<CRect>& shapes, const CRect& rc);
    static int CentreOffsetDown(const std::vector<CRect>& shapes, const CRect& rc);
    // The form rectangle a drag of form size handle nHandle (0 the
    // bottom-right corner, 1 the bottom, 7 the right side) to the client
    // point (x, y) asks for, with the client origin at page point origin;
    // FALSE for the other handles, which do not size the form.
    static BOOL FormSizeRect(const CRect& rcForm, int x, int y, const CPoint& origin, int nHandle, CRect& rc);
    // Whether no shape of the page, grown by its extra margin, meets the
    // rectangle; TRUE without a page.
    static BOOL MissesAll(const CFODataModel* pModel, const CRect& rc);

    // Runs the action through the page's undo stack; a refused action is
    // deleted and null answered.
    CFOBaseAction* Execute(CFOBaseAction* pAction, BOOL bModified = TRUE);

    void SelectAll();
    void AlignBy(int nKind);
    void SameSizeBy(int nKind);
    void SpaceBy(int nKind);
    void CentreAcross(const CRect& rc);
    void CentreDown(const CRect& rc);

    CFOBaseAction* MoveShapes(const CFOCompList& shapes, int dx, int dy);
    CFOBaseAction* GroupShapes(const CFOCompList& shapes);
    CFOBaseAction* UngroupShape(CFODrawShape* pGroup);
    CFOBaseAction* UngroupShapes(const CFOCompList& shapes);
    CFOBaseAction* OrderShapes(const CFOCompList& shapes, int nKind);
    CFOBaseAction* ScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle);
    CFOBaseAction* RotateShapes(const CFOCompList& shapes, int nAngle);
    CFOBaseAction* ScaleTrackedShape(double sx, double sy, int nHandle);
    CFOBaseAction* SizeSpot(int nIndex, int dx, int dy);
    // Moves anchor nAnchor (0 to 4) of the tracked shape, for a move that
    // goes somewhere.
    CFOBaseAction* MoveTrackedAnchor(int nAnchor, int dx, int dy);
    CFOBaseAction* FormSize(int x, int y, int nHandle);
    // Links that stay on the page let go of the ports that leave it; all
    // in one step.
    void RemoveShapes(const CFOCompList& shapes);
    CFOBaseAction* DuplicateShape(CFODrawShape* pCopy);
    // A point added to (taken from) a shape's points.
    void AddSpot(CFODrawShape* pShape, int nIndex, const CPoint& pt);
    void RemoveSpot(CFODrawShape* pShape, int nIndex);
    // Takes the shape off the page without an undo step.
    void RemoveShapeDirect(CFODrawShape* pShape);
    // 1 when no shape (with its extra margin) meets printed page nPage.
    int IsPrintPageEmpty(int nPage);

    // Text and fill colours: one shape's, the selection's, or without a
    // selection the page's.
    void ApplyColors(COLORREF crText, COLORREF crFill);
    BOOL CanConnectShapes() const;
    // Links the centre ports of the selected shapes in selection order,
    // in one undo step.
    void ConnectShapes();
    // Arms the placement of a tool-box item, by identifier or by name.
    void ArmPlaceItemById(UINT nId);
    void ArmPlaceItemByName(const CString& strName);

private:
    // The primary shape an align or same-size edit of the list follows;
    // null when the list holds fewer than two shapes or the page is not
    // being designed.
    CFODrawShape* ReferenceFor(const CFOCompList& list) const;

    CFODrawView& m_view;
};
