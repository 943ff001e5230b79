// The view's property commands: the shape dialogs (text, bullets, line,
// fill, shadow, event, protection), the shape's own custom dialog, the
// grid, the page setup and the shapes list. A shape dialog is filled from
// one shape (the primary selection, or its first child) and, after OK with
// a change, writes the changed values to every target shape as one
// undoable step; the grid and the page setup change the page directly.
#include "engine/view/FODrawView.h"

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
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <memory>

namespace {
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
    explicit OneShape(CFODrawShape* pShape) { list.AddTail(pShape); }
    CFOCompList list;
};

// Collects the changes of one dialog and runs them as one step.
class PropertyStep
{
public:
    PropertyStep(CFODataModel* pModel, const CFOCompList& targets)
        : m_action(new CFOMultiShapePropAction(pModel)), m_targets(targets)
    {
    }
    void Int(int nId, int n) { m_action->AddShapesIntProperty(m_targets, n, nId); }
    void Bool(int nId, BOOL b) { m_action->AddShapesBoolProperty(m_targets, b, nId); }
    void Color(int nId, COLORREF cr) { m_action->AddShapesColorProperty(m_targets, cr, nId); }
    void String(int nId, const CString& s) { m_action->AddShapesStringProperty(m_targets, s, nId); }
    CFOMultiShapePropAction* Release() { return m_action.release(); }

private:
    std::unique_ptr<CFOMultiShapePropAction> m_action;
    const CFOCompList& m_targets;
};
} // namespace

CFODrawShape* CFODrawView::GetSelectedInnerShape() const
{
    CFODrawShape* pShape = GetFirstSelectedShape();
    if (CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape)) {
        if ((dynamic_cast<CFOGroupShape*>(pShape) || dynamic_cast<CFOCompositeShape*>(pShape)) &&
            !pContainer->GetChildren().IsEmpty())
            return pContainer->GetChildren().GetHead();
    }
    return pShape;
}

BOOL CFODrawView::IsLineLike(CFODrawShape* pShape) const
{
    return IsLineShape(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape) != nullptr;
}

BOOL CFODrawView::IsSelectionAllLines() const
{
    if (m_selection.IsEmpty())
        return FALSE;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (!IsLineLike(static_cast<CFODrawShape*>(m_selection.GetNext(pos))))
            return FALSE;
    return TRUE;
}

// --- text ---

void CFODrawView::EditTextProperties(CFODrawShape* pShape)
{
    if (pShape)
        RunTextDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunTextDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOPropTextDlg dlg(this);
    FO_FONT font;
    font.m_strFaceName = p->GetFontFaceName();
    font.m_nHeight = p->GetFontHeight();
    font.m_nPointSize = p->GetFontSize();
    font.m_nWeight = p->GetFontWeight();
    font.m_bItalic = p->IsItalic();
    font.m_bUnderline = p->IsUnderline();
    font.m_bStrikeout = p->IsStrikeOut();
    font.m_crColor = p->GetTextColor();
    dlg.SetFontInfo(font);
    dlg.m_strCaption = dlg.m_strInitCaption = p->GetCaption();
    dlg.m_strName = dlg.m_strInitName = pSource->GetShapeName();
    dlg.m_bFlat = dlg.m_bInitFlat = p->IsFlat();
    dlg.m_bVisible = dlg.m_bInitVisible = p->IsVisible();
    dlg.m_bLocked = dlg.m_bInitLocked = p->IsLocked();
    dlg.m_nHorzAlign = dlg.m_nInitHorzAlign = p->GetTextHorzAlign();
    dlg.m_nVertAlign = dlg.m_nInitVertAlign = p->GetTextVertAlign();
    dlg.m_bMultiLine = dlg.m_bInitMultiLine = p->IsMultiLine();
    dlg.m_crText = dlg.m_crInitText = p->GetTextColor();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    dlg.GetFontInfo(font);
    PropertyStep step(m_pModel, targets);
    // The font always: with several shapes every one gets the same font.
    step.String(P_ID_FONT_FACE, font.m_strFaceName);
    step.Int(P_ID_FONT_SIZE, font.m_nPointSize);
    step.Bool(P_ID_ITALIC, font.m_bItalic);
    step.Bool(P_ID_STRIKEOUT, font.m_bStrikeout);
    step.Bool(P_ID_UNDERLINE, font.m_bUnderline);
    step.Int(P_ID_FONT_WEIGHT, font.m_nWeight);
    if (dlg.m_crText != dlg.m_crInitText)
        step.Color(P_ID_TEXT_COLOR, dlg.m_crText);
    if (dlg.m_bLocked != dlg.m_bInitLocked)
        step.Bool(P_ID_LOCKED, dlg.m_bLocked);
    if (dlg.m_nHorzAlign != dlg.m_nInitHorzAlign)
        step.Int(P_ID_TEXT_HORZ_ALIGN, dlg.m_nHorzAlign);
    if (dlg.m_nVertAlign != dlg.m_nInitVertAlign)
        step.Int(P_ID_TEXT_VERT_ALIGN, dlg.m_nVertAlign);
    if (dlg.m_bMultiLine != dlg.m_bInitMultiLine)
        step.Bool(P_ID_MULTI_LINE, dlg.m_bMultiLine);
    if (dlg.m_bVisible != dlg.m_bInitVisible)
        step.Bool(P_ID_VISIBLE, dlg.m_bVisible);
    if (dlg.m_bFlat != dlg.m_bInitFlat)
        step.Bool(P_ID_FLAT, dlg.m_bFlat);
    if (dlg.m_strCaption != dlg.m_strInitCaption)
        step.String(P_ID_CAPTION, dlg.m_strCaption);
    if (dlg.m_strName != dlg.m_strInitName)
        step.String(P_ID_NAME, dlg.m_strName);
    Execute(step.Release());
}

