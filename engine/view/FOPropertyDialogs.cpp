// The page view's property dialogs: the shape dialogs (text, bullets, line,
// fill, shadow, event, protection), the shape's own custom dialog, the
// grid, the page setup, the header and footer and the shapes list. A shape
// dialog is filled from one shape (the primary selection, or its first
// child) and, after OK with a change, writes the changed values to every
// target shape as one undoable step; the grid and the page setup change
// the page directly.
#include "engine/view/FOPropertyDialogs.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOScaleUint.h"
#include "engine/ui/FOFillEffectDlg.h"
#include "engine/ui/FOGridPropDlg.h"
#include "engine/ui/FOHyLinkProp.h"
#include "engine/ui/FOPagePropDlg.h"
#include "engine/ui/FOPageSetupDialog.h"
#include "engine/ui/FOPrintHeaderFooterDlg.h"
#include "engine/ui/FOPropLineDlg.h"
#include "engine/ui/FOPropProtectDlg.h"
#include "engine/ui/FOPropTextDlg.h"
#include "engine/ui/FOShapeActorDlg.h"
#include "engine/ui/FOTextBulletDlg.h"
#include "engine/view/FODrawView.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <memory>

namespace {
// These ids tie three places together: IsCommand lists the ones accepted, IsEnabled sorts them by
// what they need, and OnPropertyCmdMsg runs them. An id missing from IsCommand is passed on
// unhandled, and one that IsEnabled does not name counts as a shape dialog that needs a selection.
enum
{
    kText = 41098,
    kBullets = 41115,
    kLine = 41111,
    kFill = 41112,
    kShadow = 41114,
    kEvent = 41137,
    kProtection = 41175,
    kCustom = 41031,
    kPageSettings = 41032,
    kGridProperties = 41058,
    kHeaderFooter = 41113,
    kShapes = 41030,
    kPageSetup = 57605,
};

// The one-shape list of the single-shape operations.
struct OneShape
{
    // Used as a temporary inside a call, as in OneShape(pShape).list: the list then lives until
    // the whole call returns, which covers the modal dialog run within it. Don't keep a reference
    // to the list beyond that call.
    explicit OneShape(CFODrawShape* pShape) { list.AddTail(pShape); }
    CFOCompList list;
};

// The properties a font record's fields are kept in, a shape's or the page's.
struct FontIds
{
    // The two tables below fill these members by position, and since all of them are plain ints a
    // changed order would still compile and quietly send, say, the weight to the italic property.
    // Change the struct and both tables together.
    int nFace, nSize, nItalic, nStrikeout, nUnderline, nWeight, nHeight, nColor;
};
const FontIds kShapeFont = {P_ID_FONT_FACE, P_ID_FONT_SIZE, P_ID_ITALIC, P_ID_STRIKEOUT,
                            P_ID_UNDERLINE, P_ID_FONT_WEIGHT, P_ID_FONT_HEIGHT, P_ID_TEXT_COLOR};
const FontIds kFormFont = {P_ID_FORM_FONT_FACE,   P_ID_FORM_FONT_SIZE,   P_ID_FORM_ITALIC,
                           P_ID_FORM_STRIKEOUT,   P_ID_FORM_UNDERLINE,   P_ID_FORM_FONT_WEIGHT,
                           P_ID_FORM_FONT_HEIGHT, P_ID_FORM_TEXT_COLOR};

// The rows of a font the dialog takes and hands back whole: written always
// (with several shapes every one gets the same font), the height as asked;
// its colour reaches the dialog with the font and is written, if at all,
// from the dialog's own colour field.
void AddFontRows(CFOPropertyFields& fields, FO_FONT& font, const CFOFontProperties& p, const FontIds& ids,
                 FO_FIELD_WRITE nHeightWrite)
{
    // The rows are bound to the caller's font, which must stay alive until the values are
    // collected. There is no initial value to compare with (the nullptr), so the write mode alone
    // decides whether a row is written. The ids choose between the shape's and the page's
    // properties, while the getters come from the base record that both share.
    fields.String(ids.nFace, font.m_strFaceName, nullptr, p.GetFontFaceName(), FO_WRITE_ALWAYS);
    fields.Int(ids.nSize, font.m_nPointSize, nullptr, p.GetFontSize(), FO_WRITE_ALWAYS);
    fields.Bool(ids.nItalic, font.m_bItalic, nullptr, p.IsItalic(), FO_WRITE_ALWAYS);
    fields.Bool(ids.nStrikeout, font.m_bStrikeout, nullptr, p.IsStrikeOut(), FO_WRITE_ALWAYS);
    fields.Bool(ids.nUnderline, font.m_bUnderline, nullptr, p.IsUnderline(), FO_WRITE_ALWAYS);
    fields.Int(ids.nWeight, font.m_nWeight, nullptr, p.GetFontWeight(), FO_WRITE_ALWAYS);
    // The text dialog of a shape passes FO_WRITE_NEVER here, so the height is shown to the dialog
    // but not stored; the page's form dialog passes FO_WRITE_ALWAYS.
    fields.Int(ids.nHeight, font.m_nHeight, nullptr, p.GetFontHeight(), nHeightWrite);
    fields.Color(ids.nColor, font.m_crColor, nullptr, p.GetTextColor(), FO_WRITE_NEVER);
}

// A dialog's own answer: OK with something changed.
template<class Dialog> std::function<BOOL()> Shown(Dialog& dlg)
{
    // The dialog is captured by reference, so the returned function must not outlive it. This
    // holds because RunPropertyFields calls it before returning, while the dialog is still a local
    // of the caller. Dialogs that exchange a whole font need their own function instead, as in
    // RunTextDialog.
    return [&dlg] { return dlg.DoModal() == IDOK && dlg.m_bChanged; };
}

void AddChange(CFOPropertyFields::Changes& changes, int nPropId, const FO_VALUE& value)
{
    // A change is stored as id first, value second. The undo actions take the value first, which
    // is why RunPropertyFields passes change.second before change.first.
    changes.emplace_back(nPropId, value);
}
} // namespace

