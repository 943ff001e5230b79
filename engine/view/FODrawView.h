// The engine's editing view: a scrolling, zooming window over one page that
// turns mouse and keyboard input into selections, rubber bands and undoable
// changes of the page. Everything the left button does next is named by one
// integer, the mouse state; a tool only arms the view (shape type, cursor,
// state) and the mouse handlers move through that tool's states.
//
// The view keeps the window and routes its messages to the parts it owns,
// each of which holds its own state: the mouse, drags, rubber bands and keys
// (CFOViewMouse, CFODragTracker, CFORubberBands, CFOViewKeys); the tools and
// freehand strokes (CFOToolInput, CFOFreehandInput); hit tests, selection
// edits and the text editor (CFOViewHitTest, CFOViewEdits, CFOViewTextEdit);
// painting, marks, the viewport, printing and palettes (CFOViewPainter,
// CFOSelectionMarks, CFOViewportControl, CFOViewPrinter, CFOViewPalettes);
// commands, page changes, property dialogs and window controls
// (CFOViewCommands, CFOModelChangeHandler, CFOPropertyDialogs,
// CFOViewControls); the clipboard and drops (CFOViewClipboard, CFOViewDrop).
// The state more than one part reads (the mouse state, the armed tool, the
// selection, the viewport, the back buffer, transfers, print pages and
// default records) sits in plain parts of its own, beside them.
// Every overridable step stays a virtual of the view, and the parts call
// those steps through the view, so a view built on this one sees them in the
// same order.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h" // FOPortPosition
#include "engine/model/FOObserver.h"
#include "engine/base/FOValue.h"
#include "engine/view/FOBackBuffer.h"
#include "engine/view/FODefaultRecords.h"
#include "engine/view/FODragTracker.h"
#include "engine/view/FODropTarget.h"
#include "engine/view/FOFreehandInput.h"
#include "engine/view/FOModelChangeHandler.h"
#include "engine/view/FOPagePicture.h"
#include "engine/view/FOPrintLayout.h"
#include "engine/view/FOPropertyDialogs.h"
#include "engine/view/FOPropertyFields.h"
#include "engine/view/FORubberBands.h"
#include "engine/view/FOSaveUnder.h"
#include "engine/view/FOSelectionMarks.h"
#include "engine/view/FOShapeTransfer.h"
#include "engine/view/FOToolBoxPlacer.h"
#include "engine/view/FOToolInput.h"
#include "engine/view/FOViewClipboard.h"
#include "engine/view/FOViewCommandTable.h"
#include "engine/view/FOViewCommands.h"
#include "engine/view/FOViewControls.h"
#include "engine/view/FOViewDrop.h"
#include "engine/view/FOViewEdits.h"
#include "engine/view/FOViewHitTest.h"
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewKeys.h"
#include "engine/view/FOViewMouse.h"
#include "engine/view/FOViewPainter.h"
#include "engine/view/FOViewPalettes.h"
#include "engine/view/FOViewPrinter.h"
#include "engine/view/FOViewSelection.h"
#include "engine/view/FOViewTextEdit.h"
#include "engine/view/FOViewTools.h"
#include "engine/view/FOViewport.h"
#include "engine/view/FOViewportControl.h"
#include "framework/Array.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Menu.h"
#include "framework/PrintInfo.h"
#include "framework/View.h"

#include <functional>
#include <memory>
#include <ole2.h>
#include <vector>

class CFODataModel;
class CFODrawShape;
class CFOStaticShape;
class CFOBaseAction;
class CFOBaseEndObject;
class CFOPortShape;
class CFOCompProperties;
class CFOPrintJob;
class CArchive;
class CFile;

// Private window messages of the view.
enum
{
    // Resets the view to idle: no selection, no tool, arrow cursor.
    FO_WM_RESET_VIEW = 1234,
    // Applies a text colour (wParam) and a fill colour (lParam), both plain
    // COLORREF values, to the selection or, with nothing selected, to the
    // page.
    FO_WM_APPLY_COLORS = 1235,
};

// Cursor resources of the view.
enum
{
    FO_CURSOR_POINT = 28177,
    FO_CURSOR_PLACE_ITEM = 28197,
    FO_CURSOR_DELETE_POINT = 28178,
    FO_CURSOR_MOVE = 28225,
    FO_CURSOR_DEFAULT_TOOL = 28251,
    FO_CURSOR_PEN = 28285,
    FO_CURSOR_LINK = 28313,
    FO_CURSOR_ANCHOR = 29000,
    FO_CURSOR_SPOT = 29002,
};


