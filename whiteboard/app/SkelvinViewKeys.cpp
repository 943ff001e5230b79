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
    // The high bit of the key state marks a key that is down, which makes the returned SHORT
    // negative. The state belongs to the message being handled, not to the keyboard at this
    // instant.
    return ::GetKeyState(key) < 0;
}
}

BOOL CSkelvinView::CtrlHeld() const
{
    // The system's state is just an input: m_keys, which follows key messages and focus changes,
    // gives the answer.
    return m_keys.Ctrl(Held(VK_CONTROL));
}

BOOL CSkelvinView::ShiftHeld() const
{
    return m_keys.Shift(Held(VK_SHIFT));
}

void CSkelvinView::SyncToolbar()
{
    g_pDrawToolBarLink->SyncWithOptions();
}

void CSkelvinView::DisableTip()
{
    Options().DisableTip(TipScreenDrawingKeys);
}

void CSkelvinView::SetPenColourIndex(int index)
{
    CViewTools::SetColourIndex(index);
    // The index is read back instead of using the argument, because callers step by one past the
    // ends without checking, for example to -1 from index 0. The colour must match the index
    // CViewTools has settled on.
    Options().m_clrPen = CViewTools::TableColour(CViewTools::ColourIndex());
}

void CSkelvinView::ZoomOutScreenAware()
{
    CFOMultiPageView::ZoomOut();
    // The engine's step may land under 100 percent; the screen page is then put back to 100, other
    // pages keep the smaller scale.
    if (IsScreenPage() && GetZoomScale() < 1.0)
        SetZoomPercent(100, TRUE);
}

// --- right button and context menu ---

void CSkelvinView::OnRButtonUp(UINT nFlags, CPoint point)
{
    // Remembered before the base class runs, since handling the click there may change the mouse
    // state that decides about the menu below.
    const int state = m_input.m_nState;
    // Opens the span in which OnContextMenu shows at most one menu. Each way out of this method
    // has to close it with EndRightClick.
    m_keys.BeginRightClick();
    CFOMultiPageView::OnRButtonUp(nFlags, point);
    if (IsScreenPage())
    {
        m_keys.EndRightClick();
        if (!HasDrawings())
        {
            OnDrawingClose();
            return;
        }
        // The drawings stay on the screen page, but the zoom has to be back at 100 percent before
        // the view returns to overlay mode over the desktop.
        if (GetZoomScale() > 1.0)
            SetZoomPercent(100, TRUE);
        bSwitchState(DisplayOverlay, FALSE, 0);
        return;
    }
    // On an ordinary page with a tool in use, the menu is asked for here if the base class did not
    // bring it up itself.
    if (state != FO_STATE_IDLE && state != FO_STATE_ROTATE_IDLE && !m_keys.WasMenuShown())
    {
        CPoint pt(point);
        ClientToScreen(&pt);
        // Sent, not posted, so that OnContextMenu has finished before EndRightClick below ends the
        // span its guard relies on.
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(pt.x, pt.y));
    }
    m_keys.EndRightClick();
}