// --- bullets ---

void CFODrawView::EditBullets(CFODrawShape* pShape)
{
    if (pShape)
        RunBulletsDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunBulletsDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOTextBulletDlg dlg(this);
    dlg.m_nBulletType = dlg.m_nInitBulletType = p->GetBulletType();
    dlg.m_crBullet = dlg.m_crInitBullet = p->GetBulletColor();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    if (dlg.m_nBulletType != dlg.m_nInitBulletType)
        step.Int(P_ID_BULLET_TYPE, dlg.m_nBulletType);
    if (dlg.m_crBullet != dlg.m_crInitBullet)
        step.Color(P_ID_BULLET_COLOR, dlg.m_crBullet);
    Execute(step.Release());
}

// --- line ---

void CFODrawView::EditLineProperties(CFODrawShape* pShape)
{
    if (pShape)
        RunLineDialog(pShape, OneShape(pShape).list, IsLineLike(pShape));
}

void CFODrawView::RunLineDialog(CFODrawShape* pSource, const CFOCompList& targets, BOOL bArrows)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOPropLineDlg dlg(this);
    dlg.m_bArrows = bArrows;
    dlg.m_crLine = dlg.m_crInitLine = p->GetPenColor();
    dlg.m_nLineWidth = dlg.m_nInitLineWidth = p->IsNoPen() ? 0 : p->GetPenWidth();
    dlg.m_nLineType = dlg.m_nInitLineType = p->GetPenStyle();
    dlg.m_nStartArrow = dlg.m_nInitStartArrow = p->GetStartArrow();
    dlg.m_nEndArrow = dlg.m_nInitEndArrow = p->GetEndArrow();
    dlg.m_nStartWidth = dlg.m_nInitStartWidth = p->GetStartArrowWidth();
    dlg.m_nEndWidth = dlg.m_nInitEndWidth = p->GetEndArrowWidth();
    dlg.m_nStartLength = dlg.m_nInitStartLength = p->GetStartArrowLength();
    dlg.m_nEndLength = dlg.m_nInitEndLength = p->GetEndArrowLength();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    if (dlg.m_crLine != dlg.m_crInitLine)
        step.Color(P_ID_PEN_COLOR, dlg.m_crLine);
    const struct
    {
        int nId;
        int nValue;
        int nInit;
    } arrows[] = {
        {P_ID_START_ARROW, dlg.m_nStartArrow, dlg.m_nInitStartArrow},
        {P_ID_END_ARROW, dlg.m_nEndArrow, dlg.m_nInitEndArrow},
        {P_ID_START_ARROW_WIDTH, dlg.m_nStartWidth, dlg.m_nInitStartWidth},
        {P_ID_END_ARROW_WIDTH, dlg.m_nEndWidth, dlg.m_nInitEndWidth},
        {P_ID_START_ARROW_LENGTH, dlg.m_nStartLength, dlg.m_nInitStartLength},
        {P_ID_END_ARROW_LENGTH, dlg.m_nEndLength, dlg.m_nInitEndLength},
    };
    for (const auto& a : arrows)
        if (a.nValue != a.nInit)
            step.Int(a.nId, a.nValue);
    const BOOL bWidthChanged = dlg.m_nLineWidth != dlg.m_nInitLineWidth;
    if (dlg.m_nLineType != 0) {
        if (bWidthChanged)
            step.Int(P_ID_PEN_WIDTH, dlg.m_nLineWidth);
        if (dlg.m_nLineType != dlg.m_nInitLineType)
            step.Int(P_ID_PEN_STYLE, dlg.m_nLineType);
    } else {
        if (dlg.m_nInitLineType != 0)
            step.Int(P_ID_PEN_STYLE, 0);
        // A solid line of width 0 is no line at all; any other width is.
        if (bWidthChanged) {
            step.Bool(P_ID_NO_PEN, dlg.m_nLineWidth == 0);
            step.Int(P_ID_PEN_WIDTH, dlg.m_nLineWidth);
        }
    }
    Execute(step.Release());
}