CFOPropertyDialogs::CFOPropertyDialogs(CFODrawView& view) : m_view(view) {}

// Works out pen changes from the width and the line type together, where type 0 is solid. Solid
// with the width going from 0 to 3 writes P_ID_NO_PEN FALSE and width 3; from 2 to 0 it writes
// P_ID_NO_PEN TRUE and width 0. Going from type 2 to 0 at the same width writes only the pen
// style.
void CFOPropertyDialogs::AddLineChanges(int nWidth, int nInitWidth, int nType, int nInitType,
                                        CFOPropertyFields::Changes& changes)
{
    const BOOL bWidthChanged = nWidth != nInitWidth;
    // For a line type other than solid, the width and the style are independent: each is written
    // only if it differs from the value the dialog started with, so targets keep whatever the user
    // left alone.
    if (nType != 0) {
        if (bWidthChanged)
            AddChange(changes, P_ID_PEN_WIDTH, FOMakeIntValue(nWidth));
        if (nType != nInitType)
            AddChange(changes, P_ID_PEN_STYLE, FOMakeIntValue(nType));
    } else {
        if (nInitType != 0)
            AddChange(changes, P_ID_PEN_STYLE, FOMakeIntValue(0));
        // A solid line of width 0 is no line at all; any other width is.
        if (bWidthChanged) {
            AddChange(changes, P_ID_NO_PEN, FOMakeBoolValue(nWidth == 0));
            AddChange(changes, P_ID_PEN_WIDTH, FOMakeIntValue(nWidth));
        }
    }
}

// Type 0 is no shadow; any other type shows one.
void CFOPropertyDialogs::AddShadowChanges(int nType, int nInitType, CFOPropertyFields::Changes& changes)
{
    // Called after the ordinary fields are collected, to add the on/off switch the dialog has no
    // field for. From type 0 to 3 it writes TRUE, from 3 to 0 FALSE. From 3 to 5 it writes TRUE
    // again, which matters with several targets: those without a shadow get one too. An unchanged
    // type writes nothing.
    if (nType != nInitType)
        AddChange(changes, P_ID_SHADOW, FOMakeBoolValue(nType != 0));
}

// The gate of OnPropertyCmdMsg: an id refused here is neither enabled nor run by this class and
// goes on along the command route.
BOOL CFOPropertyDialogs::IsCommand(UINT nId)
{
    switch (nId) {
    case kText: case kBullets: case kLine: case kFill: case kShadow: case kEvent: case kProtection: case kCustom:
    case kGridProperties: case kPageSetup: case kShapes: case kPageSettings: case kHeaderFooter:
        return TRUE;
    default:
        return FALSE;
    }
}

// The Shapes list needs a page in design mode, the page's own dialogs a
// page, the shape dialogs a selection.
BOOL CFOPropertyDialogs::IsEnabled(UINT nId, BOOL bModel, BOOL bDesign, BOOL bSelected)
{
    // The Shapes list is tested first because it needs more than the other page dialogs. Whatever
    // is not named in these two tests, the custom dialog included, depends on the selection alone.
    if (nId == kShapes)
        return bModel && bDesign;
    if (nId == kGridProperties || nId == kPageSetup || nId == kPageSettings || nId == kHeaderFooter)
        return bModel;
    return bSelected;
}

// Picks the shape whose values fill a dialog when several shapes are selected. It goes down one
// level only: for a group whose first child is itself a group, that inner group is returned. An
// empty group, or another kind of container, stands for itself, and without a selection the result
// is null.
CFODrawShape* CFOPropertyDialogs::GetSelectedInnerShape() const
{
    CFODrawShape* pShape = m_view.GetFirstSelectedShape();
    if (CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape)) {
        if ((dynamic_cast<CFOGroupShape*>(pShape) || dynamic_cast<CFOCompositeShape*>(pShape)) &&
            !pContainer->GetChildren().IsEmpty())
            return pContainer->GetChildren().GetHead();
    }
    return pShape;
}

// Decides whether the line dialog offers arrows. Free lines are tested separately, in addition to
// what the view itself counts as a line.
BOOL CFOPropertyDialogs::IsLineLike(CFODrawShape* pShape) const
{
    return m_view.IsLineShape(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape) != nullptr;
}

