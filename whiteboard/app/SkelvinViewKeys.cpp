// The page view's keys, mouse wheel, right button and context menu: one key
// per tool, colour, width and arrow style, so a presenter never needs to
// reach for a tool bar.
#include "whiteboard/app/SkelvinView.h"

#include "engine/model/FOActionMacro.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOPropActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "foundation/UiLanguage.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ColorMenuButton.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/res/SkelvinViewRes.h"

namespace {
// The File menu's Save.
const UINT kFileSaveCommand = 57603;

CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

BOOL Held(int key)
{
    return ::GetKeyState(key) < 0;
}
}

BOOL CSkelvinView::CtrlHeld() const
{
    return m_bCtrlSeen ? m_bCtrlHeld : Held(VK_CONTROL);
}

BOOL CSkelvinView::ShiftHeld() const
{
    return m_bShiftSeen ? m_bShiftHeld : Held(VK_SHIFT);
}

void CSkelvinView::SyncToolbar()
{
    if (g_pDrawToolBarLink)
        g_pDrawToolBarLink->SyncWithOptions();
}

void CSkelvinView::DisableTip()
{
    Options().DisableTip(TipScreenDrawingKeys);
}

void CSkelvinView::SetPenColourIndex(int index)
{
    s_nColourIndex = (index % 8 + 8) % 8;
    Options().m_clrPen = TableColour(s_nColourIndex);
}

void CSkelvinView::ZoomOutScreenAware()
{
    CFOMultiPageView::ZoomOut();
    if (IsScreenPage() && m_dZoom < 1.0)
        SetZoomPercent(100, TRUE);
}

// --- right button and context menu ---

void CSkelvinView::OnRButtonUp(UINT nFlags, CPoint point)
{
    const int state = m_input.m_nState;
    // The window's default handling of the button-up also asks for the
    // context menu: one click shows one menu.
    m_bInRightClick = TRUE;
    m_bMenuShown = FALSE;
    CFOMultiPageView::OnRButtonUp(nFlags, point);
    if (IsScreenPage())
    {
        m_bInRightClick = FALSE;
        if (!HasDrawings())
        {
            OnDrawingClose();
            return;
        }
        if (m_dZoom > 1.0)
            SetZoomPercent(100, TRUE);
        bSwitchState(DisplayOverlay, FALSE, 0);
        return;
    }
    if (state != FO_STATE_IDLE && state != FO_STATE_ROTATE_IDLE && !m_bMenuShown)
    {
        CPoint pt(point);
        ClientToScreen(&pt);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(pt.x, pt.y));
    }
    m_bInRightClick = FALSE;
}

void CSkelvinView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    (void)point;
    if (IsScreenPage() || (m_bInRightClick && m_bMenuShown))
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS))
        return;
    LangLocalizeMenu(menu.GetSafeHmenu(), IDR_VIEW_POPUPS);
    CMenu* pPopup = menu.GetSubMenu(3);
    if (!pPopup)
        return;
    CColorMenuButton::Replace(pPopup->GetSafeHmenu(), ID_PICK_COLOR);
    m_bMenuShown = TRUE;
    POINT cursor;
    ::GetCursorPos(&cursor);
    SetForegroundWindow();
    // The frame owns the menu: it asks the view's enable and check rules
    // when the menu opens (a child window's menus are left as they are) and
    // routes the chosen command back to the view.
    CWnd* pOwner = GetParentFrame();
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, pOwner ? pOwner : this);
}

// --- wheel ---

BOOL CSkelvinView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (nFlags & MK_CONTROL)
    {
        if (zDelta > 0)
            ZoomIn();
        else if (IsScreenPage())
        {
            if (m_dZoom >= 1.25)
                ZoomOutScreenAware();
            else
                SetZoomPercent(100, TRUE);
        }
        else
            CFOMultiPageView::ZoomOut();
        return TRUE;
    }
    if (m_dZoom == 1.0 || (nFlags & MK_SHIFT))
    {
        SetPenColourIndex(zDelta > 0 ? s_nColourIndex - 1 : s_nColourIndex + 1);
        SyncToolbar();
        ApplyPenSettings();
    }
    return CFOMultiPageView::OnMouseWheel(nFlags, zDelta, pt);
}