// --- fill ---

void CFODrawView::EditFillProperties(CFODrawShape* pShape)
{
    if (!pShape)
        return;
    // A picture has its own options instead of a fill.
    if (dynamic_cast<CFOImageShape*>(pShape)) {
        pShape->SetOwnerWnd(this);
        pShape->EditOptions();
        InvalidateShape(pShape);
        return;
    }
    RunFillDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunFillDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOFillEffectDlg dlg(this);
    dlg.m_crFill = dlg.m_crInitFill = p->GetFillColor();
    dlg.m_crPattern = dlg.m_crInitPattern = p->GetPatternColor();
    dlg.m_nFillType = dlg.m_nInitFillType = p->GetFillType();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    if (dlg.m_crFill != dlg.m_crInitFill)
        step.Color(P_ID_FILL_COLOR, dlg.m_crFill);
    if (dlg.m_crPattern != dlg.m_crInitPattern)
        step.Color(P_ID_PATTERN_COLOR, dlg.m_crPattern);
    if (dlg.m_nFillType != dlg.m_nInitFillType)
        step.Int(P_ID_FILL_TYPE, dlg.m_nFillType);
    Execute(step.Release());
}

// --- shadow ---

void CFODrawView::EditShadow(CFODrawShape* pShape)
{
    if (pShape)
        RunShadowDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunShadowDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOPropShadowDlg dlg(this);
    dlg.m_crFill = dlg.m_crInitFill = p->GetShadowColor();
    dlg.m_crPattern = dlg.m_crInitPattern = p->GetShadowPatternColor();
    dlg.m_nFillType = dlg.m_nInitFillType = p->IsShadow() ? p->GetShadowFillType() : 0;
    dlg.m_nOffsetX = dlg.m_nInitOffsetX = p->GetShadowOffsetX();
    dlg.m_nOffsetY = dlg.m_nInitOffsetY = p->GetShadowOffsetY();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    if (dlg.m_crFill != dlg.m_crInitFill)
        step.Color(P_ID_SHADOW_COLOR, dlg.m_crFill);
    if (dlg.m_crPattern != dlg.m_crInitPattern)
        step.Color(P_ID_SHADOW_PATTERN_COLOR, dlg.m_crPattern);
    if (dlg.m_nFillType != dlg.m_nInitFillType)
        step.Int(P_ID_SHADOW_FILL_TYPE, dlg.m_nFillType);
    if (dlg.m_nOffsetX != dlg.m_nInitOffsetX)
        step.Int(P_ID_SHADOW_OFFSET_X, dlg.m_nOffsetX);
    if (dlg.m_nOffsetY != dlg.m_nInitOffsetY)
        step.Int(P_ID_SHADOW_OFFSET_Y, dlg.m_nOffsetY);
    // Type 0 is no shadow; any other type shows one.
    if (dlg.m_nFillType != dlg.m_nInitFillType)
        step.Bool(P_ID_SHADOW, dlg.m_nFillType != 0);
    Execute(step.Release());
}

// --- event ---