void CSkelvinView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    (void)point;
    // One right click can lead here twice, once from the base class and once from OnRButtonUp; the
    // second request is dropped. The screen page has no context menu, as a right click there ends
    // drawing.
    if (IsScreenPage() || (m_keys.InRightClick() && m_keys.WasMenuShown()))
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS))
        return;
    LangLocalizeMenu(menu.GetSafeHmenu(), IDR_VIEW_POPUPS);
    // Submenus count from 0, so this is the fourth popup of the resource. Reordering the popups
    // there would change which menu opens.
    CMenu* pPopup = menu.GetSubMenu(3);
    if (!pPopup)
        return;
    CColorMenuButton::Replace(pPopup->GetSafeHmenu(), ID_PICK_COLOR);
    // Noted before TrackPopupMenu, which does not return until the menu has closed.
    m_keys.MenuShown();
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Windows closes a popup menu on a click elsewhere only if its program is in the foreground.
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
            // Below 1.25 the wheel goes straight to 100 percent, the same limit as OnZoomOut uses
            // for the screen page.
            if (GetZoomScale() >= 1.25)
                ZoomOutScreenAware();
            else
                SetZoomPercent(100, TRUE);
        }
        else
            CFOMultiPageView::ZoomOut();
        // A zooming turn is used up here and does not scroll the page as well.
        return TRUE;
    }
    // At exactly 100 percent, or with Shift at any scale, the wheel also steps the pen colour: up
    // goes to the previous index, down to the next. The turn is then still passed to the base
    // class.
    if (GetZoomScale() == 1.0 || (nFlags & MK_SHIFT))
    {
        SetPenColourIndex(zDelta > 0 ? CViewTools::ColourIndex() - 1 : CViewTools::ColourIndex() + 1);
        SyncToolbar();
        ApplyPenSettings();
    }
    return CFOMultiPageView::OnMouseWheel(nFlags, zDelta, pt);
}

// --- keys ---

void CSkelvinView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Tracked before the hidden-mode test, so the modifier state stays right while the view
    // ignores keys.
    m_keys.KeyDown(nChar, Held(VK_CONTROL), Held(VK_SHIFT));
    if (m_modes.Mode() == DisplayHidden)
        return;
    // Ctrl+S saves the drawings, as the File menu's Save does: a presenter
    // saves from the board without opening a menu.
    if (nChar == 'S' && CtrlHeld() && !Held(VK_MENU))
    {
        // Posted, so the save starts after this key message is done. The test above excludes Alt
        // because AltGr on many keyboards reports as Ctrl plus Alt.
        if (CWnd* frame = GetTopLevelParent())
            frame->PostMessage(WM_COMMAND, kFileSaveCommand, 0);
        return;
    }
    // Removes selected ink and lets the key go on, so the base class can deal with selected shapes
    // on the same press.
    if (nChar == VK_DELETE)
        DeleteSelectedInk();
    CFOMultiPageView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSkelvinView::OnKillFocus(CWnd* pNewWnd)
{
    // A key released while another window has the focus sends no key-up here, so the tracked keys
    // are told of the loss.
    m_keys.LoseFocus();
    CFOMultiPageView::OnKillFocus(pNewWnd);
}

