// The engine's editing view: a scrolling, zooming window over one page that
// turns mouse and keyboard input into selections, rubber bands and undoable
// changes of the page. Everything the left button does next is named by one
// integer, the mouse state; a tool only arms the view (shape type, cursor,
// state) and the mouse handlers move through that tool's states.
//
// The class is split over several files by topic:
//   FODrawView.cpp          lifecycle, model notifications, mouse routes,
//                           tools, message 1234, in-place text editing
//   FODrawViewCoords.cpp    mapping, zoom, scrolling, page geometry
//   FODrawViewPaint.cpp     back buffer, painting, selection marks, printing
//   FODrawViewFreehand.cpp  point preparation, pen, brush, closed freehand,
//                           eraser
//   FODrawViewSelect.cpp    hit tests, selection, hover cursors
//   FODrawViewEdit.cpp      undoable edits of the selection, message 1235
//   FODrawViewModelChange.cpp  what the view does when the page changes
//   FODrawViewSaveUnder.cpp  renders over the page kept under its top shape
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h" // FOPortPosition
#include "engine/model/FOObserver.h"
#include "engine/base/FOValue.h"
#include "engine/view/FODropTarget.h"
#include "engine/view/FOPagePicture.h"
#include "engine/view/FOPrintLayout.h"
#include "engine/view/FOPropertyFields.h"
#include "engine/view/FOShapeTransfer.h"
#include "engine/view/FOBackBuffer.h"
#include "engine/view/FODefaultRecords.h"
#include "engine/view/FOSaveUnder.h"
#include "engine/view/FOViewCommandTable.h"
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewSelection.h"
#include "engine/view/FOViewTools.h"
#include "engine/view/FOViewport.h"
#include "engine/view/FODragTracker.h"
#include "engine/view/FORubberBands.h"
#include "engine/view/FOViewKeys.h"
#include "engine/view/FOViewMouse.h"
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