void CFODrawView::EditEvent(CFODrawShape* pShape)
{
    if (pShape)
        RunEventDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunEventDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOHyLinkProp dlg(this);
    dlg.m_nAction = dlg.m_nInitAction = p->GetClickAction();
    dlg.m_strAction = dlg.m_strInitAction = p->GetClickTarget();
    dlg.m_nCursor = dlg.m_nInitCursor = p->GetCursorKind();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    if (dlg.m_nAction != dlg.m_nInitAction)
        step.Int(P_ID_CLICK_ACTION, dlg.m_nAction);
    if (dlg.m_nCursor != dlg.m_nInitCursor)
        step.Int(P_ID_CURSOR, dlg.m_nCursor);
    if (dlg.m_strAction != dlg.m_strInitAction)
        step.String(P_ID_CLICK_TARGET, dlg.m_strAction);
    Execute(step.Release());
}

// --- protection ---

void CFODrawView::EditProtection(CFODrawShape* pShape)
{
    if (pShape)
        RunProtectionDialog(pShape, OneShape(pShape).list);
}

void CFODrawView::RunProtectionDialog(CFODrawShape* pSource, const CFOCompList& targets)
{
    const CFOCompProperties* p = pSource ? pSource->ReadDefaultProperty() : nullptr;
    if (!p || !m_pModel)
        return;
    CFOPropProtectDlg dlg(this);
    dlg.m_bNoResize = dlg.m_bInitNoResize = p->IsNoResize();
    dlg.m_bNoSelect = dlg.m_bInitNoSelect = p->IsNoSelect();
    dlg.m_bNoMove = dlg.m_bInitNoMove = p->IsNoMove();
    dlg.m_bNoRotate = dlg.m_bInitNoRotate = p->IsNoRotate();
    dlg.m_bNoPrint = dlg.m_bInitNoPrint = p->IsNoPrint();
    dlg.m_bNoCopy = dlg.m_bInitNoCopy = p->IsNoCopy();
    dlg.m_bNoDelete = dlg.m_bInitNoDelete = p->IsNoDelete();
    dlg.m_bAspect = dlg.m_bInitAspect = p->IsKeepAspect();
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    PropertyStep step(m_pModel, targets);
    const struct
    {
        int nId;
        BOOL bValue;
        BOOL bInit;
    } flags[] = {
        {P_ID_NO_COPY, dlg.m_bNoCopy, dlg.m_bInitNoCopy},       {P_ID_NO_DELETE, dlg.m_bNoDelete, dlg.m_bInitNoDelete},
        {P_ID_NO_MOVE, dlg.m_bNoMove, dlg.m_bInitNoMove},       {P_ID_NO_PRINT, dlg.m_bNoPrint, dlg.m_bInitNoPrint},
        {P_ID_NO_RESIZE, dlg.m_bNoResize, dlg.m_bInitNoResize}, {P_ID_NO_ROTATE, dlg.m_bNoRotate, dlg.m_bInitNoRotate},
        {P_ID_NO_SELECT, dlg.m_bNoSelect, dlg.m_bInitNoSelect}, {P_ID_KEEP_ASPECT, dlg.m_bAspect, dlg.m_bInitAspect},
    };
    for (const auto& f : flags)
        if (f.bValue != f.bInit)
            step.Bool(f.nId, f.bValue);
    Execute(step.Release());
}

// --- the page's own dialogs ---

void CFODrawView::ShowCustomProperty()
{
    CFODrawShape* pShape = GetFirstSelectedShape();
    if (!pShape)
        return;
    pShape->SetOwnerWnd(this);
    pShape->DoCustomProperty();
}