// Anchor i (0 to 4) of a shape; x is -1 where the shape has none.
CPoint FOAnchorOf(CFODrawShape* pShape, int nIndex);

class CFOBaseProperties;

class CFODrawView : public CView, public CFOObserver
{
    DECLARE_DYNCREATE(CFODrawView)
public:
    CFODrawView();
    ~CFODrawView() override;

    // A child window with both scroll bars.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    // --- page ---
    // Observes the page and shows it; a null page is ignored.
    virtual void SetModel(CFODataModel* pModel);
    CFODataModel* GetModel() const { return m_pModel; }
    virtual void OnModelAttached(CFODataModel* pModel) { (void)pModel; }
    // --- window-control shapes (CFOViewControls) ---
    virtual void AttachControlShape(CFODrawShape* pShape);
    virtual void DetachControlShape(CFODrawShape* pShape);
    virtual void AttachControlsIn(CFODrawShape* pShape);
    virtual void DetachControlsIn(CFODrawShape* pShape);
    void OnInitialUpdate() override;
    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override;
    virtual void OnModelResized();

    // --- tools and state ---
    int GetMouseState() const { return m_input.m_nState; }
    void SetMouseState(int nState) { m_input.m_nState = nState; }
    int GetCreateType() const { return m_tools.m_nCreateType; }
    void SetCreateType(int nType) { m_tools.m_nCreateType = nType; }
    void ArmTool(int nType, int nState, BOOL bConstrain = FALSE);
    BOOL GetConstrainAlways() const { return m_tools.m_bConstrainAlways; }
    void SetConstrainAlways(BOOL b) { m_tools.m_bConstrainAlways = b; }
    BOOL GetDrawOverShapes() const { return m_tools.m_bDrawOverShapes; }
    void SetDrawOverShapes(BOOL b) { m_tools.m_bDrawOverShapes = b; }
    BOOL GetNoSelect() const { return m_selection.m_bNoSelect; }
    void SetNoSelect(BOOL b) { m_selection.m_bNoSelect = b; }
    BOOL GetEditPointsMode() const { return m_selection.m_bEditPoints; }
    BOOL GetTabOrderMode() const { return m_selection.m_bTabOrderMode; }
    void SetTabOrderMode(BOOL b) { m_selection.SetTabOrderMode(b); }
    void SetEditPointsMode(BOOL b) { m_selection.m_bEditPoints = b; }
    BOOL GetSelectionPressFlag() const { return m_selection.m_bSelectionPress; }
    int GetBrushNibType() const { return m_tools.m_nNibType; }
    void SetBrushNibType(int n) { m_tools.m_nNibType = n; }
    int GetBrushNibSize() const { return m_tools.m_nNibSize; }
    void SetBrushNibSize(int n) { m_tools.m_nNibSize = n; }
    const CArray<CPoint>& GetGatheredPoints() const { return m_tools.m_points; }
    virtual void BeginCapture();
    virtual void EndCapture();
    void ResetView();

    // --- selection ---
    const CFOCompList& GetSelection() const { return m_selection; }
    CFODrawShape* GetFirstSelectedShape() const;
    virtual BOOL AddToSelection(CFODrawShape* pShape);
    virtual void DeselectAll();
    virtual void SelectOnly(CFODrawShape* pShape);
    BOOL IsSelected(const CFODrawShape* pShape) const;
    virtual BOOL IsLineShape(CFODrawShape* pShape) const;
    virtual void DoRemoveShapes(const CFOCompList& shapes);
    virtual void DoAddSpot(CFODrawShape* pShape, int nIndex, const CPoint& pt);
    virtual void DoRemoveSpot(CFODrawShape* pShape, int nIndex);

    // --- coordinates (through a prepared client DC) ---
    virtual void LogicalToDevicePoint(CPoint& pt);
    virtual void DeviceToLogicalPoint(CPoint& pt);
    virtual void LogicalToDeviceRect(CRect& rc);
    virtual void DeviceToLogicalRect(CRect& rc);
    void ClientToLogical(CPoint* pts, int nCount);
    void LogicalToClient(CPoint* pts, int nCount);
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    CPoint SnapToGrid(int x, int y) const;
    void ClampPointsToPage(CPoint& pt1, CPoint& pt2) const;