// The Undo or Redo item text: the caption, a space, the top action's
// description (or a space) and the shortcut.
CString FOUndoItemText(const CString& strCaption, const CFOBaseAction* pTop, LPCWSTR lpszShortcut);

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
    // --- window-control shapes (FODrawViewControls.cpp) ---
    // A window-control shape attaches (detaches) its child window in this
    // view; groups and composites pass the request to what they hold,
    // however deep.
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
    // Arms a tool as a tool command does: the type to create, its state and
    // the constrain-always flag.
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
    // Back to idle: nothing selected, no tool, the arrow.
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

    // --- canvas, zoom and scrolling ---
    void SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine);
    CSize GetCanvasSize() const { return m_viewport.sizeCanvas; }
    CSize GetScrolledSize() const { return m_viewport.sizeTotal; }
    virtual void UpdateScrollLayout();
    virtual void UpdateScrollSizes();
    virtual void RecalcMapping();
    double GetZoomScale() const { return m_viewport.dZoom; }
    // Sets the factor as it is (no bounds) and refreshes the scroll sizes.
    void SetZoomScale(double dScale);
    int GetZoomPercent() const { return static_cast<int>(m_viewport.dZoom * 100); }
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void SetZoomPercent(int nPercent, BOOL bAnchorAtCursor);
    virtual void ZoomWholePage();
    virtual void ZoomPageWidth();
    virtual void ZoomPageHeight();
    virtual void ZoomToRect(int left, int top, int right, int bottom);
    // Zooms to the rectangle and centres the selection (or all shapes).
    virtual void ZoomToLogicalRect(int left, int top, int right, int bottom);
    virtual void ZoomToSelection();
    virtual void ZoomFitSelection();
    virtual void OnZoomChanged() {}
    CPoint GetScrollPosition() const { return m_viewport.ptScroll; }
    // The zoom and scrolling state, for views built on this one.
    CFOViewport& GetViewport() { return m_viewport; }
    void ScrollToDevicePoint(int x, int y, BOOL bUpdate);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual void ClampScrollPosition(CPoint& pt);
    // Starts the auto-scroll timer when the client point lies in the
    // visible area within 40 units of an edge; a drag's move calls it.
    BOOL StartAutoScrollNear(CPoint point);
    void StopAutoScroll();
    void ResetScrollPosition() { ScrollToDevicePoint(0, 0, FALSE); }
    // The smallest zoom of the stepping and rectangle zooms: the
    // single-precision 0.1, widened.
    static double MinZoom() { return CFOViewport::MinZoom(); }
    static double MaxZoom() { return CFOViewport::MaxZoom(); }

    // --- page geometry and printing ---
    CRect GetFormRect() const;
    // Position rectangles (not normalised) and bounding rectangles of the
    // selected shapes, united; empty without a selection.
    CRect GetSelectionBoundsEx() const;
    CRect GetSelectionAreaBounds() const;
    virtual BOOL CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const;
    virtual BOOL AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const;
    // A factor too small to use is replaced by the last accepted one.
    virtual void ClampScaleFactors(double& sx, double& sy);
    virtual void ChangePageSetup(int nOrientation);
    virtual void RecalcCanvasRect();
    virtual void GetPageRectInUnits(CRect& rc);
    // One printed page in the view's logical units.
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

    // --- painting ---
    void OnDraw(CDC* pDC) override {}
    virtual void PaintView(CDC* pDC);
    virtual void PaintDirect(CDC* pDC);
    virtual void PaintClippedRect(CDC* pDC, const CRect& rcLogical);
    virtual void FillPageBackground(CDC* pDC, const CRect& rc);
    virtual void DrawPageBackground(CDC* pDC, const CRect& rc);
    virtual void DrawSelectionMarks(CDC* pDC, const CRect& rc);
    // The whole form with a black frame round it (not when printing).
    virtual void DrawPage(CDC* pDC);
    // The whole form in a new bitmap compatible with the DC (the screen's
    // when null): a 32-bit DIB section. ppPixels, when given, receives its
    // pixels, read in place (BGRA, rows top first, no padding) while the
    // bitmap lives. FALSE when the bitmap cannot be made.
    virtual BOOL RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels = nullptr);
    // The whole form drawn as RenderToBitmap draws it, into a page picture
    // the view keeps for its next call while the form's size holds: a fresh
    // picture of a full page costs more to bring into memory than to draw.
    // Its pixels (BGRA, rows top first, no padding) stay valid until the
    // next call or the view's end; size receives its size. Null when the
    // picture cannot be made.
    const BYTE* RenderPagePixels(CSize& size);
    // The same drawing handed to read, which on several cores reads on a
    // thread of its own while the page is drawn, each row as soon as it is
    // final (see CFOPagePicture). Returns what read returns; FALSE when the
    // picture cannot be made.
    BOOL RenderPagePixels(const CFOPagePicture::Reader& read);
    // The picture both draw into, kept by the view.
    CFOPagePicture& GetPagePicture() { return m_buffer.pagePicture; }
    virtual void DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom);
    // Repaints the union of two device rectangles (an all-zero one counts
    // as absent) with room for the marks.
    virtual void UnionRects(const CRect& rcA, const CRect& rcB);
    virtual void RenderBackBuffer();
    void RedrawBackBuffer(BOOL bErase = FALSE, BOOL bUpdate = FALSE);
    void UpdateBackBufferRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate);
    // Between these two (nested), repaints only gather their area; the
    // last release renders that area once. A page switch or a zoom step
    // sizes the buffer, the scroll bars and the page, each of which asks
    // for a repaint of its own.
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
    // While it lives, the repaints asked for change nothing of the page,
    // only what lies over it (selection marks, a band drawn into the
    // window): held with the insertion of a new top shape, they leave the
    // render over the page kept under that shape possible.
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
    void SetBufferedDrawing(BOOL b)
    {
        m_buffer.bBuffered = b;
        m_buffer.saveUnder.Forget();
    }
    BOOL HasBackBuffer() const { return m_buffer.Exists(); }
    CSize GetBackBufferSize() const { return m_buffer.size; }
    // The back buffer and its paint state, for views built on this one.
    CFOBackBuffer& GetBackBuffer() { return m_buffer; }
    BOOL GetHideMarksWhileTracking() const { return m_buffer.bHideMarksTracking; }
    void SetHideMarksWhileTracking(BOOL b) { m_buffer.bHideMarksTracking = b; }
    virtual void HideSelectionMarks();
    virtual void ShowSelectionMarks();

    // --- hit tests, selection, cursors ---
    virtual BOOL SelectAt(UINT nFlags, int x, int y, int nButton);
    virtual BOOL HitHandleAt(UINT nFlags, int x, int y, int nButton);
    virtual BOOL HitEditPointAt(UINT nFlags, int x, int y);
    virtual BOOL HitShapeAt(UINT nFlags, int x, int y, int nButton);
    // A press on one of the form's size handles (form mode): zoom 100 %,
    // page resizing pressed.
    virtual BOOL HitPageHandleAt(int x, int y, int nButton);
    virtual int HitTestPageHandles(const CPoint& ptDevice);
    virtual BOOL HoverPageHandle(UINT nFlags, const CPoint& ptDevice);
    BOOL IsSelectionAllVisible() const { return IsSelectionAll(1007); }
    BOOL IsSelectionAll1008() const { return IsSelectionAll(1008); }
    BOOL IsSelectionAll1013() const { return IsSelectionAll(1013); }
    BOOL IsSelectionAll1010() const { return IsSelectionAll(1010); }
    // A click in tab-order mode: the next tab number, or the mode's end.
    virtual void AssignTabOrderAt(int x, int y);
    virtual CFODrawShape* HitTestHandles(const CPoint& ptLogical, int& nIndex);
    virtual CFODrawShape* HitTestAnchors(const CPoint& ptLogical, int& nIndex);
    CRect GetHandleRect(int x, int y, BOOL bDoubled) const;
    virtual int CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bFlag);
    virtual BOOL UpdateHoverCursor(UINT nFlags, int x, int y);
    virtual BOOL HoverHandle(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL HoverShape(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL HoverPort(UINT nFlags, const CPoint& ptLogical);
    virtual void SetCursorById(UINT nId);
    virtual void SetToolCursor(UINT nId);
    virtual void SetSystemCursor(LPCTSTR lpszId);
    // The cursor resource (or system cursor) applied last.
    UINT_PTR GetCurrentCursorId() const { return m_nCursorId; }
    int GetHitIndex() const { return m_input.m_nHitIndex; }
    CFODrawShape* GetTrackedShape() const { return m_input.m_pTrackShape; }
    int GetHandleHalfSize() const { return m_selection.m_sizeHandle.cx; }
    virtual void SetHandleSize(const CSize& size);

    // --- point preparation and freehand ---
    static CPoint ConstrainSegment(const CPoint& ptFrom, const CPoint& ptTo);
    CPoint ConstrainToAxis(const CPoint& pt) const;
    // Makes the shape a recognition-pen stroke stands for.
    virtual void RecognizeStroke();
    // Whether p may join the gathered points (not within 4 units of any).
    BOOL PassesProximity(const CPoint& p) const;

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

    // --- in-place text editing ---
    // The label strip of a shape, relative to its top-left corner.
    CRect GetLabelRect(CFODrawShape* pShape) const;
    BOOL StartTextEdit(CFOStaticShape* pShape);
    virtual void EndTextEdit();
    CFOStaticShape* GetEditShape() const { return m_pEditShape; }

    // --- shape tools, recognition, keyboard, clipboard, commands ---
    // (FODrawViewTools.cpp, FODrawViewRecognize.cpp)
    CFOStrokeRecognizer& GetRecognizer() { return m_tools.m_recognizer; }
    // Makes the recognised shape; FALSE when the page cannot make it.
    virtual BOOL CreateRecognizedResult(const FORecognition& result);
    // Arms the tool of a shape-tool or link command; FALSE for others.
    BOOL ArmToolCommand(UINT nId);
    BOOL IsToolCommandChecked(UINT nId) const;
    int GetLinkOption() const { return m_tools.m_nLinkOption; }
    // Completes a Bezier curve's points to 3k + 1.
    static void CompleteBezierPoints(CArray<CPoint>& pts);
    // Makes a poly tool's shape of its points (a curve's already 3k + 1).
    virtual void CreatePolyToolShape(int nType, const CArray<CPoint>& pts);
    virtual void FinishLink(UINT nFlags, int x, int y);
    virtual void CancelLink();
    virtual void OnLinkStart(CFOPortShape* pStart) { (void)pStart; }
    virtual void OnBeforeLink(CFOPortShape* pEnd) { (void)pEnd; }
    // Clipboard, selected-shapes files and export (FODrawViewClipboard.cpp).
    virtual void CopySelectionToClipboard(CFOCompList& list);
    virtual BOOL SaveSelectionToFile(LPCTSTR lpszPath, CFOCompList& list);
    // FALSE, with the list unchanged, when the file cannot be read whole.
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
    // Drag and drop (FODrawViewDrop.cpp, FODropTarget.cpp).
    virtual DWORD OnDragEnter(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(IDataObject* pData, DWORD dwKeyState, CPoint point);
    virtual BOOL CanAcceptOtherData(IDataObject* pData) const { (void)pData; return FALSE; }
    virtual void OnDragOtherData(IDataObject* pData, int x, int y) { (void)pData; (void)x; (void)y; }
    virtual void OnBeforeDrop(CFOCompList& dragList, IDataObject* pData) { (void)dragList; (void)pData; }
    // Asks for the picture file an empty dropped picture stands for; FALSE
    // when the user cancels.
    virtual BOOL AskPictureFile(CString& strPath);
    BOOL OffersKnownFormat(IDataObject* pData) const;
    const CFOCompList& GetDragList() const { return m_transfer.dragList; }
    CFODropTarget& GetDropTarget() { return m_transfer.dropTarget; }
    afx_msg void OnDestroy();
    // Default property records (FODrawViewDefaults.cpp).
    virtual void RemoveAllDefaultProperties();
    // A copy of the record unless one of its identifier is listed.
    virtual BOOL AddDefaultProperty(const CFOBaseProperties* pRecord);
    // The same, and the record is deleted either way.
    virtual BOOL AddDefaultPropertyOwned(CFOBaseProperties* pRecord);
    virtual CFOBaseProperties* FindDefaultProperty(int nId) const;
    virtual void ApplyDefaultProperties(CFODrawShape* pShape);
    virtual void ApplyDefaultPropertiesToList(const CFOCompList& list);
    virtual BOOL SetDefaultPropValue(int nPropId, const FO_VALUE& value);
    virtual BOOL GetDefaultPropValue(int nPropId, FO_VALUE& value) const;
    int GetDefaultPropertyCount() const { return m_defaults.GetCount(); }
    // The command table (FODrawViewCommands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsViewCommand(UINT nId) const;
    BOOL IsToolCommand(UINT nId) const;
    virtual void UpdateViewCommand(CCmdUI* pCmdUI);
    virtual BOOL RunViewCommand(UINT nId);
    virtual void FormatPositionText(CString& str, const CPoint& pt) const;
    virtual void FormatSizeText(CString& str, const CSize& size) const;
protected:
    void RunArrangeCommand(UINT nId);
    BOOL GetStatusRect(CRect& rc) const;
    BOOL HasVisibleShape() const;
    void LeaveZoomRectState();
    void EndDrag();
    BOOL WriteShapesToBytes(CFOCompList& list, std::vector<BYTE>& bytes);
    static BOOL GuardedRead(const std::function<void()>& work);
    void CollectCopyable(CFOCompList& list, BOOL bDeletable) const;
    CFODrawShape* NewTextShape(const CRect& rc, const CString& strText, BOOL bFitLines);
    // A picture shape at pt showing the bitmap, sized to it and named for
    // the page; null (nothing made) when the bitmap cannot be read.
    CFODrawShape* NewPictureShape(const CPoint& pt, HBITMAP hBitmap);
    // The same from a packed DIB block of nSize bytes, checked against it.
    CFODrawShape* NewPictureShapeFromDib(const CPoint& pt, const BYTE* pData, SIZE_T nSize);
    // A metafile shape on rc playing the metafile's bytes, which must pass
    // the engine's metafile checks; null when they do not.
    CFODrawShape* NewMetaFileShape(const CRect& rc, const BYTE* pData, SIZE_T nSize);
    // The same from a metafile handle, which stays the caller's.
    CFODrawShape* NewMetaFileShape(const CRect& rc, HENHMETAFILE hMetaFile);
    // The shape the page makes from the file the user picks for an empty
    // dropped picture, added with one action.
    void AddDroppedPictureFile(const CRect& rc);
    void AddPastedShapes(CFOCompList& list, BOOL bOffset, BOOL bRelink);
    void SendEditMessage(UINT nMessage);
    BOOL ToolLButtonDown(UINT nFlags, CPoint point);
    BOOL ToolMouseMove(UINT nFlags, CPoint point);
    BOOL ToolLButtonUp(UINT nFlags, CPoint point);
    BOOL ToolLButtonDblClk(UINT nFlags, CPoint point);
    void ToolRButtonDown(UINT nFlags, CPoint point);
    void ToolRButtonUp(UINT nFlags, CPoint point);
    void PrepareToolPoint(CPoint& ptClient, CPoint& ptLogical, BOOL bCursor);
    void DrawToolBand(int nBase, int x, int y);
    CPoint ConstrainToolPoint(int nBase, const CPoint& ptClient);
    void CreateDragShape(int nBase, const CPoint& ptDown, const CPoint& ptUp);
    // The table tool: asks rows, columns and what shows, then places the
    // table over rc.
    void CreateTableShape(int nType, const CRect& rc);
    // Attaches or detaches the windows of every shape the list holds.
    void AttachControlsOfList(const CFOCompList& shapes, BOOL bAttach);
    // After an action: shapes it put on the page attach their windows,
    // shapes it took off detach them.
    void FollowControls(const CFOBaseAction* pAction);
    void FinishTool(BOOL bStayArmed);
    void LinkDown(UINT nFlags, CPoint point, BOOL bDrawing);
    void LinkMove(UINT nFlags, CPoint point);
    void EndLinkAtPort(UINT nFlags, CFOPortShape* pPort);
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

    // --- model-change handling (FODrawViewModelChange.cpp) ---
    virtual int OnModelNotify(CObject* pSender, int nHint, CObject* pParam);
    virtual void UpdateFromAction(CObject* pParam);
    virtual CFODrawShape* EnsurePrimarySelection();
    CFODrawShape* GetPrimarySelection() const;
    CRect GetShapesBounds(const CFOCompList& shapes) const;

    // --- undoable edits of the selection (FODrawViewEdit.cpp) ---
    virtual void CollectMovableSelection(CFOCompList& list) const;
    virtual void CollectResizableSelection(CFOCompList& list) const;
    virtual void CollectRotatableSelection(CFOCompList& list) const;
    virtual void CollectCopyableSelection(CFOCompList& list) const;
    virtual void CollectDeletableSelection(CFOCompList& list) const;
    virtual int CollectNonLinkShapes(const CFOCompList& source, CFOCompList& target) const;
    int CountSelectedNonLinks() const;
    void GetSelectionBounds(CRect& rc) const;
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
    // One of the tracked shape's anchor actions, for a move that goes somewhere.
    template<class Action> CFOBaseAction* DoTrackedAnchorMove(int dx, int dy);
    virtual CFOBaseAction* DoFormSize(int x, int y, int nHandle);
    virtual CFOBaseAction* DoDuplicateShape(CFODrawShape* pCopy);
    virtual CFOBaseAction* DoOrderShapes(const CFOCompList& shapes, int nKind);
    virtual CFOBaseAction* DoScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle);
    virtual CFOBaseAction* DoRotateShapes(const CFOCompList& shapes, int nAngle);
    virtual CFOBaseAction* DoScaleTrackedShape(double sx, double sy, int nHandle);
    virtual void CenterHorizontallyIn(const CRect& rc);
    virtual void CenterVerticallyIn(const CRect& rc);
    // Takes the shape off the page without an undo step.
    virtual void RemoveShapeDirect(CFODrawShape* pShape);
    // 1 when no shape (with its extra margin) meets the printed page.
    virtual int IsPrintPageEmpty(int nPage);
    // Applies text and fill colours as message 1235 does.
    virtual void ApplyColors(COLORREF crText, COLORREF crFill);
    // Links the centre ports of the selected shapes in selection order, in
    // one undo step; whether two of them have a centre port.
    virtual void OnConnectShapes();
    BOOL CanConnectShapes() const;
    // Arms the placement of a tool-box item, by identifier or by name.
    virtual void ArmPlaceItemById(UINT nId);
    virtual void ArmPlaceItemByName(const CString& strName);
    UINT GetPlaceItemId() const { return m_tools.m_nPlaceItemId; }
    CString GetPlaceItemName() const { return m_tools.m_strPlaceItemName; }
    // Scales the recorded port places of the item being placed.
    virtual void SetTrackScale(double sx, double sy);
    const CArray<FOPortPosition>& GetPortRecords() const { return m_tools.m_portRecords; }
    // The shape a drop of tool-box item data places, holding one reference
    // for the caller: a shape of the item's type when its template is empty,
    // else a composite of the template's members, centred on the origin.
    // Null when the data holds no readable item (FODrawViewToolBox.cpp).
    virtual CFODrawShape* PlaceToolBoxItem(IDataObject* pData);

protected:
    // Design mode: form property 2022 of the page.
    BOOL IsDesignMode() const;
    CFODrawShape* HitTestHandlesAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex);
    CFODrawShape* HitTestAnchorsAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex);
    CRect ClientRectOrLast();
    BOOL IsFormSizeHandleShown() const;
    BOOL IsSelectionAll(int nPropId) const;
    CRect GetRepaintArea(CDC* pDC, BOOL& bFromUpdate);
    void CreateBackBuffer();
    void ReleaseBackBuffer();
    // Renders the whole window that renders of a hidden view left waiting.
    void RenderDeferred();
    void UpdateScrollBars();
    CSize ScrollLimit();
    CRect GetVisibleLogicalArea();
    void RedrawStateBand();
    double BoundZoom(double d) const;
    // Where the mouse pointer is on the screen (the zoom keeps the page
    // point under it in place).
    virtual CPoint GetPointerScreenPos() const;
    void ZoomAboutCursor(double dNew);
    void ZoomAndCentre(const CRect& rcBox, const CRect* pCentre);
    void SettlePrimary(CFOCompList& touched);
    void SetPrimary(CFODrawShape* pShape);
    static BOOL IsLocked(const CFODrawShape* pShape);
    static BOOL IsPointEditable(CFODrawShape* pShape);
    BOOL OffersEditPoints(CFODrawShape* pShape) const;
    int FindSegmentNear(CFODrawShape* pShape, const CPoint& pt, int nTolerance) const;
    CFODrawShape* FindEditShapeNear(const CPoint& pt) const;
    void GetMarkPoints(CFODrawShape* pShape, CArray<CPoint>& points);

    // Point preparation: client point -> page units with the grid, spots
    // and (for segment tools) the constraint applied; bGridOnlyWithCtrl for
    // the freehand family.
    void PreparePoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical, BOOL bGridOnlyWithCtrl, BOOL bMove);
    void GatherPoint(const CPoint& ptLogical);
    // With Shift held or the constraint always on, the segment from the
    // last gathered point runs horizontally or vertically: both points move
    // onto it.
    void ConstrainToLastPoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical);
    void FreehandDown(UINT nFlags, CPoint point);
    void FreehandMove(UINT nFlags, CPoint point);
    void FreehandUp(UINT nFlags, CPoint point);
    void EraserMove(UINT nFlags, CPoint point);
    void EraserUp(UINT nFlags, CPoint point);
    void DrawStrokeBand(int x, int y);
    // Repaints what the band of a click drew straight onto the window: the
    // click makes no shape that would cover it.
    void EraseClickBand(const CPoint& ptClient);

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
    void SetRunShape(CFODrawShape* pShape);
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

    // Input, tools and selection parts
    CFOViewInput m_input;
    CFOViewTools m_tools;
    CFOViewSelection m_selection;
    // Drag tracker, rubber bands, keys and mouse routing parts
    friend class CFODragTracker;
    friend class CFORubberBands;
    friend class CFOViewKeys;
    friend class CFOViewMouse;
    CFODragTracker m_tracker{*this};
    CFORubberBands m_bands{*this};
    CFOViewKeys m_keys{*this};
    CFOViewMouse m_mouse{*this};
    CFODataModel* m_pModel;
    UINT_PTR m_nCursorId;
    HCURSOR m_hCursor;
    CFOStaticShape* m_pEditShape;  // referenced while edited

    // The form's background and shapes drawn into a bitmap of its size
    // through a memory DC compatible with pReferenceDC.
    BOOL DrawFormInto(CBitmap& bitmap, CDC* pReferenceDC, const CRect& rcForm);

    // Auto-scroll of a drag (the drag tracker).
    void RedrawTrackOutlines();
    void TrackAfterAutoScroll();

    // Edits (FODrawViewEdit.cpp).
    void AlignBy(int nKind);
    void SameSizeBy(int nKind);
    void SpaceBy(int nKind);
    CFOBaseAction* Execute(CFOBaseAction* pAction, BOOL bModified = TRUE);
    afx_msg LRESULT OnColorMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateConnectShapes(CCmdUI* pCmdUI);

    // Renders the pending area over the kept page pixels; FALSE when they
    // cannot serve it and PaintDirect is to.
    BOOL PaintOverSavedPage(CDC* pDC);
    // Copies the kept pixels of a device rectangle into the DC.
    void CopySavedPixels(CDC* pDC, const CRect& rcDevice);
    // The device pixels a render into pDC touches now: the repaint area
    // (GetRepaintArea) with a pixel around it, or the whole buffer when
    // nothing is pending. FALSE for the whole buffer.
    BOOL GetRenderedDeviceArea(CDC* pDC, CRect& rcDevice);
    // The device area of the shapes with room for their selection marks.
    CRect GetMarkedDeviceArea(const CFOCompList& shapes);

    // Model-change handling (FODrawViewModelChange.cpp).
    void Reselect(const CFOCompList& shapes, CFOCompList& touched, BOOL bPrimary = TRUE);
    void InvalidateByArea(const CFOCompList& touched, const CRect& rcRecorded, BOOL bLinks);
    void InvalidateFormTail(BOOL bWasEmpty);
    void UndoOrRedo(BOOL bUndo);
    FOViewCommandState GetCommandState() const;
    // Page changes that repainted something, so an undo or redo whose
    // actions said nothing still repaints the view.
    int m_nChangesShown = 0;

    // Shape tools, recognition, keyboard, clipboard, commands.
    // Viewport, paint, clipboard, printing and dialog parts
    CFOViewport m_viewport;       // zoom, canvas and scrolling
    CFOBackBuffer m_buffer;       // the buffer, its renders and the pens of marks and bands
    CFOShapeTransfer m_transfer;  // clipboard and file streams, pastes, drags
    CFOPrintLayout m_print;       // print pages and the job being prepared
    CFODefaultRecords m_defaults; // the records new shapes take over
    // The viewport with the window's client area as it is now.
    CFOViewport& CurrentViewport();
    // Zooms to one of the FO_ZOOM_FIT fits.
    void ZoomToFit(int nFit);
    // The routine every property dialog runs through: the table loads the
    // dialog's fields, show runs the dialog and tells whether OK came with a
    // change, and the table's changes, with what more adds after them,
    // become one undoable step for the targets or, with none, for the page.
    // FALSE when nothing was written.
    BOOL RunPropertyFields(const CFOPropertyFields& fields, const std::function<BOOL()>& show,
                           const CFOCompList* pTargets,
                           const std::function<void(CFOPropertyFields::Changes&)>& more = nullptr);

