// One page of a drawing: its shapes in drawing order (head at the back, tail
// in front), its property records (the form record 5020 first of all), its
// background painter, its canvas, its observers and, through its base, its
// own undo and redo stacks.
//
// Two kinds of operations change a page. The undoable ones (AddShape,
// DeleteAllShapes, ChangeModelProperty, ChangeShapesProperty and their typed
// forms) build an action and hand it to Do. The direct ones (InsertShape,
// RemoveShape, GroupShapes, the ordering operations, SetModelPropValue ...)
// change the page at once and record nothing: actions and loading use them.
//
// FODataModel.cpp holds the lifecycle, observers and records,
// FODataModelShapes.cpp the shape list, FODataModelForm.cpp the form and
// canvas, FODataModelNames.cpp the shapes' default names and
// FODataModelUndoable.cpp the undoable operations, FODataModelStore.cpp the
// stored record, the model files and the re-attachment of links,
// FODataModelPrinter.cpp the printer and paper, FODataModelHeaderFooter.cpp
// the printed header and footer.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/model/FODataModelBase.h"
#include "engine/model/FOHitBounds.h"
#include "engine/shapes/FOShapeEdit.h"
#include "engine/base/FOValue.h"
#include "engine/model/FOVersion.h"
#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/List.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <commdlg.h>

#include <climits>
#include <functional>

class CArchive;
class CDC;
class CFile;
class CFileException;
class CFont;
class CFOBackShape;
class CFOBaseProperties;
class CFODrawShape;
class CFOFormProperties;
class CFOMultiModelPropAction;
class CFOMultiShapePropAction;
class CBitmap;
class CFOCompositeShape;
class CFOObserver;
class CFOPortShape;

// A port's place on a composite, as fractions of its rectangle.
struct FOPortPosition
{
    double x;
    double y;
};

// The page unit of the page-setup flags: numbers in thousandths of an inch
// or in hundredths of a millimetre.
enum
{
    FO_PAGE_UNIT_INCH = PSD_INTHOUSANDTHSOFINCHES,     // 4
    FO_PAGE_UNIT_MM = PSD_INHUNDREDTHSOFMILLIMETERS, // 8
};

typedef CFOTypedShapeObList<CFODrawShape*> CFOShapeList;

// Whether a normalised drag is so small (a click, a line, or at most 10 wide
// and under 20 high) that the factory makes a shape of default size instead.
BOOL FOIsTinyDrag(const CRect& rcNormal);

class CFODataModel : public CObject, public CFOCustomDataModel, public CFOShapePage
{
    DECLARE_SERIAL(CFODataModel)
public:
    CFODataModel();
    // Tells the observers (hint 3086) while the shapes are still listed.
    ~CFODataModel() override;