BOOL CFOPropertyDialogs::IsSelectionAllLines() const
{
    // Without this test an empty selection would run through the loop without a miss and count as
    // all lines.
    if (m_view.m_selection.IsEmpty())
        return FALSE;
    for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
        if (!IsLineLike(static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos))))
            return FALSE;
    return TRUE;
}

// The shape dialogs on one shape.
void CFOPropertyDialogs::EditTextProperties(CFODrawShape* pShape) { RunOnOne(pShape, &CFOPropertyDialogs::RunTextDialog); }
void CFOPropertyDialogs::EditBullets(CFODrawShape* pShape) { RunOnOne(pShape, &CFOPropertyDialogs::RunBulletsDialog); }
void CFOPropertyDialogs::EditShadow(CFODrawShape* pShape) { RunOnOne(pShape, &CFOPropertyDialogs::RunShadowDialog); }
void CFOPropertyDialogs::EditEvent(CFODrawShape* pShape) { RunOnOne(pShape, &CFOPropertyDialogs::RunEventDialog); }
void CFOPropertyDialogs::EditProtection(CFODrawShape* pShape) { RunOnOne(pShape, &CFOPropertyDialogs::RunProtectionDialog); }

// Doesn't go through RunOnOne because RunLineDialog takes a third argument, the arrows flag, and
// so doesn't fit the RunDialog member pointer.
void CFOPropertyDialogs::EditLineProperties(CFODrawShape* pShape)
{
    if (pShape)
        RunLineDialog(pShape, OneShape(pShape).list, IsLineLike(pShape));
}

void CFOPropertyDialogs::RunOnOne(CFODrawShape* pShape, RunDialog run)
{
    // A null shape is ignored. Otherwise the same shape is both the source that fills the dialog
    // and the only target written to.
    if (pShape)
        (this->*run)(pShape, OneShape(pShape).list);
}

// The record a shape dialog starts from: null without a shape, its record
// or a page.
const CFOCompProperties* CFOPropertyDialogs::SourceRecord(CFODrawShape* pSource) const
{
    // Each shape dialog calls this first and returns without opening anything when it gets null,
    // so the code after that may use the record and the source shape freely.
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    return m_view.m_pModel ? p : nullptr;
}

// The dialog takes its font as one record, while the properties hold it field by field, so the
// local font stands between the two. The rows below are bound to that font and to the dialog's own
// members, and all of them must outlive RunPropertyFields.
void CFOPropertyDialogs::RunTextDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOPropTextDlg dlg(&m_view);
    FO_FONT font;
    CFOPropertyFields fields;
    AddFontRows(fields, font, *p, kShapeFont, FO_WRITE_NEVER);
    // The second row for the same property: the colour inside the font is only shown, and this
    // one, the dialog's own field, is what can be written back.
    fields.Color(P_ID_TEXT_COLOR, dlg.m_crText, &dlg.m_crInitText, p->GetTextColor());
    fields.Bool(P_ID_LOCKED, dlg.m_bLocked, &dlg.m_bInitLocked, p->IsLocked());
    fields.Int(P_ID_TEXT_HORZ_ALIGN, dlg.m_nHorzAlign, &dlg.m_nInitHorzAlign, p->GetTextHorzAlign());
    fields.Int(P_ID_TEXT_VERT_ALIGN, dlg.m_nVertAlign, &dlg.m_nInitVertAlign, p->GetTextVertAlign());
    fields.Bool(P_ID_MULTI_LINE, dlg.m_bMultiLine, &dlg.m_bInitMultiLine, p->IsMultiLine());
    fields.Bool(P_ID_VISIBLE, dlg.m_bVisible, &dlg.m_bInitVisible, p->IsVisible());
    fields.Bool(P_ID_FLAT, dlg.m_bFlat, &dlg.m_bInitFlat, p->IsFlat());
    fields.String(P_ID_CAPTION, dlg.m_strCaption, &dlg.m_strInitCaption, p->GetCaption());
    // The name is read from the shape itself, unlike the other rows, which read its property
    // record.
    fields.String(P_ID_NAME, dlg.m_strName, &dlg.m_strInitName, pSource->GetShapeName());
    RunPropertyFields(
        fields,
        [&] {
            // The font can be handed over only here, because RunPropertyFields loads the rows, and
            // with them the font, just before it calls this function. In the same way GetFontInfo
            // has to run before TRUE is returned, since the values are collected right afterwards;
            // without it the old font would be written back.
            dlg.SetFontInfo(font);
            if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
                return FALSE;
            dlg.GetFontInfo(font);
            return TRUE;
        },
        &targets);
}

void CFOPropertyDialogs::RunBulletsDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOTextBulletDlg dlg(&m_view);
    CFOPropertyFields fields;
    fields.Int(P_ID_BULLET_TYPE, dlg.m_nBulletType, &dlg.m_nInitBulletType, p->GetBulletType());
    fields.Color(P_ID_BULLET_COLOR, dlg.m_crBullet, &dlg.m_crInitBullet, p->GetBulletColor());
    RunPropertyFields(fields, Shown(dlg), &targets);
}