public:
    // Page frame layout, paste placement, activation and palettes
    // (FODrawViewLayout.cpp).
    // The numbers a page frame is drawn with: the origin (the scrolled size
    // when centring, else 0, 0), the frame margins, the form rectangle and
    // size and the ruler size, all but the origin at the current zoom.
    virtual void CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage,
                                CSize& sizeRuler);
    // Moves the rectangle by (150, 150), then doubles x and doubles and
    // negates y.
    virtual void GetPasteRect(CRect& rc);
    // Keeps a copy of the palette (none drops the copy); the back buffer
    // and the screen copy use it.
    void SetBackBufferPalette(CPalette* pPalette);
    CPalette* GetBackBufferPalette() { return m_buffer.palette.GetSafeHandle() ? &m_buffer.palette : nullptr; }
    // The window palette (palette displays only); none elsewhere.
    CPalette* GetWindowPalette() { return m_palWindow.GetSafeHandle() ? &m_palWindow : nullptr; }
    // The 256 entries of the 3-3-2 window palette.
    static void FillWindowPaletteEntries(PALETTEENTRY* pEntries);
    BOOL IsViewActive() const { return m_bActive; }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    void CreateWindowPalette();
    void RealiseWindowPalette();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    BOOL m_bActive = FALSE;
    CPalette m_palWindow;