// --- keys ---

void CSkelvinView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL)
        m_bCtrlHeld = m_bCtrlSeen = TRUE;
    else if (nChar == VK_SHIFT)
        m_bShiftHeld = m_bShiftSeen = TRUE;
    else if (nChar != VK_MENU)
    {
        m_nDownKey = nChar;
        m_bDownCtrl = CtrlHeld();
        m_bDownShift = ShiftHeld();
    }
    if (m_nDisplayMode == DisplayHidden)
        return;
    // Ctrl+S saves the drawings, as the File menu's Save does: a presenter
    // saves from the board without opening a menu.
    if (nChar == 'S' && CtrlHeld() && !Held(VK_MENU))
    {
        if (CWnd* frame = GetTopLevelParent())
            frame->PostMessage(WM_COMMAND, kFileSaveCommand, 0);
        return;
    }
    if (nChar == VK_DELETE)
        DeleteSelectedInk();
    CFOMultiPageView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSkelvinView::OnKillFocus(CWnd* pNewWnd)
{
    // Keys released elsewhere send this view no key-up.
    m_bCtrlHeld = m_bShiftHeld = m_bCtrlSeen = m_bShiftSeen = FALSE;
    m_nDownKey = 0;
    CFOMultiPageView::OnKillFocus(pNewWnd);
}