void CFOPropertyDialogs::RunLineDialog(CFODrawShape* pSource, const CFOCompList& targets, BOOL bArrows)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOPropLineDlg dlg(&m_view);
    // Set before the dialog is shown. The arrow rows below are loaded either way, from whatever
    // the record holds.
    dlg.m_bArrows = bArrows;
    CFOPropertyFields fields;
    fields.Color(P_ID_PEN_COLOR, dlg.m_crLine, &dlg.m_crInitLine, p->GetPenColor());
    fields.Int(P_ID_START_ARROW, dlg.m_nStartArrow, &dlg.m_nInitStartArrow, p->GetStartArrow());
    fields.Int(P_ID_END_ARROW, dlg.m_nEndArrow, &dlg.m_nInitEndArrow, p->GetEndArrow());
    fields.Int(P_ID_START_ARROW_WIDTH, dlg.m_nStartWidth, &dlg.m_nInitStartWidth, p->GetStartArrowWidth());
    fields.Int(P_ID_END_ARROW_WIDTH, dlg.m_nEndWidth, &dlg.m_nInitEndWidth, p->GetEndArrowWidth());
    fields.Int(P_ID_START_ARROW_LENGTH, dlg.m_nStartLength, &dlg.m_nInitStartLength, p->GetStartArrowLength());
    fields.Int(P_ID_END_ARROW_LENGTH, dlg.m_nEndLength, &dlg.m_nInitEndLength, p->GetEndArrowLength());
    // The width and the line type decide together what is written.
    fields.Int(P_ID_PEN_WIDTH, dlg.m_nLineWidth, &dlg.m_nInitLineWidth, p->IsNoPen() ? 0 : p->GetPenWidth(),
               FO_WRITE_NEVER);
    // The width and style rows are marked FO_WRITE_NEVER: they load the dialog's current and
    // initial values, but the writing is left to AddLineChanges. Writing them here as well would
    // put the same property into the undo step twice.
    fields.Int(P_ID_PEN_STYLE, dlg.m_nLineType, &dlg.m_nInitLineType, p->GetPenStyle(), FO_WRITE_NEVER);
    // A shape without a pen is shown with width 0, whatever width its record keeps. If the user
    // enters 2 for a solid line, AddLineChanges sees 0 become 2 and writes P_ID_NO_PEN FALSE
    // together with width 2, so the line appears.
    RunPropertyFields(fields, Shown(dlg), &targets, [&](CFOPropertyFields::Changes& changes) {
        AddLineChanges(dlg.m_nLineWidth, dlg.m_nInitLineWidth, dlg.m_nLineType, dlg.m_nInitLineType, changes);
    });
}

void CFOPropertyDialogs::EditFillProperties(CFODrawShape* pShape)
{
    if (!pShape)
        return;
    // A picture has its own options instead of a fill.
    if (dynamic_cast<CFOImageShape*>(pShape)) {
        // The shape gets the view as its owner window before its options are opened. This path
        // bypasses RunPropertyFields, so no undo step is made here and the shape has to be redrawn
        // explicitly.
        pShape->SetOwnerWnd(&m_view);
        pShape->EditOptions();
        m_view.InvalidateShape(pShape);
        return;
    }
    RunFillDialog(pShape, OneShape(pShape).list);
}

// Expects a source that is not a picture. Both ways in, EditFillProperties and the fill command
// for several shapes, sort pictures out beforehand.
void CFOPropertyDialogs::RunFillDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOFillEffectDlg dlg(&m_view);
    CFOPropertyFields fields;
    fields.Color(P_ID_FILL_COLOR, dlg.m_crFill, &dlg.m_crInitFill, p->GetFillColor());
    fields.Color(P_ID_PATTERN_COLOR, dlg.m_crPattern, &dlg.m_crInitPattern, p->GetPatternColor());
    fields.Int(P_ID_FILL_TYPE, dlg.m_nFillType, &dlg.m_nInitFillType, p->GetFillType());
    RunPropertyFields(fields, Shown(dlg), &targets);
}

void CFOPropertyDialogs::RunShadowDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOPropShadowDlg dlg(&m_view);
    CFOPropertyFields fields;
    fields.Color(P_ID_SHADOW_COLOR, dlg.m_crFill, &dlg.m_crInitFill, p->GetShadowColor());
    fields.Color(P_ID_SHADOW_PATTERN_COLOR, dlg.m_crPattern, &dlg.m_crInitPattern, p->GetShadowPatternColor());
    // A shape whose shadow is off is shown as type 0 even if its record still holds a fill type.
    // With a stored type of 4 and the shadow off, the dialog starts at 0; choosing 4 then counts
    // as a change, and AddShadowChanges switches the shadow on.
    fields.Int(P_ID_SHADOW_FILL_TYPE, dlg.m_nFillType, &dlg.m_nInitFillType,
               p->IsShadow() ? p->GetShadowFillType() : 0);
    fields.Int(P_ID_SHADOW_OFFSET_X, dlg.m_nOffsetX, &dlg.m_nInitOffsetX, p->GetShadowOffsetX());
    fields.Int(P_ID_SHADOW_OFFSET_Y, dlg.m_nOffsetY, &dlg.m_nInitOffsetY, p->GetShadowOffsetY());
    // The row above carries the fill type, but the shadow's on/off flag is a property of its own,
    // so it is added from the same two values once the dialog is closed.
    RunPropertyFields(fields, Shown(dlg), &targets, [&](CFOPropertyFields::Changes& changes) {
        AddShadowChanges(dlg.m_nFillType, dlg.m_nInitFillType, changes);
    });
}