public:
    // Printing and the print preview (FODrawViewPrint.cpp, FOPrintJob.cpp,
    // FOPrintPreviewWnd.cpp).
    // The framework's print preparation: the print dialog (unless the job
    // prints directly or previews) and the printer's device context; FALSE
    // when there is nothing to print on or the user cancelled.
    virtual BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Whether the application or the page has a printer to print on.
    BOOL HasPrinter() const;
    // Prints the page's print pages; bDirect skips the print dialog.
    virtual void PrintPages(BOOL bDirect);
    // Opens the print preview window over the page; null when there is
    // nothing to print on.
    virtual CWnd* OpenPrintPreview();
    // The fill colour of the first selected shape twice and its font
    // colour, or the form's page colour twice and its text colour.
    virtual BOOL GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird);
    // Lets go of the tracked copies.
    virtual void ClearCachedShapes();
    CPoint SnapToShownGrid(int x, int y) const;
    // The context menu (FODrawViewContextMenu.cpp): the view's pop-up of
    // the engine's menu resource; the view keeps the loaded menu until the
    // next call or its end.
    virtual CMenu* CreateContextMenu();

protected:
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintDirect();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    std::unique_ptr<CMenu> m_pContextMenu;
    // The default handling of a right button-up asks for the context menu
    // too; the view's own button-up already did.
    BOOL m_bInRButtonUpDefault = FALSE;

