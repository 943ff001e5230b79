// The whiteboard's one view: the engine's multi-page view over the document's
// pages, with the presentation tool's display modes and drawing tools.
//
// The view keeps the window and routes its messages; the state lives in its
// parts, each with files of its own:
//   ViewDisplayModes   display modes, their switches and the desktop picture
//   ViewTools          the tools, their re-arm rule, pens and line ends
//                      (ToolCursors: the pointers drawn for them)
//   ViewKeys           modifiers, the right button's menu, the key tables
//   ViewInkLayer       the digital ink overlay over the view
//   ViewGallery        the picture tool's gallery
// The view's own files, by topic:
//   SkelvinView.cpp          lifecycle, painting, background, size, cursors
//   SkelvinViewModes.cpp     display-mode switches, zoom pan, edge scrolling
//   SkelvinViewTools.cpp     arming tools, button-up and text editing, clearing
//   SkelvinViewKeys.cpp      keys, wheel, right button and context menu
//   SkelvinViewCommands.cpp  the commands of the message map
//   SkelvinViewInk.cpp       the ink layer following the page and the tools
#pragma once

#include "engine/base/DefaultShapeStyle.h"
#include "engine/base/FOValue.h"
#include "engine/view/FOMultiPageView.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CollTransWnd.h"
#include "whiteboard/app/ViewDisplayModes.h"
#include "whiteboard/app/ViewInkLayer.h"
#include "whiteboard/app/ViewKeys.h"
#include "whiteboard/app/ViewTools.h"

#include <functional>
#include <utility>
#include <vector>

class CExtDataModel;
class CFOBaseEndObject;

class CSkelvinView : public CFOMultiPageView, public ISkelvinViewLink
{
    DECLARE_DYNCREATE(CSkelvinView)
public:
    enum { ScreenPageId = 1000, ZoomPanState = 999 };

    CSkelvinView();
    ~CSkelvinView() override;

    // --- display modes and the screen page (SkelvinViewModes.cpp) ---
    BOOL bSwitchState(int mode, BOOL armTool, int zoomKind) override;
    void XSaveScreen();
    BOOL SetScreenBackground(int kind, COLORREF colour, const CString& path);
    void ApplyTransparency() override;
    BOOL HasDrawings() override;
    void EndScreenDrawing() override;
    afx_msg void OnDrawingClose() override;
    afx_msg void OnReturn();
    int GetDisplayMode() const override { return m_modes.Mode(); }
    BOOL IsScreenFrozen() const { return m_modes.IsFrozen(); }
    BOOL IsScreenPage() const;
    // The frame window the view lives in (its top-level parent).
    CWnd* GetFrameWnd() const;
    BOOL IsFrameVisible() const;

    // --- drawing tools (SkelvinViewTools.cpp) ---
    // A tool the view's own keys and commands pick: outside drawing mode
    // through the tools controller, which switches the display mode and arms
    // it here; in drawing mode armed at once.
    BOOL SelectDrawingTool(int index);
    BOOL ArmDrawingTool(int index) override;
    void ApplyPenSettings() override;
    static void ArrowStyleToLineEnds(int style, int& start, int& end)
    {
        CViewTools::ArrowStyleToLineEnds(style, start, end);
    }
    static CFOBaseEndObject* CreateLineEndObject(int index) { return CViewTools::CreateLineEndObject(index); }
    void SetLineEndsFromPen(int index, const DefaultShapeStyle& style);
    void BuildToolCursor(int index, const DefaultShapeStyle& style);
    BOOL ArmImageTool(const CString& path, BOOL fromGallery);
    void BuildImageCursor();
    void SelectNextGalleryImage();
    BOOL ClearAll() override;
    void MoveAllShapes() override;
    // The pen colour of a colour-table position (0..7).
    static COLORREF TableColour(int index) { return CViewTools::TableColour(index); }
    static int GetColourIndex() { return CViewTools::ColourIndex(); }
    static void SetColourIndex(int index) { CViewTools::SetColourIndex(index); }
    // Set by the drawing tool bar to whether Ctrl was held at a tool click.
    static void SetStickyTool(BOOL sticky) { CViewTools::SetSticky(sticky); }
    static BOOL GetStickyTool() { return CViewTools::Sticky(); }
    int GetCurrentTool() const override { return m_boardTools.Current(); }
    int GetSavedShapeType() const { return m_boardTools.Saved().type; }
    int GetSavedMouseState() const { return m_boardTools.Saved().state; }
    BOOL HasCustomCursor() const { return m_boardTools.ShowsCursor(); }
    HCURSOR GetCustomCursor() const { return m_boardTools.Cursor(); }
    const CString& GetImagePath() const { return m_boardTools.ImagePath(); }