void CSkelvinView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL)
    {
        m_bCtrlHeld = FALSE;
        m_bCtrlSeen = TRUE;
    }
    else if (nChar == VK_SHIFT)
    {
        m_bShiftHeld = FALSE;
        m_bShiftSeen = TRUE;
    }
    if (m_nDisplayMode == DisplayHidden)
        return;
    CFOMultiPageView::OnKeyUp(nChar, nRepCnt, nFlags);
    const BOOL bArmed = m_tools.m_nCreateType != 0;
    // Keys typed quickly (Ctrl+E released a moment after the E) must not
    // lose their modifier, nor keep one already released: the modifiers are
    // read from the key messages in their order, not from the keyboard's
    // state when this key-up is handled, and a key goes with the modifiers it
    // went down with.
    const BOOL bSeenDown = nChar == m_nDownKey;
    const BOOL bCtrl = bSeenDown ? m_bDownCtrl : CtrlHeld();
    const BOOL bShift = bSeenDown ? m_bDownShift : ShiftHeld();
    if (bSeenDown)
        m_nDownKey = 0;

    if (nChar == VK_ESCAPE)
    {
        // Escape also ends the point editing a double-click turned on.
        if (GetEditPointsMode())
        {
            SetEditPointsMode(FALSE);
            RedrawBackBuffer(TRUE, TRUE);
        }
        if (bArmed && m_input.m_nState != FO_STATE_IDLE)
        {
            m_nSavedShapeType = m_nSavedMouseState = 0;
            EnterSelectMode();
            if (IsScreenPage() && !HasDrawings())
                OnDrawingClose();
        }
        else if (IsScreenPage())
        {
            ClearAll();
            OnDrawingClose();
        }
        else if (g_pMainFrameLink && g_pMainFrameLink->IsFullScreenBoard())
            g_pMainFrameLink->ToggleFullScreen();
    }
    else if (nChar == VK_F3)
    {
        if (m_nCurrentTool != DrawToolNone)
        {
            DisableTip();
            RearmCurrentTool();
        }
    }
    else if (nChar == VK_BACK)
        StepUndoList(TRUE);
    else if (nChar == VK_UP || nChar == VK_DOWN)
    {
        if (bArmed && m_input.m_nState != FO_STATE_PAN_ARMED)
        {
            DisableTip();
            int& width = Options().m_nPenWidth;
            width = nChar == VK_UP ? std::min(30, width + 1) : std::max(1, width - 1);
            ApplyPenSettings();
        }
    }
    else if (nChar == VK_LEFT || nChar == VK_RIGHT)
    {
        if (bArmed && m_input.m_nState != FO_STATE_PAN_ARMED)
        {
            DisableTip();
            SetPenColourIndex(nChar == VK_LEFT ? s_nColourIndex - 1 : s_nColourIndex + 1);
            SyncToolbar();
            ApplyPenSettings();
        }
    }
    else if (nChar >= '1' && nChar <= '8')
    {
        if (bArmed)
        {
            DisableTip();
            SetPenColourIndex(static_cast<int>(nChar - '1'));
            ApplyPenSettings();
            SyncToolbar();
        }
    }
    else if (nChar == VK_F1)
        OnShortcutKeys();
    else if (nChar == VK_SPACE)
    {
        DisableTip();
        if (bArmed)
        {
            static const int kCycle[] = {DrawToolLine, DrawToolPolyline, DrawToolPen, DrawToolRecognition,
                                         DrawToolBrush, DrawToolText, DrawToolImage, DrawToolRectangle,
                                         DrawToolEllipse, DrawToolSolidRectangle, DrawToolSolidEllipse};
            const int count = static_cast<int>(sizeof(kCycle) / sizeof(kCycle[0]));
            int next = DrawToolLine;
            for (int i = 0; i < count; ++i)
                if (kCycle[i] == m_nCurrentTool)
                    next = kCycle[(i + 1) % count];
            if (next == DrawToolImage)
            {
                m_nCurrentTool = DrawToolImage;
                RearmCurrentTool();
            }
            else
                SelectDrawingTool(next);
        }
        else
            RearmCurrentTool();
    }
    else if (nChar == VK_TAB)
    {
        if (m_nCurrentTool == DrawToolLine && (m_tools.m_nCreateType == 24 || m_tools.m_nCreateType == 25))
        {
            int& style = Options().m_nArrowStyle;
            style = style >= 8 ? 0 : style + 1;
            ApplyPenSettings();
            DisableTip();
        }
        else if (m_tools.m_nCreateType == QV_TYPE_GALLERY_IMAGE)
        {
            if (g_pDrawToolBarLink)
            {
                Options().m_strPictureFile = g_pDrawToolBarLink->GetNextGalleryImage(Options().m_strPictureFile);
                m_strImagePath = Options().m_strPictureFile;
            }
            BuildImageCursor();
            DisableTip();
        }
        else if (m_nCurrentTool == DrawToolBrush && bArmed)
        {
            int& kind = Options().m_nBrushKind;
            kind = kind >= 4 ? 1 : kind + 1;
            ApplyPenSettings();
            DisableTip();
        }
    }

    if (bCtrl)
    {
        static const struct { UINT key; int colour; } kColourKeys[] = {
            {'R', 0}, {'O', 1}, {'W', 2}, {'G', 3}, {'N', 4}, {'B', 5}, {'P', 6}, {'L', 7},
        };
        BOOL bMatched = TRUE;
        if (nChar == VK_DELETE)
            ClearAll();
        else if (nChar == 'E')
            OnEraser();
        else if (nChar == VK_OEM_PLUS || nChar == VK_ADD)
            ZoomIn();
        else if (nChar == VK_OEM_MINUS || nChar == VK_SUBTRACT)
        {
            if (m_dZoom > 1.0)
                ZoomOutScreenAware();
        }
        else
        {
            bMatched = FALSE;
            for (const auto& entry : kColourKeys)
                if (entry.key == nChar)
                {
                    SetPenColourIndex(entry.colour);
                    bMatched = TRUE;
                }
        }
        if (bMatched)
        {
            ApplyPenSettings();
            SyncToolbar();
            DisableTip();
        }
        return;
    }
    switch (nChar)
    {
    case 'L': SelectDrawingTool(DrawToolLine); break;
    case 'O': SelectDrawingTool(DrawToolPolyline); break;
    case 'P': SelectDrawingTool(DrawToolPen); break;
    case 'G': SelectDrawingTool(DrawToolRecognition); break;
    case 'B': SelectDrawingTool(DrawToolBrush); break;
    case 'T': SelectDrawingTool(DrawToolText); break;
    case 'E': SelectDrawingTool(bShift ? DrawToolSolidEllipse : DrawToolEllipse); break;
    case 'R': SelectDrawingTool(bShift ? DrawToolSolidRectangle : DrawToolRectangle); break;
    case 'H': OnAutoPan(); break;
    case 'I':
        SelectNextGalleryImage();
        if (!Options().m_strPictureFile.IsEmpty())
        {
            m_strImagePath = Options().m_strPictureFile;
            ArmImageTool(Options().m_strPictureFile, TRUE);
        }
        break;
    case 'M': OnZoom200(); break;
    default: break;
    }
}