void CFODrawView::EditPageSettings()
{
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (!pForm)
        return;
    std::unique_ptr<CFOMultiModelPropAction> pAction(m_pModel->NewModelPropAction());
    if (m_pModel->GetFormMode()) {
        CFOFormPropDlg dlg(this);
        FO_FONT font;
        font.m_strFaceName = pForm->GetFontFaceName();
        font.m_nHeight = pForm->GetFontHeight();
        font.m_nPointSize = pForm->GetFontSize();
        font.m_nWeight = pForm->GetFontWeight();
        font.m_bItalic = pForm->IsItalic();
        font.m_bUnderline = pForm->IsUnderline();
        font.m_bStrikeout = pForm->IsStrikeOut();
        font.m_crColor = pForm->GetTextColor();
        dlg.SetFontInfo(font);
        dlg.m_b3DBorder = dlg.m_bInit3DBorder = pForm->Is3DBorder();
        dlg.m_bCloseBox = dlg.m_bInitCloseBox = pForm->IsCloseBox();
        dlg.m_bMinBox = dlg.m_bInitMinBox = pForm->IsMinBox();
        dlg.m_bMaxBox = dlg.m_bInitMaxBox = pForm->IsMaxBox();
        dlg.m_bHelpBox = dlg.m_bInitHelpBox = pForm->IsHelpBox();
        dlg.m_bIcon = dlg.m_bInitIcon = pForm->IsIcon();
        dlg.m_bTitleBar = dlg.m_bInitTitleBar = pForm->IsTitleBar();
        dlg.m_strCaption = dlg.m_strInitCaption = pForm->GetCaption();
        dlg.m_crFill = dlg.m_crInitFill = pForm->GetPageColor();
        dlg.m_crPattern = dlg.m_crInitPattern = pForm->GetPatternColor();
        dlg.m_nFillType = dlg.m_nInitFillType = pForm->GetFillType();
        if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
            return;
        dlg.GetFontInfo(font);
        pAction->AddStringProperty(font.m_strFaceName, P_ID_FORM_FONT_FACE);
        pAction->AddIntProperty(font.m_nPointSize, P_ID_FORM_FONT_SIZE);
        pAction->AddBoolProperty(font.m_bItalic, P_ID_FORM_ITALIC);
        pAction->AddBoolProperty(font.m_bStrikeout, P_ID_FORM_STRIKEOUT);
        pAction->AddBoolProperty(font.m_bUnderline, P_ID_FORM_UNDERLINE);
        pAction->AddIntProperty(font.m_nWeight, P_ID_FORM_FONT_WEIGHT);
        pAction->AddIntProperty(font.m_nHeight, P_ID_FORM_FONT_HEIGHT);
        if (dlg.m_crFont != dlg.m_crInitFont)
            pAction->AddColorProperty(dlg.m_crFont, P_ID_FORM_TEXT_COLOR);
        const struct
        {
            int nId;
            BOOL bValue;
            BOOL bInit;
        } flags[] = {
            {P_ID_FORM_CLOSE_BOX, dlg.m_bCloseBox, dlg.m_bInitCloseBox},
            {P_ID_FORM_HELP_BOX, dlg.m_bHelpBox, dlg.m_bInitHelpBox},
            {P_ID_FORM_MAX_BOX, dlg.m_bMaxBox, dlg.m_bInitMaxBox},
            {P_ID_FORM_MIN_BOX, dlg.m_bMinBox, dlg.m_bInitMinBox},
            {P_ID_FORM_TITLE_BAR, dlg.m_bTitleBar, dlg.m_bInitTitleBar},
            {P_ID_FORM_3D_BORDER, dlg.m_b3DBorder, dlg.m_bInit3DBorder},
            {P_ID_FORM_ICON, dlg.m_bIcon, dlg.m_bInitIcon},
        };
        for (const auto& f : flags)
            if (f.bValue != f.bInit)
                pAction->AddBoolProperty(f.bValue, f.nId);
        if (dlg.m_strCaption != dlg.m_strInitCaption)
            pAction->AddStringProperty(dlg.m_strCaption, P_ID_FORM_CAPTION);
        if (dlg.m_crFill != dlg.m_crInitFill)
            pAction->AddColorProperty(dlg.m_crFill, P_ID_FORM_PAGE_COLOR);
        if (dlg.m_crPattern != dlg.m_crInitPattern)
            pAction->AddColorProperty(dlg.m_crPattern, P_ID_FORM_PATTERN_COLOR);
        if (dlg.m_nFillType != dlg.m_nInitFillType)
            pAction->AddIntProperty(dlg.m_nFillType, P_ID_FORM_FILL_TYPE);
    } else {
        CFOPagePropDlg dlg(this);
        dlg.m_strCaption = dlg.m_strInitCaption = pForm->GetCaption();
        dlg.m_crFill = dlg.m_crInitFill = pForm->GetPageColor();
        dlg.m_crPattern = dlg.m_crInitPattern = pForm->GetPatternColor();
        dlg.m_nFillType = dlg.m_nInitFillType = pForm->GetFillType();
        dlg.m_crBack = dlg.m_crInitBack = pForm->GetBackColor();
        if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
            return;
        if (dlg.m_strCaption != dlg.m_strInitCaption)
            pAction->AddStringProperty(dlg.m_strCaption, P_ID_FORM_CAPTION);
        if (dlg.m_crFill != dlg.m_crInitFill)
            pAction->AddColorProperty(dlg.m_crFill, P_ID_FORM_PAGE_COLOR);
        if (dlg.m_crPattern != dlg.m_crInitPattern)
            pAction->AddColorProperty(dlg.m_crPattern, P_ID_FORM_PATTERN_COLOR);
        if (dlg.m_nFillType != dlg.m_nInitFillType)
            pAction->AddIntProperty(dlg.m_nFillType, P_ID_FORM_FILL_TYPE);
        if (dlg.m_crBack != dlg.m_crInitBack)
            pAction->AddColorProperty(dlg.m_crBack, P_ID_FORM_BACK_COLOR);
    }
    Execute(pAction.release());
    RedrawBackBuffer();
}