void CFOPropertyDialogs::RunEventDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOHyLinkProp dlg(&m_view);
    CFOPropertyFields fields;
    fields.Int(P_ID_CLICK_ACTION, dlg.m_nAction, &dlg.m_nInitAction, p->GetClickAction());
    fields.Int(P_ID_CURSOR, dlg.m_nCursor, &dlg.m_nInitCursor, p->GetCursorKind());
    fields.String(P_ID_CLICK_TARGET, dlg.m_strAction, &dlg.m_strInitAction, p->GetClickTarget());
    RunPropertyFields(fields, Shown(dlg), &targets);
}

void CFOPropertyDialogs::RunProtectionDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = SourceRecord(pSource);
    if (!p)
        return;
    CFOPropProtectDlg dlg(&m_view);
    // A further protection flag needs a row here with its current and initial dialog members;
    // RunPropertyFields takes care of the rest.
    CFOPropertyFields fields;
    fields.Bool(P_ID_NO_COPY, dlg.m_bNoCopy, &dlg.m_bInitNoCopy, p->IsNoCopy());
    fields.Bool(P_ID_NO_DELETE, dlg.m_bNoDelete, &dlg.m_bInitNoDelete, p->IsNoDelete());
    fields.Bool(P_ID_NO_MOVE, dlg.m_bNoMove, &dlg.m_bInitNoMove, p->IsNoMove());
    fields.Bool(P_ID_NO_PRINT, dlg.m_bNoPrint, &dlg.m_bInitNoPrint, p->IsNoPrint());
    fields.Bool(P_ID_NO_RESIZE, dlg.m_bNoResize, &dlg.m_bInitNoResize, p->IsNoResize());
    fields.Bool(P_ID_NO_ROTATE, dlg.m_bNoRotate, &dlg.m_bInitNoRotate, p->IsNoRotate());
    fields.Bool(P_ID_NO_SELECT, dlg.m_bNoSelect, &dlg.m_bInitNoSelect, p->IsNoSelect());
    fields.Bool(P_ID_KEEP_ASPECT, dlg.m_bAspect, &dlg.m_bInitAspect, p->IsKeepAspect());
    RunPropertyFields(fields, Shown(dlg), &targets);
}

// --- the page's own dialogs ---

void CFOPropertyDialogs::ShowCustomProperty()
{
    // Works on the first selected shape only. The command handler calls it when exactly one shape
    // is selected and redraws that shape afterwards.
    CFODrawShape* pShape = m_view.GetFirstSelectedShape();
    if (!pShape)
        return;
    pShape->SetOwnerWnd(&m_view);
    pShape->DoCustomProperty();
}

// The common path of the dialogs built on fields: load the values, show the dialog, collect what
// is to be written, let the caller add changes of its own, and execute everything as one undo
// step. With targets the step changes those shapes; with null it changes the page. FALSE means
// there was no model or the dialog was not confirmed with a change, and then nothing is written.
BOOL CFOPropertyDialogs::RunPropertyFields(const CFOPropertyFields& fields, const std::function<BOOL()>& show,
                                    const CFOCompList* pTargets,
                                    const std::function<void(CFOPropertyFields::Changes&)>& more)
{
    // Has to come before show, which displays the loaded values and, in the font dialogs, copies
    // the loaded font into the dialog.
    fields.Load();
    if (!m_view.m_pModel || !show())
        return FALSE;
    CFOPropertyFields::Changes changes = fields.Collect();
    // The caller's changes go to the end of the list and are therefore added to the action after
    // the collected ones.
    if (more)
        more(changes);
    if (pTargets) {
        // One action takes all changes for all targets, so a single undo reverts the whole dialog.
        // The unique_ptr frees the action if adding a change throws; release then hands it over to
        // Execute.
        std::unique_ptr<CFOMultiShapePropAction> pAction(new CFOMultiShapePropAction(m_view.m_pModel));
        for (const auto& change : changes)
            pAction->AddShapesProperty(*pTargets, change.second, change.first);
        m_view.m_edits.Execute(pAction.release());
    } else {
        // The model makes the action for page properties itself; otherwise this follows the branch
        // above, with no list of shapes.
        std::unique_ptr<CFOMultiModelPropAction> pAction(m_view.m_pModel->NewModelPropAction());
        for (const auto& change : changes)
            pAction->AddProperty(change.second, change.first);
        m_view.m_edits.Execute(pAction.release());
    }
    return TRUE;
}