// --- colour, width and style of the selection ---

void CSkelvinView::ApplyToSelection(const std::function<void(CFODrawShape*, ShapeValues&)>& change)
{
    if (m_nDisplayMode == DisplayHidden || !m_pModel)
        return;
    // Every change of every selected shape is one step on the undo list.
    auto pMacro = std::make_unique<CFODirectActionMacro>(m_pModel);
    std::vector<CFODrawShape*> changed;
    for (POSITION pos = GetSelection().GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(GetSelection().GetNext(pos));
        if (!pShape || !pShape->GetDefaultProperty())
            continue;
        ShapeValues values;
        change(pShape, values);
        for (const auto& entry : values)
        {
            FO_VALUE current;
            if (pShape->GetPropValue(current, entry.first) && current == entry.second)
                continue;
            if (CFOShapeAction* pAction = FONewShapeValueAction(m_pModel, pShape, entry.second, entry.first))
                pMacro->AddAction(pAction);
        }
        changed.push_back(pShape);
    }
    if (!pMacro->GetActions().IsEmpty())
    {
        m_pModel->Do(std::move(pMacro));
        m_pModel->SetModifiedFlag(TRUE);
    }
    // The shapes stay selected, so that the next pick changes them too.
    if (GetSelection().IsEmpty())
        for (CFODrawShape* pShape : changed)
            AddToSelection(pShape);
    for (CFODrawShape* pShape : changed)
    {
        pShape->ResetTrackPen();
        InvalidateShape(pShape);
    }
}

void CSkelvinView::ApplyColorToSelection()
{
    const FO_VALUE colour = FOMakeColorValue(Options().m_clrPen);
    ApplyToSelection([&](CFODrawShape*, ShapeValues& values) {
        values.push_back({P_ID_PEN_COLOR, colour});
        values.push_back({P_ID_TEXT_COLOR, colour});
        values.push_back({P_ID_FILL_COLOR, colour});
    });
}

void CSkelvinView::ApplyLineWidthToSelection()
{
    const int width = Options().m_nPenWidth;
    ApplyToSelection([&](CFODrawShape* pShape, ShapeValues& values) {
        // Brush strokes keep their wider nib.
        const int current = pShape->GetDefaultProperty()->GetPenWidth();
        values.push_back({P_ID_PEN_WIDTH, FOMakeIntValue(current > 10 ? width + 8 : width)});
    });
}

void CSkelvinView::ApplyLineStyleToSelection()
{
    const int style = Options().m_nLineStyle;
    ApplyToSelection([&](CFODrawShape* pShape, ShapeValues& values) {
        const BOOL bFilled = pShape->GetDefaultProperty()->GetFillType() == 1;
        values.push_back({P_ID_PEN_STYLE, FOMakeIntValue(bFilled ? 0 : style)});
    });
}

void CSkelvinView::SetSelectionFontFace(const CString& face)
{
    if (!face.IsEmpty())
        ChangeSelectionProperty(FOMakeStringValue(face), P_ID_FONT_FACE);
}

void CSkelvinView::SetSelectionFontSize(int nPoints)
{
    if (nPoints >= 2)
        ChangeSelectionProperty(FOMakeIntValue(nPoints), P_ID_FONT_SIZE);
}