    // --- canvas, zoom and scrolling (CFOViewportControl) ---
    void SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine);
    CSize GetCanvasSize() const { return m_viewport.sizeCanvas; }
    CSize GetScrolledSize() const { return m_viewport.sizeTotal; }
    virtual void UpdateScrollLayout();
    virtual void UpdateScrollSizes();
    virtual void RecalcMapping();
    double GetZoomScale() const { return m_viewport.dZoom; }
    void SetZoomScale(double dScale);
    int GetZoomPercent() const { return static_cast<int>(m_viewport.dZoom * 100); }
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void SetZoomPercent(int nPercent, BOOL bAnchorAtCursor);
    virtual void ZoomWholePage();
    virtual void ZoomPageWidth();
    virtual void ZoomPageHeight();
    virtual void ZoomToRect(int left, int top, int right, int bottom);
    virtual void ZoomToLogicalRect(int left, int top, int right, int bottom);
    virtual void ZoomToSelection();
    virtual void ZoomFitSelection();
    virtual void OnZoomChanged() {}
    CPoint GetScrollPosition() const { return m_viewport.ptScroll; }
    CFOViewport& GetViewport() { return m_viewport; }
    void ScrollToDevicePoint(int x, int y, BOOL bUpdate);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual void ClampScrollPosition(CPoint& pt);
    BOOL StartAutoScrollNear(CPoint point);
    void StopAutoScroll();
    void ResetScrollPosition() { ScrollToDevicePoint(0, 0, FALSE); }
    static double MinZoom() { return CFOViewport::MinZoom(); }
    static double MaxZoom() { return CFOViewport::MaxZoom(); }

    // --- page geometry and printing (CFOViewPrinter) ---
    CRect GetFormRect() const;
    CRect GetSelectionBoundsEx() const;
    CRect GetSelectionAreaBounds() const;
    virtual BOOL CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const;
    virtual BOOL AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const;
    virtual void ClampScaleFactors(double& sx, double& sy);
    virtual void ChangePageSetup(int nOrientation);
    virtual void RecalcCanvasRect();
    virtual void GetPageRectInUnits(CRect& rc);
    virtual CSize GetPrintPageSize();
    virtual int GetPrintPageCount();
    virtual void GetPrintPageRect(CRect& rc, int nPage);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintPageContents(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrepareHeaderFooterDC(CDC* pDC);
    virtual void EndHeaderFooterDC(CDC* pDC);
    virtual void ApplyPageUnits();

    // --- painting (CFOViewPainter, CFOSelectionMarks) ---
    void OnDraw(CDC* pDC) override {}
    virtual void PaintView(CDC* pDC);
    virtual void PaintDirect(CDC* pDC);
    virtual void PaintClippedRect(CDC* pDC, const CRect& rcLogical);
    virtual void FillPageBackground(CDC* pDC, const CRect& rc);
    virtual void DrawPageBackground(CDC* pDC, const CRect& rc);
    virtual void DrawSelectionMarks(CDC* pDC, const CRect& rc);
    virtual void DrawPage(CDC* pDC);
    virtual BOOL RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels = nullptr);
    const BYTE* RenderPagePixels(CSize& size);
    BOOL RenderPagePixels(const CFOPagePicture::Reader& read);
    CFOPagePicture& GetPagePicture() { return m_buffer.pagePicture; }
    virtual void DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom);
    virtual void UnionRects(const CRect& rcA, const CRect& rcB);
    virtual void RenderBackBuffer();
    void RedrawBackBuffer(BOOL bErase = FALSE, BOOL bUpdate = FALSE);
    void UpdateBackBufferRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate);
    // Nested holds: repaints gather their area, the last release renders it once.
    void HoldRepaints();
    void ReleaseRepaints();
    // Holds the view's repaints while it lives.
    class CRepaintBatch
    {
    public:
        explicit CRepaintBatch(CFODrawView& view) : m_view(view) { m_view.HoldRepaints(); }
        ~CRepaintBatch() { m_view.ReleaseRepaints(); }
        CRepaintBatch(const CRepaintBatch&) = delete;
        CRepaintBatch& operator=(const CRepaintBatch&) = delete;

    private:
        CFODrawView& m_view;
    };
    // While it lives, repaints change only what lies over the page (marks,
    // bands), which keeps the render over the page under a new top shape.
    class COverlayRepaint
    {
    public:
        explicit COverlayRepaint(CFODrawView& view) : m_view(view) { ++m_view.m_buffer.nOverlayRepaint; }
        ~COverlayRepaint() { --m_view.m_buffer.nOverlayRepaint; }
        COverlayRepaint(const COverlayRepaint&) = delete;
        COverlayRepaint& operator=(const COverlayRepaint&) = delete;

    private:
        CFODrawView& m_view;
    };
    virtual void InvalidateShape(CFODrawShape* pShape);
    virtual void InvalidateShapes(const CFOCompList& shapes);
    virtual void InvalidateLogicalRect(const CRect& rc);
    BOOL GetBufferedDrawing() const { return m_buffer.bBuffered; }
    void SetBufferedDrawing(BOOL b) { m_buffer.bBuffered = b; m_buffer.saveUnder.Forget(); }
    BOOL HasBackBuffer() const { return m_buffer.Exists(); }
    CSize GetBackBufferSize() const { return m_buffer.size; }
    CFOBackBuffer& GetBackBuffer() { return m_buffer; }
    BOOL GetHideMarksWhileTracking() const { return m_buffer.bHideMarksTracking; }
    void SetHideMarksWhileTracking(BOOL b) { m_buffer.bHideMarksTracking = b; }
    virtual void HideSelectionMarks();
    virtual void ShowSelectionMarks();

    // --- hit tests, selection, cursors (CFOViewHitTest) ---
    virtual BOOL SelectAt(UINT nFlags, int x, int y, int nButton);
    virtual BOOL HitHandleAt(UINT nFlags, int x, int y, int nButton);
    virtual BOOL HitEditPointAt(UINT nFlags, int x, int y);
    virtual BOOL HitShapeAt(UINT nFlags, int x, int y, int nButton);
    virtual BOOL HitPageHandleAt(int x, int y, int nButton);
    virtual int HitTestPageHandles(const CPoint& ptDevice);
    virtual BOOL HoverPageHandle(UINT nFlags, const CPoint& ptDevice);
    BOOL IsSelectionAllVisible() const { return m_selection.AllHave(1007); }
    BOOL IsSelectionAll1008() const { return m_selection.AllHave(1008); }
    BOOL IsSelectionAll1013() const { return m_selection.AllHave(1013); }
    BOOL IsSelectionAll1010() const { return m_selection.AllHave(1010); }
    virtual void AssignTabOrderAt(int x, int y);
    virtual CFODrawShape* HitTestHandles(const CPoint& ptLogical, int& nIndex);
    virtual CFODrawShape* HitTestAnchors(const CPoint& ptLogical, int& nIndex);
    virtual int CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bFlag);
    virtual BOOL UpdateHoverCursor(UINT nFlags, int x, int y);
    virtual BOOL HoverHandle(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL HoverShape(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL HoverPort(UINT nFlags, const CPoint& ptLogical);
    virtual void SetCursorById(UINT nId);
    virtual void SetToolCursor(UINT nId);
    virtual void SetSystemCursor(LPCTSTR lpszId);
    // The cursor resource (or system cursor) applied last.
    UINT_PTR GetCurrentCursorId() const { return m_hitTest.GetCursorId(); }
    int GetHitIndex() const { return m_input.m_nHitIndex; }
    CFODrawShape* GetTrackedShape() const { return m_input.m_pTrackShape; }
    int GetHandleHalfSize() const { return m_selection.m_sizeHandle.cx; }
    virtual void SetHandleSize(const CSize& size);

    // --- freehand (FOFreehandInput) ---
    CPoint ConstrainToAxis(const CPoint& pt) const;
    virtual void RecognizeStroke();

    // --- rubber bands (client pixels) ---
    virtual void PrepareTrackDC(CDC* pDC, BOOL bBand);
    virtual void RestoreTrackDC(CDC* pDC);
    virtual void DrawSelectBand(int x, int y);
    virtual void DrawRectBand(int x, int y);
    virtual void DrawClampedRectBand(int x, int y);
    virtual void DrawRoundRectBand(int x, int y);
    virtual void DrawLineBand(int x, int y);
    virtual void DrawDimLineBand(int x, int y);
    virtual void DrawTwoPointBezierBand(int x, int y);
    virtual void DrawBezierBand(int x, int y);
    virtual void DrawClosedBezierBand(int x, int y);
    // The line tool's line ends shown by DrawLineBand; not owned, none in
    // this class (a derived view sets them from its pen).
    void SetLineBandEnds(CFOBaseEndObject* pStart, CFOBaseEndObject* pEnd)
    {
        m_tools.m_pStartEnd = pStart;
        m_tools.m_pEndEnd = pEnd;
    }
    virtual void DrawEllipseBand(int x, int y);
    virtual void DrawLineBandStart(int x, int y);
    virtual void DrawSegmentBand(int x, int y);
    virtual void DrawClosedSegmentBand(int x, int y);
    virtual void TrackBrushStroke(int x, int y);
    virtual void OnTrackRectChanged(const CRect& rc) { (void)rc; }

    // --- in-place text editing (CFOViewTextEdit) ---
    CRect GetLabelRect(CFODrawShape* pShape) const;
    BOOL StartTextEdit(CFOStaticShape* pShape);
    virtual void EndTextEdit();
    CFOStaticShape* GetEditShape() const { return m_textEdit.GetEditShape(); }

    // --- shape tools (FOToolInput) and recognition (FOFreehandInput) ---
    CFOStrokeRecognizer& GetRecognizer() { return m_tools.m_recognizer; }
    virtual BOOL CreateRecognizedResult(const FORecognition& result);
    BOOL IsToolCommandChecked(UINT nId) const;
    int GetLinkOption() const { return m_tools.m_nLinkOption; }
    virtual void CreatePolyToolShape(int nType, const CArray<CPoint>& pts);
    virtual void FinishLink(UINT nFlags, int x, int y);
    virtual void CancelLink();
    virtual void OnLinkStart(CFOPortShape* pStart) { (void)pStart; }
    virtual void OnBeforeLink(CFOPortShape* pEnd) { (void)pEnd; }
    // Clipboard, selected-shapes files and export (FOViewClipboard).
    virtual void CopySelectionToClipboard(CFOCompList& list);
    virtual BOOL SaveSelectionToFile(LPCTSTR lpszPath, CFOCompList& list);
    virtual BOOL LoadShapesFromFile(LPCTSTR lpszPath, CFOCompList& list);
    virtual void SerializeShapeList(CArchive& ar, CFOCompList& list);
    virtual void AddShapesAt(const CSize& offset, CFOCompList& list);
    virtual BOOL ExportBitmap(LPCTSTR lpszPath);
    virtual BOOL ExportMetafileToPath(LPCTSTR lpszPath);
    virtual BOOL ExportMetafile(CFile* pFile, const CString& strDescription);
    BOOL ExportToPath(const CString& strPath);
    // Asks for a file name and exports the page by its extension.
    virtual void ExportDialog();
    BOOL ReadShapesFromBytes(const BYTE* pData, UINT nSize, CFOCompList& list);
    BOOL CanPaste() const;
    CSize GetPasteOffset() const { return m_transfer.GetPasteOffset(); }
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    // Drag and drop (FOViewDrop, FODropTarget).
    virtual DWORD OnDragEnter(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual BOOL CanAcceptOtherData(IDataObject* pData) const { (void)pData; return FALSE; }
    virtual void OnDragOtherData(IDataObject* pData, int x, int y) { (void)pData; (void)x; (void)y; }
    virtual void OnBeforeDrop(CFOCompList& dragList, IDataObject* pData) { (void)dragList; (void)pData; }
    virtual BOOL AskPictureFile(CString& strPath);
    const CFOCompList& GetDragList() const { return m_transfer.dragList; }
    CFODropTarget& GetDropTarget() { return m_transfer.dropTarget; }
    afx_msg void OnDestroy();
    // Default property records (CFODefaultRecords); the owned record is
    // deleted either way.
    virtual void RemoveAllDefaultProperties();
    virtual BOOL AddDefaultProperty(const CFOBaseProperties* pRecord);
    virtual BOOL AddDefaultPropertyOwned(CFOBaseProperties* pRecord);
    virtual CFOBaseProperties* FindDefaultProperty(int nId) const;
    virtual void ApplyDefaultProperties(CFODrawShape* pShape);
    virtual void ApplyDefaultPropertiesToList(const CFOCompList& list);
    virtual BOOL SetDefaultPropValue(int nPropId, const FO_VALUE& value);
    virtual BOOL GetDefaultPropValue(int nPropId, FO_VALUE& value) const;
    int GetDefaultPropertyCount() const { return m_defaults.GetCount(); }
    // The commands (CFOViewCommands).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void UpdateViewCommand(CCmdUI* pCmdUI);
    virtual BOOL RunViewCommand(UINT nId);
    virtual void FormatPositionText(CString& str, const CPoint& pt) const;
    virtual void FormatSizeText(CString& str, const CSize& size) const;
protected:
    BOOL HasVisibleShape() const;
    afx_msg void OnArmToolCommand(UINT nId);
    // Keys (CFOViewKeys).
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
public:

    // --- empty hooks for derived views ---
    virtual void OnViewChanged() {}
    virtual void OnBeforeTextEdit(CFOStaticShape* pLabel) { (void)pLabel; }
    virtual void OnEraseAt(int x, int y) { (void)x; (void)y; }
    virtual void OnSelectionHook(int nCode) { (void)nCode; }
    virtual void OnMouseMoveHook(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnScrollSizesChanged() {}
    virtual void OnCursorApplied() {}
    virtual void OnAutoScrollEnd() {}

    // --- tracking: drags that change shapes or the view (CFODragTracker) ---
    virtual void BeginTracking(const CFOCompList& shapes);
    virtual void ResetTracking();
    virtual void TrackMove(UINT nFlags, CPoint point);
    virtual void TrackMoveLineEnd(CPoint point);
    virtual void TrackResize(CPoint point, UINT nFlags);
    virtual void TrackAnchor1(UINT nFlags, CPoint point);
    virtual void TrackAnchor2(UINT nFlags, CPoint point);
    virtual void TrackAnchor3(UINT nFlags, CPoint point);
    virtual void TrackAnchor4(UINT nFlags, CPoint point);
    virtual void TrackAnchor5(UINT nFlags, CPoint point);
    virtual void TrackEditPoint(UINT nFlags, CPoint point);
    virtual void TrackLineEnd(UINT nFlags, CPoint point);
    virtual void TrackRotate(UINT nFlags, CPoint point);
    virtual void TrackPageResize(CPoint point);
    virtual void InvalidateTrackRect(CDC* pDC);
    // Page-unit clamps of tracked points.
    virtual int ClampPointsToPage(const CPoint& ref, CPoint* pts, int nCount);
    virtual int ClampPointsToPage2(const CPoint& ref, CPoint* pts, int nCount);
    virtual int ClampPointsToMargins(const CPoint& ref, CPoint* pts, int nCount);
    virtual void OnBeginMove(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnEndMove(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnBeginResize(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnEndResize(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnBeginPageResize(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnEndPageResize(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnBeginRotate(const CFOCompList& shapes) { (void)shapes; }
    virtual void OnEndRotate(const CFOCompList& shapes) { (void)shapes; }
    CFOShapeActorManager& GetActorManager() { return m_input.m_actors; }
    const CFOCompList& GetTrackedShapes() const { return m_input.m_trackList; }
    int GetRotationStep() const { return m_input.m_nRotateStep; }
    void SetRotationStep(int nStep, BOOL bAlways) { m_input.m_nRotateStep = nStep; m_input.m_bAlwaysStep = bAlways; }
    BOOL GetSnapToSpots() const { return m_tools.m_bSnapToSpots; }
    void SetSnapToSpots(BOOL b) { m_tools.m_bSnapToSpots = b; }

    // --- model-change handling (CFOModelChangeHandler) ---
    virtual int OnModelNotify(CObject* pSender, int nHint, CObject* pParam);
    virtual void UpdateFromAction(CObject* pParam);
    virtual CFODrawShape* EnsurePrimarySelection();
    CFODrawShape* GetPrimarySelection() const;
    CRect GetShapesBounds(const CFOCompList& shapes) const;

    // --- undoable edits of the selection (CFOViewEdits) ---
    virtual void CollectMovableSelection(CFOCompList& list) const;
    virtual void CollectResizableSelection(CFOCompList& list) const;
    virtual void CollectRotatableSelection(CFOCompList& list) const;
    virtual void CollectCopyableSelection(CFOCompList& list) const;
    virtual void CollectDeletableSelection(CFOCompList& list) const;
    virtual int CollectNonLinkShapes(const CFOCompList& source, CFOCompList& target) const;
    virtual void SelectAll();
    virtual void AlignLeft();
    virtual void AlignRight();
    virtual void AlignTop();
    virtual void AlignBottom();
    virtual void MakeSameWidth();
    virtual void MakeSameHeight();
    virtual void MakeSameSize();
    virtual void SpaceAcross();
    virtual void SpaceDown();
    virtual void AlignMiddle();
    virtual void AlignCenter();
    virtual CFOBaseAction* DoMoveShapes(const CFOCompList& shapes, int dx, int dy);
    virtual CFOBaseAction* DoGroupShapes(const CFOCompList& shapes);
    virtual CFOBaseAction* DoUngroupShape(CFODrawShape* pGroup);
    virtual CFOBaseAction* DoUngroupShapes(const CFOCompList& shapes);
    virtual CFOBaseAction* DoSizeSpot(int nIndex, int dx, int dy);
    virtual CFOBaseAction* DoMoveAnchor(int dx, int dy);
    virtual CFOBaseAction* DoMoveExtAnchor(int dx, int dy);
    virtual CFOBaseAction* DoMoveThirdAnchor(int dx, int dy);
    virtual CFOBaseAction* DoMoveFourAnchor(int dx, int dy);
    virtual CFOBaseAction* DoMoveFiveAnchor(int dx, int dy);
    virtual CFOBaseAction* DoFormSize(int x, int y, int nHandle);
    virtual CFOBaseAction* DoDuplicateShape(CFODrawShape* pCopy);
    virtual CFOBaseAction* DoOrderShapes(const CFOCompList& shapes, int nKind);
    virtual CFOBaseAction* DoScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle);
    virtual CFOBaseAction* DoRotateShapes(const CFOCompList& shapes, int nAngle);
    virtual CFOBaseAction* DoScaleTrackedShape(double sx, double sy, int nHandle);
    virtual void CenterHorizontallyIn(const CRect& rc);
    virtual void CenterVerticallyIn(const CRect& rc);
    virtual void RemoveShapeDirect(CFODrawShape* pShape);
    virtual int IsPrintPageEmpty(int nPage);
    virtual void ApplyColors(COLORREF crText, COLORREF crFill);
    virtual void OnConnectShapes();
    BOOL CanConnectShapes() const;
    // Arms the placement of a tool-box item, by identifier or by name.
    virtual void ArmPlaceItemById(UINT nId);
    virtual void ArmPlaceItemByName(const CString& strName);
    UINT GetPlaceItemId() const { return m_tools.m_nPlaceItemId; }
    CString GetPlaceItemName() const { return m_tools.m_strPlaceItemName; }
    // Tool-box item placement (CFOToolBoxPlacer).
    virtual void SetTrackScale(double sx, double sy);
    const CArray<FOPortPosition>& GetPortRecords() const { return m_tools.m_portRecords; }
    virtual CFODrawShape* PlaceToolBoxItem(IDataObject* pData);

protected:
    // Design mode: form property 2022 of the page.
    BOOL IsDesignMode() const;
    // Where the mouse pointer is on the screen (the zoom keeps the page
    // point under it in place).
    virtual CPoint GetPointerScreenPos() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetView(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnEditEnd(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditChange();
    afx_msg void OnCmdSelect();
    afx_msg void OnCmdPen();
    afx_msg void OnCmdClosedFreehand();
    afx_msg void OnCmdZoomIn();
    afx_msg void OnCmdZoomOut();

    afx_msg LRESULT OnColorMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateConnectShapes(CCmdUI* pCmdUI);

    // The parts, in the groups named at the top of this file. Each holds a
    // reference to the view and reaches its state as a friend.
    friend class CFOViewMouse;
    friend class CFODragTracker;
    friend class CFORubberBands;
    friend class CFOViewKeys;
    friend class CFOToolInput;
    friend class CFOFreehandInput;
    friend class CFOViewHitTest;
    friend class CFOViewEdits;
    friend class CFOViewTextEdit;
    friend class CFOViewPainter;
    friend class CFOSelectionMarks;
    friend class CFOViewportControl;
    friend class CFOViewPrinter;
    friend class CFOViewCommands;
    friend class CFOModelChangeHandler;
    friend class CFOPropertyDialogs;
    friend class CFOViewControls;
    friend class CFOViewClipboard;
    friend class CFOViewDrop;

    CFODataModel* m_pModel;
    // The state the parts share.
    CFOViewInput m_input;         // the mouse state, the press and the shapes tracked
    CFOViewTools m_tools;         // the armed tool and its gathered points
    CFOViewSelection m_selection; // the selected shapes and the selection modes
    CFOViewport m_viewport;       // zoom, canvas and scrolling
    CFOBackBuffer m_buffer;       // the buffer, its renders and the pens of marks and bands
    CFOShapeTransfer m_transfer;  // clipboard and file streams, pastes, drags
    CFOPrintLayout m_print;       // print pages and the job being prepared
    CFODefaultRecords m_defaults; // the records new shapes take over
    // The mouse, drags, rubber bands and keys.
    CFOViewMouse m_mouse{*this};
    CFODragTracker m_tracker{*this};
    CFORubberBands m_bands{*this};
    CFOViewKeys m_keys{*this};
    // The tools and freehand strokes.
    CFOToolInput m_toolInput{*this};
    CFOFreehandInput m_freehand{*this};
    // Hit tests, selection edits and the text editor.
    CFOViewHitTest m_hitTest{*this};
    CFOViewEdits m_edits{*this};
    CFOViewTextEdit m_textEdit{*this};
    // Painting, marks, the viewport, printing and palettes.
    CFOViewPainter m_painter{*this};
    CFOSelectionMarks m_marks{*this};
    CFOViewportControl m_viewportControl{*this};
    CFOViewPrinter m_printer{*this};
    CFOViewPalettes m_palettes{*this};
    // Commands, page changes, property dialogs and window controls.
    CFOViewCommands m_commands{*this};
    CFOModelChangeHandler m_modelChanges{*this};
    CFOPropertyDialogs m_properties{*this};
    CFOViewControls m_controls{*this};
    // The clipboard and drops.
    CFOViewClipboard m_clipboard{*this};
    CFOViewDrop m_drop{*this};

public:
    // Page frame layout (the origin, then margins, form and ruler at the
    // zoom), paste placement, activation and palettes (CFOViewPalettes).
    virtual void CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage,
                                CSize& sizeRuler);
    // Moves the rectangle by (150, 150), then doubles x and doubles and
    // negates y.
    virtual void GetPasteRect(CRect& rc);
    void SetBackBufferPalette(CPalette* pPalette);
    CPalette* GetBackBufferPalette() { return m_buffer.palette.GetSafeHandle() ? &m_buffer.palette : nullptr; }
    CPalette* GetWindowPalette() { return m_palettes.GetWindowPalette(); }
    static void FillWindowPaletteEntries(PALETTEENTRY* pEntries);
    BOOL IsViewActive() const { return m_painter.IsActive(); }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);

public:
    // Print commands (CFOViewPrinter): FALSE or null without a printer.
    virtual BOOL DoPreparePrinting(CPrintInfo* pInfo);
    BOOL HasPrinter() const;
    virtual void PrintPages(BOOL bDirect);
    virtual CWnd* OpenPrintPreview();
    virtual BOOL GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird);
    // Lets go of the tracked copies.
    virtual void ClearCachedShapes();
    CPoint SnapToShownGrid(int x, int y) const;
    // The context menu (CFOViewCommands).
    virtual CMenu* CreateContextMenu();

protected:
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintDirect();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

public:
    // Property dialogs (CFOPropertyDialogs).
    virtual void EditPageSettings();
    virtual void EditBullets(CFODrawShape* pShape);
    virtual void EditLineProperties(CFODrawShape* pShape);
    virtual void EditTextProperties(CFODrawShape* pShape);
    virtual void EditFillProperties(CFODrawShape* pShape);
    virtual void EditEvent(CFODrawShape* pShape);
    virtual void EditProtection(CFODrawShape* pShape);
    virtual void EditShadow(CFODrawShape* pShape);
    virtual void ShowCustomProperty();
    virtual void OnGridProperties();
    virtual void OnPageSetup();
    virtual void OnHeaderFooter();
    virtual void OnShapesDialog();

protected:
    DECLARE_MESSAGE_MAP()
};