void CFOPropertyDialogs::EditPageSettings()
{
    CFOFormProperties* pForm = m_view.m_pModel ? m_view.m_pModel->GetFormProperties() : nullptr;
    if (!pForm)
        return;
    // Declared outside the branches, but its rows are bound to a dialog that is destroyed at the
    // end of its branch. Don't use it after that point; only bWritten carries the result on.
    CFOPropertyFields fields;
    BOOL bWritten = FALSE;
    if (m_view.m_pModel->GetFormMode()) {
        CFOFormPropDlg dlg(&m_view);
        FO_FONT font;
        // Unlike the shapes' text dialog, this one stores the font height too. The font's colour
        // is again only shown, and the row after this writes the dialog's own colour field.
        AddFontRows(fields, font, *pForm, kFormFont, FO_WRITE_ALWAYS);
        fields.Color(P_ID_FORM_TEXT_COLOR, dlg.m_crFont, &dlg.m_crInitFont, pForm->GetTextColor());
        fields.Bool(P_ID_FORM_CLOSE_BOX, dlg.m_bCloseBox, &dlg.m_bInitCloseBox, pForm->IsCloseBox());
        fields.Bool(P_ID_FORM_HELP_BOX, dlg.m_bHelpBox, &dlg.m_bInitHelpBox, pForm->IsHelpBox());
        fields.Bool(P_ID_FORM_MAX_BOX, dlg.m_bMaxBox, &dlg.m_bInitMaxBox, pForm->IsMaxBox());
        fields.Bool(P_ID_FORM_MIN_BOX, dlg.m_bMinBox, &dlg.m_bInitMinBox, pForm->IsMinBox());
        fields.Bool(P_ID_FORM_TITLE_BAR, dlg.m_bTitleBar, &dlg.m_bInitTitleBar, pForm->IsTitleBar());
        fields.Bool(P_ID_FORM_3D_BORDER, dlg.m_b3DBorder, &dlg.m_bInit3DBorder, pForm->Is3DBorder());
        fields.Bool(P_ID_FORM_ICON, dlg.m_bIcon, &dlg.m_bInitIcon, pForm->IsIcon());
        fields.String(P_ID_FORM_CAPTION, dlg.m_strCaption, &dlg.m_strInitCaption, pForm->GetCaption());
        fields.Color(P_ID_FORM_PAGE_COLOR, dlg.m_crFill, &dlg.m_crInitFill, pForm->GetPageColor());
        fields.Color(P_ID_FORM_PATTERN_COLOR, dlg.m_crPattern, &dlg.m_crInitPattern, pForm->GetPatternColor());
        fields.Int(P_ID_FORM_FILL_TYPE, dlg.m_nFillType, &dlg.m_nInitFillType, pForm->GetFillType());
        bWritten = RunPropertyFields(
            fields,
            [&] {
                // Same order as in RunTextDialog: the font goes in after loading and comes back
                // out before collecting.
                dlg.SetFontInfo(font);
                if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
                    return FALSE;
                dlg.GetFontInfo(font);
                return TRUE;
            },
            nullptr);
    } else {
        // Outside form mode the page has no font or window frame settings to edit, so the plain
        // Shown test is enough. The back colour is offered only here.
        CFOPagePropDlg dlg(&m_view);
        fields.String(P_ID_FORM_CAPTION, dlg.m_strCaption, &dlg.m_strInitCaption, pForm->GetCaption());
        fields.Color(P_ID_FORM_PAGE_COLOR, dlg.m_crFill, &dlg.m_crInitFill, pForm->GetPageColor());
        fields.Color(P_ID_FORM_PATTERN_COLOR, dlg.m_crPattern, &dlg.m_crInitPattern, pForm->GetPatternColor());
        fields.Int(P_ID_FORM_FILL_TYPE, dlg.m_nFillType, &dlg.m_nInitFillType, pForm->GetFillType());
        fields.Color(P_ID_FORM_BACK_COLOR, dlg.m_crBack, &dlg.m_crInitBack, pForm->GetBackColor());
        bWritten = RunPropertyFields(fields, Shown(dlg), nullptr);
    }
    if (bWritten)
        m_view.RedrawBackBuffer();
}

void CFOPropertyDialogs::OnGridProperties()
{
    CFOFormProperties* pForm = m_view.m_pModel ? m_view.m_pModel->GetFormProperties() : nullptr;
    if (!pForm)
        return;
    CFOGridPropDlg dlg(&m_view);
    dlg.m_nHorzSpacing = pForm->GetGridX();
    dlg.m_nVertSpacing = pForm->GetGridY();
    dlg.m_crGrid = pForm->GetGridColor();
    dlg.m_bGridVisible = pForm->IsGridVisible();
    dlg.m_bSnapToGrid = pForm->IsSnapToGrid();
    // This setting belongs to the view's tools, not to the page. It is shown in the same dialog
    // and goes back to the tools after OK.
    dlg.m_bGlueToHandles = m_view.m_tools.m_bSnapToSpots;
    // Only OK is tested, not whether something changed, so confirming the dialog untouched still
    // marks the page as modified and redraws it.
    if (dlg.DoModal() != IDOK)
        return;
    // Settings of the page, not of its drawing: no undo step.
    pForm->SetGridX(dlg.m_nHorzSpacing);
    pForm->SetGridY(dlg.m_nVertSpacing);
    pForm->ReleaseGridPen();
    pForm->SetGridColor(dlg.m_crGrid);
    pForm->SetGridVisible(dlg.m_bGridVisible);
    pForm->SetSnapToGrid(dlg.m_bSnapToGrid);
    m_view.m_tools.m_bSnapToSpots = dlg.m_bGlueToHandles;
    // No undo action is executed here, so the page is marked as modified and its observers are
    // told by hand.
    m_view.m_pModel->SetModifiedFlag();
    m_view.m_pModel->NotifyObservers(1000, nullptr);
    m_view.RedrawBackBuffer();
}