public:
    // Property dialogs (FODrawViewProperties.cpp): each shape dialog loads
    // the shape's values and, after OK with a change, writes the changed
    // ones back as one undoable step.
    virtual void EditPageSettings();
    virtual void EditBullets(CFODrawShape* pShape);
    virtual void EditLineProperties(CFODrawShape* pShape);
    virtual void EditTextProperties(CFODrawShape* pShape);
    virtual void EditFillProperties(CFODrawShape* pShape);
    virtual void EditEvent(CFODrawShape* pShape);
    virtual void EditProtection(CFODrawShape* pShape);
    virtual void EditShadow(CFODrawShape* pShape);
    virtual void ShowCustomProperty();
    // The grid dialog: written straight back, no undo step.
    virtual void OnGridProperties();
    virtual void OnPageSetup();
    virtual void OnHeaderFooter();
    virtual void OnShapesDialog();
    // The page's size or printer changed: canvas, scroll sizes and zoom
    // again, and every observer hears a reset.
    void OnPageGeometryChanged();
    // The first selected shape, or the first child of a selected group or
    // composite.
    CFODrawShape* GetSelectedInnerShape() const;
    // Every selected shape is a link, line, dimension, free, paint or Bezier line.
    BOOL IsSelectionAllLines() const;
    BOOL IsLineLike(CFODrawShape* pShape) const;
    // The property commands and their states; FALSE for other commands.
    BOOL OnPropertyCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // The dialogs filled from pSource and applied to every shape of targets.
    void RunTextDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunBulletsDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunLineDialog(CFODrawShape* pSource, const CFOCompList& targets, BOOL bArrows);
    void RunFillDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunEventDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunProtectionDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunShadowDialog(CFODrawShape* pSource, const CFOCompList& targets);

    DECLARE_MESSAGE_MAP()
};