    // --- stored record and model files ---
    // The page's record, ending with the printer block. Loading adds the
    // stored shapes after those on the page and re-attaches the links.
    void Serialize(CArchive& ar) override;
    virtual void SerializePrintSettings(CArchive& ar);
    // The page alone in a file of its own. A failed save leaves the file as
    // it was; a failed load leaves the page as it was. An empty file loads
    // as success and changes nothing but the file path.
    virtual BOOL SaveToFile(LPCTSTR lpszPathName);
    virtual BOOL LoadFromFile(LPCTSTR lpszPathName);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    // A safe-save file opened with the flags, or null.
    virtual CFile* OpenFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError);
    CString GetFilePath() const { return m_strFilePath; }

    // --- lifecycle and copying ---
    // A new page (the caller's) with this page's settings, records and
    // copies of its shapes, the copied links attached to the copied ports.
    virtual CFODataModel* Clone();
    virtual void CopyFrom(CFODataModel* pSource);
    virtual void Initialize();
    virtual void InitFormDefaults();
    // No shapes and no history; settings, records and observers stay.
    // Observers hear hint 1000.
    virtual void ResetContent();

    // --- observers (a null observer is ignored) ---
    virtual void AddObserver(CFOObserver* pObserver);
    virtual void RemoveObserver(CFOObserver* pObserver);
    virtual BOOL HasObserver(CFOObserver* pObserver);
    virtual void RemoveAllObservers();
    virtual void NotifyObservers(int nHint, CObject* pParam);
    // Every executed, undone and redone action reaches the observers here.
    void OnActionDone(CFOBaseAction* pAction) override;
    void OnStacksChanged() override {}
    // What the page's shapes see of it (see FOShapeEdit): the page, and a
    // shape's own dialog's edit as one undoable step.
    CFODataModel* GetPageModel() override { return this; }
    BOOL RecordShapeEdit(CFODrawShape* pShape, std::unique_ptr<CFOShapeEdit> pEdit) override;

    // --- title and modified flag ---
    virtual CString GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    // Brings a document's title in line with the page: an empty page title
    // takes the document's; then the document shows the page title, cut to
    // 507 characters, with " *" while a step can be undone. TRUE when
    // strDocTitle changed (the document then refreshes its frames).
    virtual BOOL UpdateDocumentTitle(CString& strDocTitle);
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL GetModifiedFlag() const { return m_bModified; }

    // --- shapes on the page (a null shape is ignored) ---
    const CFOShapeList& GetShapes() const { return m_shapes; }
    int GetShapeCount() const { return m_shapes.GetCount(); }
    virtual void AttachShape(CFODrawShape* pShape);
    // Appends the shape with the next tab number, updated, with fresh port
    // keys; the page's list holds one reference. FALSE on a failure.
    virtual BOOL InsertShape(CFODrawShape* pShape);
    // Renumbers every listed shape and appends those not yet on the page
    // with a unique name; the number appended. With bKeepNames (undoing a
    // removal) a shape keeps its name unless a shape on the page has it.
    virtual int InsertShapes(const CFOCompList& shapes, BOOL bKeepNames = FALSE);
    // FALSE when the shape is not on the page; the tab numbers behind it
    // close up.
    virtual BOOL RemoveShape(CFODrawShape* pShape);
    virtual int RemoveShapes(const CFOCompList& shapes);
    // Moves the listed shapes off the page into the group and puts the
    // group on the page; FALSE for an empty list.
    virtual BOOL GroupShapes(const CFOCompList& shapes, CFODrawShape* pGroup);
    // Puts the members back on the page in member order, without the group.
    virtual BOOL UngroupShape(CFODrawShape* pGroup);
    virtual int GetMaxTabOrder() const;
    virtual void CloseTabOrderGap(int nRemoved);
    // Swaps numbers with the other shape holding nTabOrder and returns it;
    // null and no change when no other shape holds it. Marks the page
    // modified either way, since the tab order is saved with it.
    CFODrawShape* SetTabOrder(int nTabOrder, CFODrawShape* pShape);
    int GetShapeIndex(const CFODrawShape* pShape) const;
    int GetVisibleShapeCount() const;

    // --- drawing order (the modified flag is not touched) ---
    virtual void SendToBack(CFODrawShape* pShape);
    virtual void BringToFront(CFODrawShape* pShape);
    virtual void BringForward(CFODrawShape* pShape);
    virtual void SendBackward(CFODrawShape* pShape);
    // Puts the shape at a zero-based place of the drawing order (clamped);
    // undoing a reorder uses it to restore the old place exactly.
    virtual void MoveShapeToIndex(CFODrawShape* pShape, int nIndex);

    // --- links ---
    // The point bounds of the page's links grown by their extra margins;
    // empty without links.
    virtual CRect GetLinksBounds() const;
    int GetLinkCount() const { return m_nLinkCount; }
    // Every link of the list records the keys of its current ports.
    virtual void StorePortKeys(const CFOCompList& shapes);
    // Attaches the links of the list to ports of the list's shapes by their
    // stored keys; a key that finds nothing leaves that end as it was.
    virtual void ReconnectLinks(const CFOCompList& shapes);
    virtual void CollectPortsForRelink(const CFOCompList& shapes, CFOCompList& ports);
    virtual CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& strKey);
    virtual void RenewPortKeys(const CFOCompList& shapes);
    // As ReconnectLinks, but a key that finds nothing detaches that end and
    // clears the key, and every link is clipped to its ports' shapes again.
    virtual void RelinkShapes(const CFOCompList& shapes);
    // Every link of the page whose keys name the port is attached to it; the
    // port's link list then holds exactly those links.
    virtual void RelinkPort(CFOPortShape* pPort);
    // Appends every port of every shape with ports in the list.
    virtual void CollectPorts(CFOCompList& ports, const CFOCompList& shapes);

    // --- property records ---
    // Appends a copy; FALSE when a record with its id is present.
    virtual BOOL AddContainer(CFOBaseProperties* pContainer);
    // The same, taking over pContainer, which is deleted in either case.
    virtual BOOL AddContainerAndDelete(CFOBaseProperties* pContainer);
    // Deletes the last record with the id.
    virtual BOOL RemoveContainer(int nId);
    virtual CFOBaseProperties* FindContainer(int nId) const;
    CFOFormProperties* GetFormProperties() const;
    virtual void RemoveAllContainers();
    int GetContainerCount() const { return static_cast<int>(m_containers.GetCount()); }
    const CList<CFOBaseProperties*, CFOBaseProperties*>& GetContainers() const { return m_containers; }
    // Direct: no action, no modified flag.
    virtual BOOL SetModelPropValue(const int& nPropId, const FO_VALUE& value);
    virtual BOOL GetModelPropValue(FO_VALUE& value, const int& nPropId) const;

    // --- direct shape properties ---
    virtual void SetShapePropValue(CFODrawShape* pShape, const int& nPropId, const FO_VALUE& value);
    // An empty value for a null shape or one that does not know the id.
    virtual FO_VALUE GetShapePropValue(CFODrawShape* pShape, const int& nPropId);
    virtual BOOL SetShapeAndFormColors(CFODrawShape* pShape, COLORREF crFill, COLORREF crText);

    // --- undoable operations ---
    virtual void AddShape(CFODrawShape* pShape);
    virtual void DeleteAllShapes();
    // The returned action belongs to the undo stack (null when Do refused it).
    virtual CFOMultiModelPropAction* ChangeModelProperty(const FO_VALUE& value, int nPropId);
    // An empty action owned by the caller.
    virtual CFOMultiModelPropAction* NewModelPropAction();
    virtual CFOMultiModelPropAction* ChangeModelBoolProperty(const BOOL& bValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelStringProperty(const CString& strValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelIntProperty(const int& nValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelLongProperty(const int& nValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelFloatProperty(const float& fValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelDoubleProperty(const double& dValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelDateTimeProperty(const COleDateTime& dtValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelColorProperty(const COLORREF& crValue, int nPropId);
    virtual CFOMultiModelPropAction* ChangeModelDWordProperty(const DWORD& dwValue, int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesProperty(const CFOCompList& shapes, const FO_VALUE& value,
                                                          int nPropId);
    virtual CFOMultiShapePropAction* NewShapesPropAction();
    virtual CFOMultiShapePropAction* ChangeShapesBoolProperty(const CFOCompList& shapes, const BOOL& bValue,
                                                              int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesStringProperty(const CFOCompList& shapes,
                                                                const CString& strValue, int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesIntProperty(const CFOCompList& shapes, const int& nValue,
                                                             int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesLongProperty(const CFOCompList& shapes, const int& nValue,
                                                              int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesFloatProperty(const CFOCompList& shapes, const float& fValue,
                                                               int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesDoubleProperty(const CFOCompList& shapes, const double& dValue,
                                                                int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesDateTimeProperty(const CFOCompList& shapes,
                                                                  const COleDateTime& dtValue, int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesColorProperty(const CFOCompList& shapes,
                                                               const COLORREF& crValue, int nPropId);
    virtual CFOMultiShapePropAction* ChangeShapesDWordProperty(const CFOCompList& shapes, const DWORD& dwValue,
                                                               int nPropId);

    // --- default names of shapes ---
    virtual CString GetTypeBaseName(int nType);
    virtual CString GetDefaultCaption(int nType);
    virtual CString GetUniqueName(int nType);
    virtual CString GetUniqueCaption(int nType);
    virtual BOOL IsCaptionUsed(const CString& strCaption) const;
    virtual BOOL IsNameUsed(const CString& strName) const;
    BOOL GetNumberedNames() const { return m_bNumberedNames; }
    void SetNumberedNames(BOOL b) { m_bNumberedNames = b; }
    BOOL GetNumberedCaptions() const { return m_bNumberedCaptions; }
    void SetNumberedCaptions(BOOL b) { m_bNumberedCaptions = b; }

    // --- form and design settings ---
    virtual BOOL GetFormMode() const { return m_bFormMode; }
    virtual void SetFormMode(const BOOL& bOn);
    virtual BOOL GetDesignFrame() const { return m_bDesignFrame; }
    virtual void SetDesignFrame(BOOL b) { m_bDesignFrame = b; }
    virtual BOOL GetShowPorts() const { return m_bShowPorts; }
    void SetShowPorts(BOOL b) { m_bShowPorts = b; }
    // Form property 2022, and every window-control shape's window disabled
    // in design mode and enabled outside it.
    void SetDesignMode(const BOOL& bDesign);
    virtual BOOL SetFormSize(CFODrawShape* pShape, int left, int top, int right, int bottom);
    virtual BOOL SetFormSizeAndCaption(CFODrawShape* pShape, const CString& strCaption, int left, int top,
                                       int right, int bottom);
    CFODrawShape* GetOutlineShape() const { return m_pOutline; }
    BOOL GetDesignView() const { return m_bDesignView; }
    void SetDesignView(BOOL b) { m_bDesignView = b; }
    BOOL GetFormFont() const { return m_bFormFont; }
    void SetFormFont(BOOL b) { m_bFormFont = b; }
    BOOL GetPageShadow() const { return m_bPageShadow; }
    void SetPageShadow(BOOL b) { m_bPageShadow = b; }
    BOOL GetKeepInside() const { return m_bKeepInside; }
    void SetKeepInside(BOOL b) { m_bKeepInside = b; }

    // --- printer and page setup ---
    // The page-setup record from the application's default printer, with
    // margins and minimum margins 0.
    virtual void ResetPrinter();
    virtual void LoadDefaultPrinter();
    // TRUE when the page's printer can be used; else the page moves to the
    // application's default printer (keeping paper and orientation) and
    // answers FALSE.
    virtual BOOL ValidatePrinter();
    virtual BOOL HasValidPrinter();
    // The caller deletes the device context (DeleteDC); null without one.
    virtual HDC CreatePrinterDC();
    virtual void ApplyPrinterToApp();
    // The page's own blocks, not copies.
    virtual void GetPrinterHandles(PAGESETUPDLGW& psd);
    // Copies of the page's blocks (the caller's) and its numbers.
    virtual void GetPrintSettings(PAGESETUPDLGW& psd);
    // The page takes the numbers and copies of the blocks.
    virtual void SetPrintSettings(const PAGESETUPDLGW& psd);
    virtual BOOL SetPaperSize(int nPaperCode);
    // 1 portrait, 2 landscape.
    virtual BOOL SetPaperOrientation(int nOrientation);
    virtual CRect GetMargins() const { return CRect(m_psd.rtMargin); }
    virtual void SetMargins(const RECT& rc) { m_psd.rtMargin = rc; }
    // FO_PAGE_UNIT_MM, FO_PAGE_UNIT_INCH or 0.
    virtual int GetPageUnits() const;
    // The numbers converted to the unit; the previous unit.
    virtual int SetPageUnits(int nUnit);
    const PAGESETUPDLGW& GetPageSetup() const { return m_psd; }
    HGLOBAL GetDevNames() const { return m_psd.hDevNames; }
    HGLOBAL GetDevMode() const { return m_psd.hDevMode; }
    // The paper of a DEVMODE in its unit; FALSE when it names none.
    static BOOL GetPaperSizeFromDevMode(HGLOBAL hDevMode, int& nUnit, CSize& size);
    static int ConvertPageUnits(int nValue, int nFrom, int nTo);
    // The application's printer's unprintable edges in the unit, all four
    // positive; empty without a printer.
    static void GetPrinterMinMargins(CRect& rc, int nUnit);
    // A new movable block with the same bytes; null for null.
    static HGLOBAL CopyGlobalHandle(HGLOBAL hSource);

    // --- canvas and printed page ---
    // One printed page in screen pixels; without printer settings the
    // fallback size (767 x 1059).
    virtual CRect CalcPrintablePageSize();
    virtual CRect GetPageRect() const { return m_rcPage; }
    virtual void SetPageRect(const RECT& rc) { m_rcPage = rc; }
    virtual void UpdatePageRect();
    virtual CRect GetCanvasRect() const { return m_rcCanvas; }
    virtual CSize GetCanvasSize() const { return m_rcCanvas.Size(); }
    // The canvas becomes (0, 0, width, height) of the rectangle.
    virtual void SetCanvasRect(const RECT& rc);
    virtual void SetFormRect(const RECT& rc) { SetCanvasRect(rc); }
    virtual void SetFormRectAndCaption(const RECT& rc, const CString& strCaption);
    virtual BOOL GetPagedCanvas() const { return m_bPagedCanvas; }
    virtual void SetPagedCanvas(BOOL b) { m_bPagedCanvas = b; }
    int GetPagesAcross() const { return m_nPagesAcross; }
    int GetPagesDown() const { return m_nPagesDown; }
    virtual void SetCanvasSize(const SIZE& size);
    // Millimetres turned into screen pixels (both across).
    virtual void SetCanvasSizeInMM(float& fWidth, float& fHeight);
    // How many printed pages fit the canvas; unchanged for an empty page.
    virtual int CalcPagesAcross();
    virtual int CalcPagesDown();
    virtual void SetPagesAcross(const int& n) { m_nPagesAcross = n; }
    virtual void SetPagesDown(const int& n) { m_nPagesDown = n; }
    // A paged canvas of across by down printed pages.
    virtual void SetPageCounts(const int& nAcross, const int& nDown);
    // Lengths in a mapping mode's units turned into screen pixels; FALSE
    // (nothing changed) for the isotropic and anisotropic modes.
    static BOOL ScaleToScreen(int nMapMode, int& x, int& y);

    // --- printed header and footer ---
    virtual void SetPageCount(const int& n) { m_nPageCount = n; }
    virtual void SetPageNumber(const int& n) { m_nPageNumber = n; }
    int GetPageCount() const { return m_nPageCount; }
    int GetPageNumber() const { return m_nPageNumber; }
    // 0 left, 1 centre, 2 right.
    CString GetHeaderText(int nPart) const { return IsPart(nPart) ? m_strHeader[nPart] : CString(); }
    CString GetFooterText(int nPart) const { return IsPart(nPart) ? m_strFooter[nPart] : CString(); }
    void SetHeaderText(int nPart, const CString& s) { if (IsPart(nPart)) m_strHeader[nPart] = s; }
    void SetFooterText(int nPart, const CString& s) { if (IsPart(nPart)) m_strFooter[nPart] = s; }
    // What the codes of the header and footer texts stand for.
    virtual CString GetPageNumberText();
    virtual CString GetPageLabelText();
    virtual CString GetTotalPagesText();
    virtual CString GetTimeText();
    virtual CString GetDateText();
    virtual CString GetLongDateText();
    virtual CString GetFileText();
    virtual CString GetFileExtText();
    virtual CString GetFileNameExtText();
    // The template with its ampersand codes replaced.
    virtual CString ExpandHeaderFooterText(const CString& strTemplate);
    virtual void SetHeaderFooterColor(const COLORREF& cr);
    virtual void SetHeaderFooterFontWeight(const int& nWeight);
    virtual void SetHeaderFooterFontSize(const int& nPoints, CDC* pDC);
    virtual void SetHeaderFooterFontHeight(const int& nHeight, CDC* pDC);
    virtual void SetHeaderFooterFontFace(LPCTSTR lpszFace);
    // The page's cached font, made for pDC on first use.
    virtual CFont* GetHeaderFooterFont(CDC* pDC);
    // A new font (the caller's).
    virtual CFont* CreateHeaderFooterFont(CDC* pDC);
    virtual void ReleaseHeaderFooterFont();
    CString GetHeaderFooterFontFace() const { return m_strHFFace; }
    int GetHeaderFooterFontSize() const { return m_nHFPointSize; }
    int GetHeaderFooterFontHeight() const { return m_nHFHeight; }
    COLORREF GetHeaderFooterColor() const { return m_crHFText; }
    int GetHeaderFooterFontWeight() const { return m_nHFWeight; }
    // Lengths between points and the logical units of pDC (of the screen
    // when null).
    static int PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical);
    static int LogicalToPoints(int nLogical, CDC* pDC, BOOL bVertical);

    // --- background and drawing ---
    CFOBackShape* GetBackShape() const { return m_pBackShape; }
    // A null background is ignored; the old one is deleted.
    virtual void SetBackShape(CFOBackShape* pBackShape);
    virtual void DrawBackground(CDC* pDC, const CRect& rcUpdate);
    // Every shape whose grown rectangle meets the clip rectangle, back to
    // front; shapes protected from printing are left out when printing.
    virtual void DrawShapes(CDC* pDC, const CRect& rcClip);
    virtual void PrepareShapeForDraw(CFODrawShape* pShape);
    // DrawShapes leaving one shape out, and that shape alone as DrawShapes
    // draws it: a view keeps the page's pixels under its top shape and
    // draws the shape over them.
    void DrawShapesExcept(CDC* pDC, const CRect& rcClip, const CFODrawShape* pLeftOut);
    void DrawOneShape(CDC* pDC, const CRect& rcClip, CFODrawShape* pShape);

    // --- shape factory (FODataModelFactory.cpp) ---
    // A new shape of the type code's class made in the dragged rectangle,
    // named and captioned, holding one reference for the caller; null for a
    // code without a class. Nothing is attached or added.
    virtual CFODrawShape* DoCreateShapeByType(int nType, const RECT& rcDrag, const CString& strPath);
    // The same, put on the page as one undoable step.
    virtual void CreateShape(int nType, const RECT& rcDrag, const CString& strPath);
    virtual void CreateCompositeInRect(int nType, RECT& rcDrag, const CArray<FOPortPosition>& ports,
                                       const CString& strPath, UINT nResId);
    // New composites holding one reference for the caller.
    virtual CFOCompositeShape* CreateComposite(int nType, const RECT& rc, const CArray<FOPortPosition>& ports,
                                               const CString& strPath, UINT nResId);
    virtual CFOCompositeShape* CreateEmptyComposite(const RECT& rc);

    // --- shape creators: each puts one shape on the page as one undoable
    // step (FODataModelCreators.cpp); nType names and captions it ---
    virtual void CreateLine(int nType, const POINT* pts, int nCount, BOOL bEndArrow);
    virtual void CreatePolyline(int nType, const CArray<CPoint>& points, BOOL bEndArrow);
    virtual void CreateFreeLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow);
    virtual void CreatePaintLine(int nType, int nNibType, const CArray<CPoint>& points, int nNibSize);
    virtual void CreatePolygon(int nType, const CArray<CPoint>& points);
    virtual void CreateBezierLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow);
    virtual void CreateClosedBezier(int nType, const CArray<CPoint>& points);
    virtual void CreateDimLine(int nType, const POINT& ptStart, const POINT& ptEnd, int nExtension, BOOL bArrows);
    virtual void CreatePort(int nType, int x, int y);
    virtual void CreateGrid(int nType, const RECT& rc, int& nRows, int& nColumns, int& nRowHeader,
                            int& nColumnHeader, int& nGridLines);
    // Codes 91-94; nArrows 0 none, 1 end, 2 both.
    virtual void CreateLink(int nType, const CArray<CPoint>& points, CFOPortShape* pFrom, CFOPortShape* pTo,
                            int nArrows);

    // --- hit tests (FODataModelHitTest.cpp); the front-most shape answers ---
    virtual CFODrawShape* HitTestShape(const CPoint& pt, BOOL bSavedAreas = FALSE);
    virtual CFODrawShape* HitTestShapeNear(const CPoint& pt);
    // Selection protection is not looked at.
    virtual CFODrawShape* HitTestVisibleShape(const CPoint& pt);
    virtual CFOPortShape* HitTestPort(const CPoint& pt);
    virtual BOOL HitTestSpot(const CFOCompList& exclude, POINT& ptSpot, const CPoint& pt, BOOL bAll);
    // Ties go to the port met later.
    virtual CFOPortShape* FindNearestPort(const CPoint& pt, int nTolerance);
    virtual CFOPortShape* FindPortAtPoint(const CPoint& pt);
    // Calls test(shape) for every shape near pt, front-most first, until one
    // returns true, and returns that shape (null when none did). Near: the
    // shape's rectangle, grown by how far outside it the shape can still be
    // hit, meets the small square that stands for the mouse point. test must
    // leave the page's list as it is.
    template<class Test> CFODrawShape* FindNearShape(const CPoint& pt, Test&& test);
    virtual void CollectDeletableShapes(CFOCompList& shapes);
    virtual void CollectPrintableShapes(CFOCompList& shapes);
    virtual CFODrawShape* SetPrimarySelection(const CFOCompList& shapes, CFODrawShape* pShape);
    virtual void SetPortsVisible(BOOL bVisible);

    // --- direct geometric edits (FODataModelEdits.cpp); TRUE and the page
    // marked modified on success ---
    virtual BOOL MoveShape(CFODrawShape* pShape, int dx, int dy);
    // The number of listed shapes moved; 0 for (0, 0).
    virtual int MoveShapes(const CFOCompList& shapes, int dx, int dy);
    virtual BOOL MoveShapePoint(CFODrawShape* pShape, int nIndex, int dx, int dy);
    virtual BOOL MoveShapeAnchor(CFODrawShape* pShape, int dx, int dy);
    virtual BOOL MoveShapeExtAnchor(CFODrawShape* pShape, int dx, int dy);
    virtual BOOL MoveShapeThirdAnchor(CFODrawShape* pShape, int dx, int dy);
    virtual BOOL MoveShapeFourAnchor(CFODrawShape* pShape, int dx, int dy);
    virtual BOOL MoveShapeFiveAnchor(CFODrawShape* pShape, int dx, int dy);
    // Handles 0-7 clockwise from the top-left corner; any other the centre.
    virtual BOOL ScaleShape(CFODrawShape* pShape, double sx, double sy, int nHandle);
    virtual BOOL ScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle);
    virtual BOOL RotateShape(CFODrawShape* pShape, double cx, double cy, int nAngle);
    virtual BOOL RotateShapes(const CFOCompList& shapes, int nAngle);
    virtual BOOL SetShapeRect(CFODrawShape* pShape, int left, int top, int right, int bottom, double dX,
                              double dY);
    // Cuts dx, dy so that the moved shapes stay on the canvas.
    virtual BOOL ClampMoveToCanvas(const CFOCompList& shapes, int& dx, int& dy);
    virtual CRect GetShapesBounds(const CFOCompList& shapes) const;
    virtual CPoint GetShapesExtent() const;
    virtual BOOL HasShapeCornerInRect(const CRect& rc) const;
    static CRect& NormalizeRect(CRect& rc);

    // --- more drawing (FODataModelDraw.cpp) ---
    virtual void RenderShapes(CDC* pDC, const CRect& rcClip);
    virtual void DrawAllShapes(CDC* pDC);
    // DrawAllShapes telling onDrawn after each shape how many are drawn.
    // drawnElsewise, when given, is offered each shape first and answers
    // true when it drew the shape itself (the shape's own drawing is then
    // skipped).
    void DrawAllShapesReporting(CDC* pDC, const std::function<void(int nDrawn)>& onDrawn,
                                const std::function<bool(CFODrawShape* pShape)>& drawnElsewise = nullptr);
    virtual void DrawTabOrder(CDC* pDC, const CRect& rcClip);
    virtual BOOL DrawToBitmap(CBitmap& bitmap);
    virtual void DrawBackgroundBitmap(CDC* pDC, const CRect& rc, CBitmap* pBitmap, COLORREF crBack);

    const FOVERSION& GetVersion() const { return m_version; }

protected:
    // The shape list changes only through these, which keep the link count.
    POSITION AppendShape(CFODrawShape* pShape);
    // As AppendShape, but the hit bounds are not told of the change: for a
    // caller that appends many and tells them once (FOTouchHitBounds) before
    // anything can hit the page.
    POSITION AppendShapeUntold(CFODrawShape* pShape);
    void RemoveShapeAt(POSITION pos);
    void RemoveAllShapes();
    static int GetTabOrderOf(const CFODrawShape* pShape);
    static void SetTabOrderOf(CFODrawShape* pShape, int nTabOrder);
    // The shapes that InsertShape and friends touch: those of the list that
    // are on the page.
    POSITION FindShape(const CFODrawShape* pShape) const;
    bool IsMaxTabOrderKnown() const;
    static BOOL IsPart(int nPart) { return nPart >= 0 && nPart < 3; }
    void FreePrinterBlocks();
    // The page setup's flags with the unit replaced (and both margin bits).
    void SetUnitFlags(int nUnit);
    // The stored shapes, each numbered on after those on the page.
    void LoadShapes(CArchive& ar);
    // Attaches one end of every link of the list by key; bDetach drops the
    // ends whose key finds nothing.
    void AttachLinksByKey(const CFOCompList& shapes, BOOL bDetach);
    // CString with a unique number, counting from 1, against a shape property.
    CString MakeUnique(const CString& strBase, int nPropId) const;
    BOOL IsTextUsed(const CString& strText, int nPropId) const;
    // The canvas and outline take rc; the form caption too when given.
    BOOL ResizeForm(CFODrawShape* pShape, const CString* pCaption, const CRect& rc);

    CFODrawShape* m_pOutline;
    CString m_strFilePath;
    int m_nPageCount;
    int m_nPageNumber;
    CString m_strTitle;
    CList<CFOObserver*, CFOObserver*> m_observers;
    BOOL m_bModified;
    CRect m_rcCanvas;
    BOOL m_bDesignView;
    CRect m_rcPage;
    BOOL m_bFormMode;
    BOOL m_bDesignFrame;
    CList<CFOBaseProperties*, CFOBaseProperties*> m_containers;
    CFOShapeList m_shapes;
    CFOBackShape* m_pBackShape;
    int m_nPagesAcross;
    int m_nPagesDown;
    int m_nReserved;
    BOOL m_bFormFont;
    BOOL m_bShowPorts;
    BOOL m_bPagedCanvas;
    BOOL m_bPageShadow;
    BOOL m_bKeepInside;
    BOOL m_bNumberedCaptions;
    BOOL m_bNumberedNames;
    FOVERSION m_version;
    int m_nLinkCount;
    // The highest tab number on the page, -1 when it must be counted again,
    // and the number of shapes it was kept for. Kept by the list operations
    // so that adding, undoing and redoing on a large page walk no shapes; a
    // tab number written through the page forgets it.
    mutable int m_nMaxTabOrder;
    mutable int m_nMaxTabOrderCount;
    PAGESETUPDLGW m_psd;
    CString m_strHeader[3];
    CString m_strFooter[3];
    CString m_strHFFace;
    int m_nHFPointSize;
    COLORREF m_crHFText;
    int m_nHFHeight;
    int m_nHFWeight;
    BOOL m_bHFItalic;
    BOOL m_bHFUnderline;
    BOOL m_bHFStrikeOut;
    CFont* m_pHFFont;
    // The shapes' grown rectangles packed for the hit tests, rebuilt when a
    // rectangle, pen or list changed since.
    CFOHitBounds m_hitBounds;
    // The shapes' drawn extents (their rectangles with pen and shadow).
    CFOHitBounds m_drawBounds;

private:
    // The next shapes near pt (see FindNearShape) before list position nEnd,
    // the later first, at most nMax; nEnd moves on as in CFOHitBounds.
    int CollectNearShapes(const CPoint& pt, int& nEnd, CFODrawShape** pFound, int nMax);
};

template<class Test> CFODrawShape* CFODataModel::FindNearShape(const CPoint& pt, Test&& test)
{
    const int kBatch = 32;
    CFODrawShape* found[kBatch];
    for (int nEnd = INT_MAX; nEnd > 0;)
    {
        const int n = CollectNearShapes(pt, nEnd, found, kBatch);
        for (int i = 0; i < n; ++i)
            if (test(found[i]))
                return found[i];
    }
    return nullptr;
}