void CFOPropertyDialogs::OnPageSetup()
{
    if (!m_view.m_pModel)
        return;
    // Done before the dialog is created and filled from the model. OnHeaderFooter makes the same
    // call before it applies a page setup.
    m_view.ApplyPageUnits();
    CFOPageSetupDialog dlg(PSD_MARGINS, &m_view);
    dlg.LoadFromModel(m_view.m_pModel);
    // Three outcomes are told apart: OK applies the setup, Cancel does nothing, and any other
    // result is reported to the user as having no printer.
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
        dlg.ApplyToModel(m_view.m_pModel);
        OnPageGeometryChanged();
    } else if (nResult != IDCANCEL) {
        AfxMessageBox(LangLoadString(IDS_FO_NO_PRINTER), MB_OK | MB_ICONINFORMATION);
    }
}

void CFOPropertyDialogs::OnHeaderFooter()
{
    if (!m_view.m_pModel)
        return;
    CFOPrintHeaderFooterDlg dlg(&m_view);
    dlg.m_pModel = m_view.m_pModel;
    // The header and the footer each consist of three texts, numbered 0 to 2. The loop after OK
    // writes them back under the same numbers.
    for (int i = 0; i < 3; ++i) {
        dlg.m_strHeader[i] = m_view.m_pModel->GetHeaderText(i);
        dlg.m_strFooter[i] = m_view.m_pModel->GetFooterText(i);
    }
    FO_FONT font;
    font.m_strFaceName = m_view.m_pModel->GetHeaderFooterFontFace();
    font.m_nHeight = m_view.m_pModel->GetHeaderFooterFontHeight();
    font.m_nPointSize = m_view.m_pModel->GetHeaderFooterFontSize();
    font.m_nWeight = m_view.m_pModel->GetHeaderFooterFontWeight();
    font.m_crColor = m_view.m_pModel->GetHeaderFooterColor();
    dlg.SetFontInfo(font);
    // Up to here this method has only filled the dialog, so leaving now drops the edited texts and
    // the font. After OK the values go straight into the model, without an undo step.
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetFontInfo(font);
    m_view.m_pModel->SetHeaderFooterFontFace(font.m_strFaceName);
    m_view.m_pModel->SetHeaderFooterFontSize(font.m_nPointSize, nullptr);
    m_view.m_pModel->SetHeaderFooterFontWeight(font.m_nWeight);
    m_view.m_pModel->SetHeaderFooterColor(font.m_crColor);
    for (int i = 0; i < 3; ++i) {
        m_view.m_pModel->SetHeaderText(i, dlg.m_strHeader[i]);
        m_view.m_pModel->SetFooterText(i, dlg.m_strFooter[i]);
    }
    m_view.m_pModel->SetModifiedFlag();
    // A page setup chosen inside is applied now that the dialog was confirmed.
    if (dlg.m_bPageSetupChanged && dlg.GetPageSetup()) {
        // The units are applied before the setup is written to the model, and the geometry is
        // recalculated after it, because OnPageGeometryChanged works from the new page.
        m_view.ApplyPageUnits();
        dlg.GetPageSetup()->ApplyToModel(m_view.m_pModel);
        OnPageGeometryChanged();
    } else {
        // With the page size unchanged, redrawing the page area is enough to show the new texts.
        m_view.InvalidateLogicalRect(m_view.GetFormRect());
    }
}

// Call this after page measurements in the model have changed, and only with a model present,
// since it is used here unchecked; both callers test for it first. The canvas is recalculated
// before the scroll layout, then the current zoom is set again at the same percentage, and the
// redraw comes last so that it shows the final layout.
void CFOPropertyDialogs::OnPageGeometryChanged()
{
    m_view.RecalcCanvasRect();
    m_view.UpdateScrollLayout();
    m_view.SetZoomPercent(m_view.GetZoomPercent(), FALSE);
    m_view.m_pModel->NotifyObservers(1000, nullptr);
    m_view.RedrawBackBuffer();
}

namespace {
// The view as the Shapes dialogs see it.
class ViewShapeHost : public CFOShapeDialogHost
{
public:
    // Each call is passed to the view with the shape the dialog names, so the dialog can edit a
    // shape that isn't selected. The pointer is not owned, and the view has to outlive this
    // object.
    explicit ViewShapeHost(CFODrawView* pView) : m_pView(pView) {}
    void EditTextProperties(CFODrawShape* p) override { m_pView->EditTextProperties(p); }
    void EditProtection(CFODrawShape* p) override { m_pView->EditProtection(p); }
    void EditLineProperties(CFODrawShape* p) override { m_pView->EditLineProperties(p); }
    void EditFillProperties(CFODrawShape* p) override { m_pView->EditFillProperties(p); }
    void EditShadow(CFODrawShape* p) override { m_pView->EditShadow(p); }
    void EditEvent(CFODrawShape* p) override { m_pView->EditEvent(p); }
    void EditBullets(CFODrawShape* p) override { m_pView->EditBullets(p); }
    void SelectOnly(CFODrawShape* p) override { m_pView->SelectOnly(p); }

private:
    CFODrawView* m_pView;
};
} // namespace

