// The undoable edits of the selection, forwarded to the edits part.
#include "engine/view/FODrawView.h"

#include "engine/model/FOAlignActions.h"

// Turns the view's editing commands into calls on one edits object, m_edits. The selection
// collectors instead use static functions of CFOViewEdits, which read m_selection and fill a list
// the caller supplies; the last argument picks the kind of shape wanted. The align, same-size and
// spacing commands differ only in the constant they pass. The Do methods work on the shapes they
// are given or on the tracked shape, and those that yield an action return the edits object's
// pointer unchanged. Colour changes can also arrive as a window message, which ends in the same
// ApplyColors call.
void CFODrawView::CollectMovableSelection(CFOCompList& list) const { CFOViewEdits::Collect(m_selection, list, CFOViewEdits::Movable); }
void CFODrawView::CollectResizableSelection(CFOCompList& list) const { CFOViewEdits::Collect(m_selection, list, CFOViewEdits::Resizable); }
void CFODrawView::CollectRotatableSelection(CFOCompList& list) const { CFOViewEdits::Collect(m_selection, list, CFOViewEdits::Rotatable); }
void CFODrawView::CollectCopyableSelection(CFOCompList& list) const { CFOViewEdits::Collect(m_selection, list, CFOViewEdits::Copyable); }
void CFODrawView::CollectDeletableSelection(CFOCompList& list) const { CFOViewEdits::Collect(m_selection, list, CFOViewEdits::Deletable); }
// Filters the list the caller passes, not the selection, so it can run on the output of one of the
// collectors above.
int CFODrawView::CollectNonLinkShapes(const CFOCompList& source, CFOCompList& target) const { return CFOViewEdits::CollectNonLinks(source, target); }
void CFODrawView::SelectAll() { m_edits.SelectAll(); }
void CFODrawView::AlignLeft() { m_edits.AlignBy(FO_ALIGN_LEFT); }
void CFODrawView::AlignRight() { m_edits.AlignBy(FO_ALIGN_RIGHT); }
void CFODrawView::AlignTop() { m_edits.AlignBy(FO_ALIGN_TOP); }
void CFODrawView::AlignBottom() { m_edits.AlignBy(FO_ALIGN_BOTTOM); }
void CFODrawView::AlignMiddle() { m_edits.AlignBy(FO_ALIGN_MIDDLE); }
void CFODrawView::AlignCenter() { m_edits.AlignBy(FO_ALIGN_CENTER); }
void CFODrawView::MakeSameWidth() { m_edits.SameSizeBy(FO_SAME_WIDTH); }
void CFODrawView::MakeSameHeight() { m_edits.SameSizeBy(FO_SAME_HEIGHT); }
void CFODrawView::MakeSameSize() { m_edits.SameSizeBy(FO_SAME_SIZE); }
void CFODrawView::SpaceAcross() { m_edits.SpaceBy(FO_SPACING_ACROSS); }
void CFODrawView::SpaceDown() { m_edits.SpaceBy(FO_SPACING_DOWN); }
// The frame to centre in comes from the caller, unlike the AlignBy commands, which pass no
// rectangle.
void CFODrawView::CenterHorizontallyIn(const CRect& rc) { m_edits.CentreAcross(rc); }
void CFODrawView::CenterVerticallyIn(const CRect& rc) { m_edits.CentreDown(rc); }
// The list goes on exactly as given, with no filter here. A caller that means the selection can
// gather it first with the matching collector, CollectMovableSelection for a move.
CFOBaseAction* CFODrawView::DoMoveShapes(const CFOCompList& shapes, int dx, int dy) { return m_edits.MoveShapes(shapes, dx, dy); }
CFOBaseAction* CFODrawView::DoGroupShapes(const CFOCompList& shapes) { return m_edits.GroupShapes(shapes); }
CFOBaseAction* CFODrawView::DoUngroupShape(CFODrawShape* pGroup) { return m_edits.UngroupShape(pGroup); }
CFOBaseAction* CFODrawView::DoUngroupShapes(const CFOCompList& shapes) { return m_edits.UngroupShapes(shapes); }
CFOBaseAction* CFODrawView::DoOrderShapes(const CFOCompList& shapes, int nKind) { return m_edits.OrderShapes(shapes, nKind); }
CFOBaseAction* CFODrawView::DoScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle) { return m_edits.ScaleShapes(shapes, sx, sy, nHandle); }
CFOBaseAction* CFODrawView::DoRotateShapes(const CFOCompList& shapes, int nAngle) { return m_edits.RotateShapes(shapes, nAngle); }
// Has no shape parameter: the edits object has to know the tracked shape itself, whereas
// DoScaleShapes is told its shapes.
CFOBaseAction* CFODrawView::DoScaleTrackedShape(double sx, double sy, int nHandle) { return m_edits.ScaleTrackedShape(sx, sy, nHandle); }
CFOBaseAction* CFODrawView::DoSizeSpot(int nIndex, int dx, int dy) { return m_edits.SizeSpot(nIndex, dx, dy); }
// The five anchor methods share one routine and differ only in a zero-based index: this one is 0,
// Ext 1, Third 2, Four 3 and Five 4. DoMoveThirdAnchor(5, 0) therefore becomes
// MoveTrackedAnchor(2, 5, 0). Keep name and index in step when adding another.
CFOBaseAction* CFODrawView::DoMoveAnchor(int dx, int dy) { return m_edits.MoveTrackedAnchor(0, dx, dy); }
CFOBaseAction* CFODrawView::DoMoveExtAnchor(int dx, int dy) { return m_edits.MoveTrackedAnchor(1, dx, dy); }
CFOBaseAction* CFODrawView::DoMoveThirdAnchor(int dx, int dy) { return m_edits.MoveTrackedAnchor(2, dx, dy); }
CFOBaseAction* CFODrawView::DoMoveFourAnchor(int dx, int dy) { return m_edits.MoveTrackedAnchor(3, dx, dy); }
CFOBaseAction* CFODrawView::DoMoveFiveAnchor(int dx, int dy) { return m_edits.MoveTrackedAnchor(4, dx, dy); }
CFOBaseAction* CFODrawView::DoFormSize(int x, int y, int nHandle) { return m_edits.FormSize(x, y, nHandle); }
void CFODrawView::DoRemoveShapes(const CFOCompList& shapes) { m_edits.RemoveShapes(shapes); }
CFOBaseAction* CFODrawView::DoDuplicateShape(CFODrawShape* pCopy) { return m_edits.DuplicateShape(pCopy); }
void CFODrawView::DoAddSpot(CFODrawShape* pShape, int nIndex, const CPoint& pt) { m_edits.AddSpot(pShape, nIndex, pt); }
void CFODrawView::DoRemoveSpot(CFODrawShape* pShape, int nIndex) { m_edits.RemoveSpot(pShape, nIndex); }
void CFODrawView::RemoveShapeDirect(CFODrawShape* pShape) { m_edits.RemoveShapeDirect(pShape); }
int CFODrawView::IsPrintPageEmpty(int nPage) { return m_edits.IsPrintPageEmpty(nPage); }
// OnColorMessage cuts both values to their low 24 bits before it calls this, so 0x010000FF arrives
// as 0x000000FF, plain red. Direct callers get no such masking.
void CFODrawView::ApplyColors(COLORREF crText, COLORREF crFill) { m_edits.ApplyColors(crText, crFill); }
// The two colours travel in the message itself, so a message posted by any
// program carries nothing this one would free or follow.
LRESULT CFODrawView::OnColorMessage(WPARAM wParam, LPARAM lParam) { ApplyColors(static_cast<COLORREF>(wParam & 0xFFFFFF), static_cast<COLORREF>(lParam & 0xFFFFFF)); return 0; }
BOOL CFODrawView::CanConnectShapes() const { return m_edits.CanConnectShapes(); }
// Asks CanConnectShapes afresh at each update instead of keeping a flag, so the command's state
// follows whatever that test says at the moment.
void CFODrawView::OnUpdateConnectShapes(CCmdUI* pCmdUI) { pCmdUI->Enable(CanConnectShapes()); }
void CFODrawView::OnConnectShapes() { m_edits.ConnectShapes(); }
void CFODrawView::ArmPlaceItemById(UINT nId) { m_edits.ArmPlaceItemById(nId); }
void CFODrawView::ArmPlaceItemByName(const CString& strName) { m_edits.ArmPlaceItemByName(strName); }