void CFODrawView::OnGridProperties()
{
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (!pForm)
        return;
    CFOGridPropDlg dlg(this);
    dlg.m_nHorzSpacing = pForm->GetGridX();
    dlg.m_nVertSpacing = pForm->GetGridY();
    dlg.m_crGrid = pForm->GetGridColor();
    dlg.m_bGridVisible = pForm->IsGridVisible();
    dlg.m_bSnapToGrid = pForm->IsSnapToGrid();
    dlg.m_bGlueToHandles = m_tools.m_bSnapToSpots;
    if (dlg.DoModal() != IDOK)
        return;
    // Settings of the page, not of its drawing: no undo step.
    pForm->SetGridX(dlg.m_nHorzSpacing);
    pForm->SetGridY(dlg.m_nVertSpacing);
    pForm->ReleaseGridPen();
    pForm->SetGridColor(dlg.m_crGrid);
    pForm->SetGridVisible(dlg.m_bGridVisible);
    pForm->SetSnapToGrid(dlg.m_bSnapToGrid);
    m_tools.m_bSnapToSpots = dlg.m_bGlueToHandles;
    m_pModel->SetModifiedFlag();
    m_pModel->NotifyObservers(1000, nullptr);
    RedrawBackBuffer();
}

void CFODrawView::OnPageSetup()
{
    if (!m_pModel)
        return;
    ApplyPageUnits();
    CFOPageSetupDialog dlg(PSD_MARGINS, this);
    dlg.LoadFromModel(m_pModel);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
        dlg.ApplyToModel(m_pModel);
        OnPageGeometryChanged();
    } else if (nResult != IDCANCEL) {
        AfxMessageBox(LangLoadString(IDS_FO_NO_PRINTER), MB_OK | MB_ICONINFORMATION);
    }
}

void CFODrawView::OnHeaderFooter()
{
    if (!m_pModel)
        return;
    CFOPrintHeaderFooterDlg dlg(this);
    dlg.m_pModel = m_pModel;
    for (int i = 0; i < 3; ++i) {
        dlg.m_strHeader[i] = m_pModel->GetHeaderText(i);
        dlg.m_strFooter[i] = m_pModel->GetFooterText(i);
    }
    FO_FONT font;
    font.m_strFaceName = m_pModel->GetHeaderFooterFontFace();
    font.m_nHeight = m_pModel->GetHeaderFooterFontHeight();
    font.m_nPointSize = m_pModel->GetHeaderFooterFontSize();
    font.m_nWeight = m_pModel->GetHeaderFooterFontWeight();
    font.m_crColor = m_pModel->GetHeaderFooterColor();
    dlg.SetFontInfo(font);
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetFontInfo(font);
    m_pModel->SetHeaderFooterFontFace(font.m_strFaceName);
    m_pModel->SetHeaderFooterFontSize(font.m_nPointSize, nullptr);
    m_pModel->SetHeaderFooterFontWeight(font.m_nWeight);
    m_pModel->SetHeaderFooterColor(font.m_crColor);
    for (int i = 0; i < 3; ++i) {
        m_pModel->SetHeaderText(i, dlg.m_strHeader[i]);
        m_pModel->SetFooterText(i, dlg.m_strFooter[i]);
    }
    m_pModel->SetModifiedFlag();
    // A page setup chosen inside is applied now that the dialog was confirmed.
    if (dlg.m_bPageSetupChanged && dlg.GetPageSetup()) {
        ApplyPageUnits();
        dlg.GetPageSetup()->ApplyToModel(m_pModel);
        OnPageGeometryChanged();
    } else {
        InvalidateLogicalRect(GetFormRect());
    }
}