void CFOPropertyDialogs::OnShapesDialog()
{
    if (!m_view.m_pModel)
        return;
    // Declared before the dialog, which holds a plain pointer to it, so that it is destroyed after
    // the dialog.
    ViewShapeHost host(&m_view);
    CFOShapeActorDlg dlg(&m_view);
    dlg.m_pModel = m_view.m_pModel;
    dlg.m_pView = &host;
    dlg.DoModal();
}

// --- the command table of these dialogs ---

BOOL CFOPropertyDialogs::OnPropertyCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // FALSE lets the command travel on to other handlers, TRUE ends its route. From here on the id
    // is known to be one of this class.
    if (!IsCommand(nID))
        return FALSE;
    // CN_UPDATE_COMMAND_UI is an unsigned constant while nCode is an int, hence the cast for the
    // comparison.
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && pExtra) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        pCmdUI->Enable(IsEnabled(nID, m_view.m_pModel != nullptr, m_view.IsDesignMode(), !m_view.m_selection.IsEmpty()));
        return TRUE;
    }
    // A non-null pHandlerInfo only asks who would handle the command, so no dialog may open in
    // that case.
    if (nCode != CN_COMMAND || pHandlerInfo)
        return FALSE;
    if (nID == kGridProperties) {
        m_view.OnGridProperties();
        return TRUE;
    }
    if (nID == kPageSetup) {
        m_view.OnPageSetup();
        return TRUE;
    }
    if (nID == kPageSettings) {
        m_view.EditPageSettings();
        return TRUE;
    }
    if (nID == kHeaderFooter) {
        m_view.OnHeaderFooter();
        return TRUE;
    }
    if (nID == kShapes) {
        // The condition IsEnabled uses is tested again, because a command can arrive without its
        // menu item or button having been updated first. If it fails, the command still counts as
        // handled.
        if (m_view.m_pModel && m_view.IsDesignMode())
            m_view.OnShapesDialog();
        return TRUE;
    }
    // The rest are shape commands. Without a selected shape or a model they are taken but do
    // nothing.
    CFODrawShape* pFirst = m_view.GetFirstSelectedShape();
    if (!pFirst || !m_view.m_pModel)
        return TRUE;
    if (nID == kCustom) {
        if (m_view.m_selection.GetCount() == 1) {
            m_view.ShowCustomProperty();
            m_view.InvalidateShape(pFirst);
        }
        return TRUE;
    }
    CFOCompList targets;
    // A copy of the selection, not a reference to it: the text command may clear the selection
    // further down, and the redraw at the end still needs the shapes that were in it.
    targets.AddTailList(&m_view.m_selection);
    const BOOL bMany = m_view.m_selection.GetCount() > 1;
    // Source and targets can differ. With a group and a rectangle selected, the group first, the
    // dialog shows the values of the group's first child, but the changes go to the group and the
    // rectangle. A group selected alone is its own source.
    CFODrawShape* pSource = bMany ? GetSelectedInnerShape() : pFirst;
    switch (nID) {
    case kText:
        if (bMany)
            RunTextDialog(pSource, targets);
        else
            m_view.EditTextProperties(pFirst);
        // A shape made invisible leaves the selection.
        if (const CFOCompProperties* p = pFirst->ReadDefaultProperty())
            if (!p->IsVisible())
                m_view.DeselectAll();
        break;
    case kBullets: bMany ? RunBulletsDialog(pSource, targets) : m_view.EditBullets(pFirst); break;
    // For several shapes, arrows are offered only if every selected one is a line, since the
    // chosen arrows are written to all of them.
    case kLine: bMany ? RunLineDialog(pSource, targets, IsSelectionAllLines()) : m_view.EditLineProperties(pFirst); break;
    // With several shapes selected and a picture as the source, the picture's own options open
    // instead of the common fill dialog. For a single shape, pSource is the same as pFirst.
    case kFill:
        if (bMany && !dynamic_cast<CFOImageShape*>(pSource))
            RunFillDialog(pSource, targets);
        else
            m_view.EditFillProperties(pSource);
        break;
    case kShadow: bMany ? RunShadowDialog(pSource, targets) : m_view.EditShadow(pFirst); break;
    case kEvent: bMany ? RunEventDialog(pSource, targets) : m_view.EditEvent(pFirst); break;
    case kProtection: bMany ? RunProtectionDialog(pSource, targets) : m_view.EditProtection(pFirst); break;
    default: break;
    }
    // Reached after a cancelled dialog as well; the shapes are then simply drawn again as they
    // were.
    m_view.InvalidateShapes(targets);
    return TRUE;
}