void CSkelvinView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Most commands run on release, when Ctrl or Shift may already be up. The modifiers used below
    // are therefore those m_keys reports for this key.
    const CViewKeys::Modifiers modifiers = m_keys.KeyUp(nChar, Held(VK_CONTROL), Held(VK_SHIFT));
    if (m_modes.Mode() == DisplayHidden)
        return;
    CFOMultiPageView::OnKeyUp(nChar, nRepCnt, nFlags);
    // Read once after the base class has handled the key; the branches below may arm or disarm
    // tools without changing this value.
    const BOOL bArmed = m_tools.m_nCreateType != 0;
    const BOOL bCtrl = modifiers.ctrl;
    const BOOL bShift = modifiers.shift;

    if (nChar == VK_ESCAPE)
    {
        // Escape also ends the point editing a double-click turned on.
        if (GetEditPointsMode())
        {
            SetEditPointsMode(FALSE);
            RedrawBackBuffer(TRUE, TRUE);
        }
        // Escape backs out one level at a time: an armed tool first gives way to select mode, then
        // the screen page is cleared and closed, and on other pages full screen is left.
        if (bArmed && m_input.m_nState != FO_STATE_IDLE)
        {
            m_boardTools.ForgetSaved();
            EnterSelectMode();
            if (IsScreenPage() && !HasDrawings())
                OnDrawingClose();
        }
        else if (IsScreenPage())
        {
            ClearAll();
            OnDrawingClose();
        }
        else if (g_pMainFrameLink->IsFullScreenBoard())
            g_pMainFrameLink->ToggleFullScreen();
    }
    else if (nChar == VK_F3)
    {
        if (m_boardTools.Current() != DrawToolNone)
        {
            DisableTip();
            RearmCurrentTool();
        }
    }
    else if (nChar == VK_BACK)
        StepUndoList(TRUE);
    else if (nChar == VK_UP || nChar == VK_DOWN)
    {
        // The pen width changes only while a drawing tool is armed, which leaves the arrow keys to
        // the base class's handling in select and pan mode.
        if (bArmed && m_input.m_nState != FO_STATE_PAN_ARMED)
        {
            DisableTip();
            // A reference into the options, so the stepped width is stored there before
            // ApplyPenSettings reads it.
            int& width = Options().m_nPenWidth;
            width = CViewKeys::StepPenWidth(width, nChar == VK_UP);
            ApplyPenSettings();
        }
    }
    else if (nChar == VK_LEFT || nChar == VK_RIGHT)
    {
        if (bArmed && m_input.m_nState != FO_STATE_PAN_ARMED)
        {
            DisableTip();
            SetPenColourIndex(nChar == VK_LEFT ? CViewTools::ColourIndex() - 1 : CViewTools::ColourIndex() + 1);
            SyncToolbar();
            ApplyPenSettings();
        }
    }
    else if (nChar >= '1' && nChar <= '8')
    {
        if (bArmed)
        {
            DisableTip();
            // The key's distance from '1' is the colour index: '1' gives 0 and '8' gives 7.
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
            // With a tool armed, Space moves to the next one in the round; otherwise it brings
            // back the current tool. After select mode the first press therefore returns the old
            // tool and the second one moves on.
            const int next = CViewKeys::NextToolInRound(m_boardTools.Current());
            if (next == DrawToolImage)
            {
                // The picture tool is armed again with the picture it already has, instead of
                // going through SelectDrawingTool.
                m_boardTools.SetCurrent(DrawToolImage);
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
        // Tab cycles the variant of the tool in hand: arrow style for lines, next picture for
        // gallery images, kind of brush for the brush. With another tool it changes nothing.
        if (m_boardTools.Current() == DrawToolLine && (m_tools.m_nCreateType == 24 || m_tools.m_nCreateType == 25))
        {
            Options().m_nArrowStyle = CViewKeys::NextArrowStyle(Options().m_nArrowStyle);
            ApplyPenSettings();
            DisableTip();
        }
        else if (m_tools.m_nCreateType == QV_TYPE_GALLERY_IMAGE)
        {
            // The next picture is found from the current path, so the result must be stored in the
            // options for the next press to move further. The tool's path is set before its cursor
            // is built.
            Options().m_strPictureFile = g_pDrawToolBarLink->GetNextGalleryImage(Options().m_strPictureFile);
            m_boardTools.SetImagePath(Options().m_strPictureFile);
            BuildImageCursor();
            DisableTip();
        }
        else if (m_boardTools.Current() == DrawToolBrush && bArmed)
        {
            Options().m_nBrushKind = CViewKeys::NextBrushKind(Options().m_nBrushKind);
            ApplyPenSettings();
            DisableTip();
        }
    }

    // Ctrl combinations end here whether matched or not, so Ctrl with a letter does not also
    // choose the tool or command that the bare letter stands for.
    if (bCtrl)
    {
        BOOL bMatched = TRUE;
        if (nChar == VK_DELETE)
            ClearAll();
        else if (nChar == 'E')
            OnEraser();
        else if (nChar == VK_OEM_PLUS || nChar == VK_ADD)
            ZoomIn();
        else if (nChar == VK_OEM_MINUS || nChar == VK_SUBTRACT)
        {
            // Keyboard zooming out stops at 100 percent on ordinary pages too, unlike Ctrl with
            // the wheel.
            if (GetZoomScale() > 1.0)
                ZoomOutScreenAware();
        }
        else if (CViewKeys::ColourOfCtrlKey(nChar) >= 0)
            SetPenColourIndex(CViewKeys::ColourOfCtrlKey(nChar));
        else
            bMatched = FALSE;
        if (bMatched)
        {
            ApplyPenSettings();
            SyncToolbar();
            DisableTip();
        }
        return;
    }
    // Zero means the key belongs to no tool. A tool key wins over the letters in the switch below,
    // so a letter added there must not be one ToolOfKey answers.
    if (const int tool = CViewKeys::ToolOfKey(nChar, bShift))
    {
        SelectDrawingTool(tool);
        return;
    }
    switch (nChar)
    {
    case 'H': OnAutoPan(); break;
    case 'I':
        SelectNextGalleryImage();
        if (!Options().m_strPictureFile.IsEmpty())
            ArmImageTool(Options().m_strPictureFile, TRUE);
        break;
    case 'M': OnZoom200(); break;
    default: break;
    }
}

// --- colour, width and style of the selection ---

void CSkelvinView::ApplyToSelection(const std::function<void(CFODrawShape*, ShapeValues&)>& change)
{
    // The callback lists the wanted values for one shape and leaves the shape alone; the changes
    // are made when the macro runs.
    if (m_modes.Mode() == DisplayHidden || !m_pModel)
        return;
    // Every change of every selected shape is one step on the undo list.
    auto pMacro = std::make_unique<CFODirectActionMacro>(m_pModel);
    std::vector<CFODrawShape*> changed;
    for (POSITION pos = GetSelection().GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(GetSelection().GetNext(pos));
        // Shapes without a default property are skipped here, so the callbacks for width and line
        // style can use it without a null test.
        if (!pShape || !pShape->GetDefaultProperty())
            continue;
        ShapeValues values;
        change(pShape, values);
        for (const auto& entry : values)
        {
            // A value the shape already has makes no action. Picking red for a shape that is red
            // already adds nothing to the undo list.
            FO_VALUE current;
            if (pShape->GetPropValue(current, entry.first) && current == entry.second)
                continue;
            if (CFOShapeAction* pAction = FONewShapeValueAction(m_pModel, pShape, entry.second, entry.first))
                pMacro->AddAction(pAction);
        }
        // Kept even when no value differed, so the shape is still selected again and redrawn.
        changed.push_back(pShape);
    }
    // An empty macro is not run, which avoids an undo step with no effect and leaves the modified
    // flag as it was.
    if (!pMacro->GetActions().IsEmpty())
    {
        // Ownership of the macro passes to the model; pMacro is empty from here on.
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
    // One colour goes to pen, text and fill alike, so the callback need not know the kind of
    // shape.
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
        // Widths above 10 count as brush strokes and get 8 more than the chosen width. Choosing 4
        // sets a line of 2 to 4, while a stroke of 16 becomes 12 and is still taken for a brush
        // next time.
        values.push_back({P_ID_PEN_WIDTH, FOMakeIntValue(current > 10 ? width + 8 : width)});
    });
}

void CSkelvinView::ApplyLineStyleToSelection()
{
    const int style = Options().m_nLineStyle;
    ApplyToSelection([&](CFODrawShape* pShape, ShapeValues& values) {
        // Shapes with fill type 1 get pen style 0 whatever style is chosen; the others take the
        // style from the options.
        const BOOL bFilled = pShape->GetDefaultProperty()->GetFillType() == 1;
        values.push_back({P_ID_PEN_STYLE, FOMakeIntValue(bFilled ? 0 : style)});
    });
}

void CSkelvinView::SetSelectionFontFace(const CString& face)
{
    // An empty name leaves the fonts as they are, for instance when no single face was given.
    if (!face.IsEmpty())
        ChangeSelectionProperty(FOMakeStringValue(face), P_ID_FONT_FACE);
}

void CSkelvinView::SetSelectionFontSize(int nPoints)
{
    // Sizes below 2, including 0 and negative ones, are ignored and the selection keeps its size.
    if (nPoints >= 2)
        ChangeSelectionProperty(FOMakeIntValue(nPoints), P_ID_FONT_SIZE);
}