    // --- what the tools controller and the frame ask (SkelvinViewLink.cpp) ---
    BOOL IsToolArmed() const override;
    int GetCurrentPageId() const override;
    double GetZoomFactor() const override { return GetZoomScale(); }
    HWND GetOverlayWnd() const override;
    HWND GetViewWnd() const override { return m_hWnd; }
    void InsertCapturedBitmap(HBITMAP hBitmap) override;
    HDC GetFrozenScreenDC() override { return m_modes.IsFrozen() ? ScreenDC() : nullptr; }

    // --- keys and selection styles (SkelvinViewKeys.cpp) ---
    void ApplyColorToSelection() override;
    void ApplyLineWidthToSelection() override;
    void ApplyLineStyleToSelection() override;
    void SetSelectionFontFace(const CString& face) override;
    void SetSelectionFontSize(int nPoints) override;

    // --- the digital ink layer (SkelvinViewInk.cpp) ---
    // Creates the ink overlay over the view (digital-ink option on a Tablet
    // PC) or drops it.
    void SetupInkOverlay() override;
    void ReattachInkOverlay() override;
    // The overlay draws the ink zoomed and scrolled with the page.
    void UpdateInkTransform();
    // Deletes the page's strokes within 30 ink-space units of the client
    // point and repaints where they were.
    void EraseInkAt(int x, int y);
    // Deletes the overlay's selected strokes; TRUE when there were any.
    BOOL DeleteSelectedInk();
    // The overlay (not counted for the caller); null without an ink layer.
    IInkOverlay* GetInkOverlay() const { return m_ink.Overlay(); }
    InkOverlayEvents& GetInkEvents() { return m_ink.Events(); }
    void SelectAll() override;
    void OnSelectionHook(int nCode) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void ClampScrollPosition(CPoint& pt) override;

    // --- engine overrides ---
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void EndTextEdit() override;
    // A dropped gallery picture becomes a picture shape of its file; other
    // tool-box items are placed as the engine places them.
    CFODrawShape* PlaceToolBoxItem(IDataObject* pData) override;
    void OnZoomChanged() override;
    // A shown collection window lies over the desktop: the desktop is taken
    // again without it before the page is magnified.
    void ZoomIn() override;
    void OnEraseAt(int x, int y) override;
    void RenderBackBuffer() override;
    void FillPageBackground(CDC* pDC, const CRect& rc) override;
    void DrawPageBackground(CDC* pDC, const CRect& rc) override;
    void SetCursorById(UINT nId) override;
    void SetSystemCursor(LPCTSTR lpszId) override;
    void OnCursorApplied() override;
    void AfterPageUpdate() override;
    void OnModelAttached(CFODataModel* pModel) override;
    // The live stroke of the pen tools is drawn with the tool's own pen.
    void PrepareTrackDC(CDC* pDC, BOOL bBand) override;
    virtual void ResetEditingState();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL RunViewCommand(UINT nId) override;

protected:
    // One step back or forward on the page's undo list; shapes the step puts
    // back on the page come back as they were drawn, not selected.
    void StepUndoList(BOOL bUndo);
    // Ctrl and Shift as the view's key messages left them.
    BOOL CtrlHeld() const;
    BOOL ShiftHeld() const;
    // FALSE when there is no overlay or it refused the state.
    BOOL SetInkLayerState(InkLayerState state);
    // The pen colour and width (HIMETRIC) to the overlay's new strokes.
    void ApplyInkPenAttributes();
    void DropInkOverlay();
    // The page's ink deleted and marked unchanged.
    void ClearInk();
    // Whether the page's ink was changed since it was loaded or cleared.
    BOOL HasChangedInk() const;
    // The current page's ink, or null.
    IInkDisp* PageInk() const;