void CFODrawView::OnPageGeometryChanged()
{
    RecalcCanvasRect();
    UpdateScrollLayout();
    SetZoomPercent(GetZoomPercent(), FALSE);
    m_pModel->NotifyObservers(1000, nullptr);
    RedrawBackBuffer();
}

namespace {
// The view as the Shapes dialogs see it.
class ViewShapeHost : public CFOShapeDialogHost
{
public:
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

void CFODrawView::OnShapesDialog()
{
    if (!m_pModel)
        return;
    ViewShapeHost host(this);
    CFOShapeActorDlg dlg(this);
    dlg.m_pModel = m_pModel;
    dlg.m_pView = &host;
    dlg.DoModal();
}

// --- the command table of these dialogs ---

BOOL CFODrawView::OnPropertyCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    switch (nID) {
    case kText: case kBullets: case kLine: case kFill: case kShadow: case kEvent: case kProtection: case kCustom:
    case kGridProperties: case kPageSetup: case kShapes: case kPageSettings: case kHeaderFooter:
        break;
    default:
        return FALSE;
    }
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && pExtra) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        if (nID == kShapes)
            pCmdUI->Enable(m_pModel && IsDesignMode());
        else if (nID == kGridProperties || nID == kPageSetup || nID == kPageSettings || nID == kHeaderFooter)
            pCmdUI->Enable(m_pModel != nullptr);
        else
            pCmdUI->Enable(!m_selection.IsEmpty());
        return TRUE;
    }
    if (nCode != CN_COMMAND || pHandlerInfo)
        return FALSE;
    if (nID == kGridProperties) {
        OnGridProperties();
        return TRUE;
    }
    if (nID == kPageSetup) {
        OnPageSetup();
        return TRUE;
    }
    if (nID == kPageSettings) {
        EditPageSettings();
        return TRUE;
    }
    if (nID == kHeaderFooter) {
        OnHeaderFooter();
        return TRUE;
    }
    if (nID == kShapes) {
        if (m_pModel && IsDesignMode())
            OnShapesDialog();
        return TRUE;
    }
    CFODrawShape* pFirst = GetFirstSelectedShape();
    if (!pFirst || !m_pModel)
        return TRUE;
    if (nID == kCustom) {
        if (m_selection.GetCount() == 1) {
            ShowCustomProperty();
            InvalidateShape(pFirst);
        }
        return TRUE;
    }
    CFOCompList targets;
    targets.AddTailList(&m_selection);
    const BOOL bMany = m_selection.GetCount() > 1;
    CFODrawShape* pSource = bMany ? GetSelectedInnerShape() : pFirst;
    switch (nID) {
    case kText:
        if (bMany)
            RunTextDialog(pSource, targets);
        else
            EditTextProperties(pFirst);
        // A shape made invisible leaves the selection.
        if (const CFOCompProperties* p = pFirst->ReadDefaultProperty())
            if (!p->IsVisible())
                DeselectAll();
        break;
    case kBullets: bMany ? RunBulletsDialog(pSource, targets) : EditBullets(pFirst); break;
    case kLine: bMany ? RunLineDialog(pSource, targets, IsSelectionAllLines()) : EditLineProperties(pFirst); break;
    case kFill:
        if (bMany && !dynamic_cast<CFOImageShape*>(pSource))
            RunFillDialog(pSource, targets);
        else
            EditFillProperties(pSource);
        break;
    case kShadow: bMany ? RunShadowDialog(pSource, targets) : EditShadow(pFirst); break;
    case kEvent: bMany ? RunEventDialog(pSource, targets) : EditEvent(pFirst); break;
    case kProtection: bMany ? RunProtectionDialog(pSource, targets) : EditProtection(pFirst); break;
    default: break;
    }
    InvalidateShapes(targets);
    return TRUE;
}