    // The current page as the program's page; null without one.
    CExtDataModel* GetExtPage() const;
    void ReplaceToolPen(int index, const DefaultShapeStyle& style);
    void SaveArmedRecord();
    void RearmSaved();
    // A finished shape leaves its tool armed again from the saved record,
    // or the view selecting.
    void FinishShape(BOOL bCtrlHeld);
    void EnterSelectMode();
    // The pan tool armed, pressed or panning.
    BOOL IsPanToolArmed() const { return m_input.m_nState >= FO_STATE_PAN_ARMED && m_input.m_nState <= FO_STATE_PANNING; }
    // Arms the current tool again (no tool: the pen; the image tool through
    // the picture tool).
    void RearmCurrentTool();
    void ApplyCustomCursor();
    void DestroyCustomCursor();
    void EnterZoomPan();
    void EdgeScroll();
    RECT WorkingMonitor() const;
    // The captured desktop's device context, or null before the first capture.
    HDC ScreenDC() const { return m_modes.ScreenDC(); }
    // The steps of a display-mode switch, from the mode it leaves.
    BOOL SwitchMode(int oldMode, int mode, BOOL zoomToDraw, int zoomKind);
    // Asked for by a switch into drawing: how to leave it, once a run.
    static const UINT kLeaveDrawingTipMessage = WM_APP + 0x2040;
    afx_msg LRESULT OnLeaveDrawingTip(WPARAM, LPARAM);
    void HideCollectionWindow();
    void SetFrameLayered(BOOL layered);
    void ShowFormatBarAt(CFODrawShape* pShape);
    void HideFormatBar();
    void StartTextBoxEdit(UINT nFlags, CPoint point);
    void SyncToolbar();
    void DisableTip();
    void SetPenColourIndex(int index);
    // The property values a change gives one shape.
    using ShapeValues = std::vector<std::pair<int, FO_VALUE>>;
    void ApplyToSelection(const std::function<void(CFODrawShape*, ShapeValues&)>& change);
    void ChangeSelectionProperty(const FO_VALUE& value, int nPropId);
    void ToggleSelectionFlag(int nPropId);
    void CheckSelectionFlag(CCmdUI* pCmdUI, int nPropId);
    void ZoomOutScreenAware();
    void ZoomCommandPrelude();
    BOOL IsMyUpdateCommand(UINT nID) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    // Commands (SkelvinViewCommands.cpp).
    afx_msg void OnZoom200();
    afx_msg void OnDrawTool(UINT nId);
    afx_msg void OnLineTool();
    afx_msg void OnRecognitionTool();
    afx_msg void OnInsertImage();
    afx_msg void OnEraser();
    afx_msg void OnSelectTool();
    afx_msg void OnAutoPan();
    afx_msg void OnUpdateAutoPan(CCmdUI* pCmdUI);
    afx_msg void OnZoomRect();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnZoom100();
    afx_msg void OnLineWidth(UINT nId);
    afx_msg void OnColorCommand(UINT nId);
    afx_msg void OnShortcutKeys();
    afx_msg void OnPickColor();
    afx_msg void OnPageSize();
    afx_msg void OnUpdateSaveToBoard(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExport(CCmdUI* pCmdUI);
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnAlign(UINT nId);
    afx_msg void OnUpdateBold(CCmdUI* pCmdUI);
    afx_msg void OnUpdateItalic(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnderline(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlign(CCmdUI* pCmdUI);

    int m_bInitialUpdateDone;
    CViewDisplayModes m_modes;
    CViewTools m_boardTools;
    // The page last shown: another page starts at its top left.
    int m_nShownPageId;
    CViewKeys m_keys;
    // Collects input over the whole working monitor for the view; made
    // hidden at the first update and hidden again at every mode switch.
    CCollTransWnd m_wndCollect;
    CViewInkLayer m_ink;

    DECLARE_MESSAGE_MAP()
};
