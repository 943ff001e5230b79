// The base of every shape the engine draws. It keeps the geometry as base
// points mapped through an optional matrix to the current points (one copy
// only while the matrix moves nothing, as for nearly every stroke of a page),
// five anchor points, track points for rubber-band feedback (a copy of their
// own only once a tracking step has moved them), the property records that
// hold every attribute by identifier (record 5001, the shape's attribute
// record, first), four drawing flags, and the shape's cursor and click action.
// Own base points, track points, anchors and tracking state live in a side
// record made by their first writer, which line strokes hardly ever meet.
//
// A loaded line shape (the kind a page holds by the thousand) whose only
// record is an attribute record equal to one loaded just before shares that
// record with the shapes that loaded it: a page of strokes drawn with one
// pen holds one record, not thousands. Reading through the const side
// leaves it shared; whatever may change it (the non-const record accessors,
// adding, replacing or removing a record) first gives the shape a copy of
// its own. A page numbers its shapes one by one and the number is a field
// of the attribute record: a shape that shares its record keeps its number
// beside it (the shared record's own is 0), and stores the record as its
// own with that number in it, so the stored bytes are what they were. A
// page that numbers names ("Free Line12") gets the same treatment: the
// shared record holds the name without its number and the shape keeps the
// number (see FONumberedName), so the name is read through the shape
// (GetShapeName, NameIs, GetPropValue), never from a record read through
// the const side. A new
// shape of any kind starts by reading the one record in the program's
// default style that the shapes made since the style last changed read;
// its first change gives it its own, and a shape made to be loaded drops it.
//
// FODrawShape.cpp holds the data, records and stored form,
// FODrawShapeGeometry.cpp the points, transforms, anchors and tracking, and
// FODrawShapeDraw.cpp the drawing, fills, cursor and click actions.
#pragma once

#include "engine/base/FOValue.h"
#include "engine/shapes/FOBaseShape.h"
#include "engine/shapes/FOMatrix.h"
#include "engine/shapes/FOShapeEdit.h"
#include "framework/Array.h"
#include "framework/List.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CBitmap;
class CDC;
class CFOBaseProperties;
class CFOCompProperties;
class CFODataModel;
struct FORecordChange;
class CPen;
class CWnd;

// Given to a shape's constructor by a class's creator of loaded objects
// (CArchive::SetLoadCreator): the load sets every field, records included,
// so the shape starts without the new shape's default record.
struct FOMadeToLoad
{
};

class CFODrawShape : public CFOBaseShape
{
    DECLARE_SERIAL(CFODrawShape)
public:
    // The five anchors.
    enum
    {
        AnchorMain = 0,
        AnchorExt = 1,
        AnchorThird = 2,
        AnchorFour = 3,
        AnchorFive = 4,
        AnchorCount = 5,
    };
    // Click actions (property 1048).
    enum
    {
        ClickNone = 0,
        ClickMail = 1,
        ClickWebPage = 2,
        ClickOpenFile = 3,
        ClickRunProgram = 4,
    };

    CFODrawShape();
    explicit CFODrawShape(FOMadeToLoad);
    CFODrawShape(const CFODrawShape& source);
    ~CFODrawShape() override;
    CFODrawShape& operator=(const CFODrawShape& source) { CopyFrom(source); return *this; }
    void CopyFrom(const CFODrawShape& source);

    // The drawing shape's record; see FODrawShape.cpp.
    void Serialize(CArchive& ar) override;
    // Sets the position, the caption (1001), folds the matrix into the
    // points and rebuilds the areas.
    void Create(const RECT& rcPos, CString strCaption) override;
    // One filled piece through the current points; the position follows.
    void UpdateArea(CFOArea* pArea) override;

    // --- owner and invalidation ---
    virtual void SetOwnerWnd(CWnd* pWnd) { m_pOwnerWnd = pWnd; }
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    virtual void SetModel(CFOShapePage* pPage) { m_pPage = pPage; }
    CFODataModel* GetModel() const { return m_pPage ? m_pPage->GetPageModel() : nullptr; }
    // The page as the shape's own dialogs need it, or null.
    CFOShapePage* GetOwnerPage() const { return m_pPage; }
    virtual void Invalidate(BOOL bErase = TRUE);
    virtual void InvalidateRect(const RECT& rc);
    virtual void InvalidateBounds();

    // --- copy and derived data ---
    // A new shape of this class, made by the copy constructor.
    virtual CFODrawShape* Copy() const;
    // A new area (the caller's) along the closed outline of the points.
    virtual CFOArea* BuildClosedArea() const;
    // How far shadow and pen reach beyond the points.
    virtual int GetExtraMargin() const;
    // A cx x cy thumbnail of the shape on background.
    virtual BOOL DrawToBitmap(CBitmap* pOut, int cx, int cy, COLORREF crBackground);

    // --- matrix ---
    virtual CFOMatrix* GetMatrix() const { return m_pMatrix; }
    virtual CFOMatrix* GetOrCreateMatrix();
    // Takes ownership of pMatrix.
    virtual void SetMatrix(CFOMatrix* pMatrix);
    virtual void RecalcPoints();
    virtual BOOL IsRotatable() const { return m_bRotatable; }
    virtual void SetRotatable(BOOL b) { m_bRotatable = b; }

    // --- line-end hooks (line shapes use them) ---
    virtual void SetEndArrowType(const int& nType) { (void)nType; }
    virtual void SetStartArrowType(const int& nType) { (void)nType; }
    void SetStartLineEnd(int nKind);
    void SetEndLineEnd(int nKind);

    // --- click actions ---
    // Asks the shell to execute target with its default verb.
    virtual void OpenDocument(CString strTarget);
    // Brings the template's open document titled strTitle (the last of that
    // exact title) to the front with its first view focused, or opens the
    // file through the template and names the document strTitle (an empty
    // strTitle receives the document's own title). FALSE without a
    // template, when the document has no view, or when the file cannot be
    // opened. (FODrawShapeNamedWindow.cpp)
    virtual BOOL ActivateNamedWindow(CDocTemplate* pTemplate, CString strPath, CString& strTitle);
    virtual void RunClickAction();
    // The shell's "open" on target, with the registered web-page program as
    // fallback; the shell's result (above 32 is success).
    static INT_PTR ShellOpen(LPCWSTR lpszTarget, int nShow);

    // --- geometry ---
    virtual void ScaleByHandle(const SIZE& size, int nHandle);
    virtual void Scale(double sx, double sy, double cx, double cy);
    virtual void TrackScale(double sx, double sy, double cx, double cy);
    // Angles in tenths of a degree.
    virtual void Rotate(int nAngle, double cx, double cy);
    virtual void SkewX(int nAngle, double cx, double cy);
    virtual void SkewY(int nAngle, double cx, double cy);
    virtual void TrackRotate(int nAngle, double cx, double cy);
    virtual void FitToRect(const RECT& rcTarget);
    virtual BOOL MovePoint(int nIndex, int dx, int dy);
    virtual void Offset(int dx, int dy);
    virtual void Offset(POINT ptOffset);
    virtual void OnMoved() {}
    // The shape point or boundary spot within the 8 x 8 box around pt.
    virtual BOOL HitSpot(POINT& ptSpot, POINT pt);

    // --- input ---
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Cancels a press the shape shows (pressed look, hover); nothing here.
    // For an owner that must take back a press the shape received.
    virtual void ResetPressState() {}
    // The position rectangle with left <= right and top <= bottom, an empty
    // width or height widened to one unit; rc is filled and returned.
    CRect& GetNormalizedRect(CRect& rc) const
    {
        rc = GetRect();
        return rc;
    }

    // --- property records ---
    virtual void RemoveAllProperties();
    // Appends a copy; FALSE when a record with that identifier is present.
    virtual BOOL AddProperty(const CFOBaseProperties* pRecord);
    // The same, and pRecord (taken over) is deleted in either case.
    virtual BOOL AddProperty(CFOBaseProperties* pRecord);
    virtual int GetPropertyCount() const;
    // Removes the last record with this identifier.
    virtual BOOL RemoveProperty(int nId);
    // The first record with this identifier, or null. The const form may
    // answer a record other shapes share: it is for reading only.
    virtual CFOBaseProperties* FindProperty(int nId);
    const CFOBaseProperties* FindProperty(int nId) const;
    virtual BOOL ReplaceProperty(const CFOBaseProperties* pRecord);
    virtual BOOL SetPropValue(const int& nPropId, const FO_VALUE& value);
    virtual BOOL GetPropValue(FO_VALUE& value, const int& nPropId) const;
    // The record at this place in list order, or null.
    CFOBaseProperties* GetPropertyAt(int nIndex);
    const CFOBaseProperties* GetPropertyAt(int nIndex) const;
    // Record 5001, or null when it was removed; the const form for reading.
    CFOCompProperties* GetDefaultProperty();
    const CFOCompProperties* GetDefaultProperty() const;
    // Record 5001 for reading, also through a shape that is not const: a
    // record the shape shares stays shared (drawing and hit tests read it).
    const CFOCompProperties* ReadDefaultProperty() const { return GetDefaultProperty(); }
    // Whether a loaded shape of this class may share its attribute record
    // with equal ones: only shapes whose drawing and hit test read the
    // record through the const side, and take their own copy before a change.
    virtual bool CanShareRecord() const { return false; }
    // Whether the shape reads its attribute record from one it shares.
    bool SharesRecord() const { return m_pSharedRecord != nullptr; }
    // Copies the program's default shape style into record 5001.
    void ApplyDefaultStyle();
    // Makes a creator's change to record 5001: edit makes it, and change
    // names it with everything it depends on. A shape reading a shared
    // record reads instead the shared record that change makes of it, made
    // once for all the shapes given the same change; a shape with its own
    // record has edit make the change there.
    void ChangeRecord(const FORecordChange& change, void (*edit)(CFOCompProperties&, const FORecordChange&));
    // Marks the shape as the selection's primary one or not (a field of
    // record 5001). Selecting flips the mark back and forth on every click,
    // so a shared record is swapped for its marked twin, and back to itself.
    void SetPrimarySelection(BOOL bPrimary);
    // Copies the program's default shape style into record.
    static void ApplyDefaultStyleTo(CFOCompProperties& record);
    // The shape's number on its page (field 1009 of record 5001, 0 without
    // that record). Setting it leaves a shared record shared.
    int GetTabOrder() const;
    void SetTabOrder(int nTabOrder);
    // The shape's name (field 1005 of record 5001, empty without that
    // record), and whether it reads text without building it: a shape that
    // shares its record keeps the number its name ends in beside it.
    CString GetShapeName() const;
    bool NameIs(LPCWSTR text, bool bIgnoreCase = false) const;

    // --- editing hooks ---
    virtual void UpdateCursor();
    virtual void RefreshEdit() {}
    virtual void EditOptions() {}
    virtual void DoCustomProperty();

    // --- drawing ---
    virtual void PrepareTrackDC(CDC* pDC);
    virtual void DrawTrackOutline(CDC* pDC);
    virtual void DrawTrackPolygon(CDC* pDC);
    virtual void EndTrackDC(CDC* pDC);
    virtual void PrepareShadowDC(CDC* pDC);
    virtual void DrawShadow(CDC* pDC) { (void)pDC; }
    virtual void EndShadowDC(CDC* pDC);
    virtual void PrepareDC(CDC* pDC);
    // TRUE when the body (or flat) drawing changes nothing of the device
    // context beyond the pen, brush, font, background mode and colours
    // PrepareDC selects, or puts back what else it changes. Such a shape is
    // drawn without a saved device context: saving one costs more than
    // drawing a short pen stroke, and a page holds thousands of them.
    virtual BOOL DrawsWithToolsOnly() const { return FALSE; }
    virtual void DrawFlat(CDC* pDC) { (void)pDC; }
    virtual void DrawBody(CDC* pDC) { (void)pDC; }
    // Shadow pass, preparation, body (or flat), restoration.
    virtual void OnDraw(CDC* pDC);
    virtual void DrawSequenceBadge(CDC* pDC);
    virtual void DrawPorts(CDC* pDC, BOOL bShow) { (void)pDC; (void)bShow; }
    virtual void EndDraw(CDC* pDC);
    virtual void DrawClosedBezierShadow(CDC* pDC, POINT* pts, int n);
    virtual void FillClosedBezier(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType);
    virtual void DrawPolygonShadow(CDC* pDC, POINT* pts, int n);
    virtual void FillPolygon(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType);
    virtual void DrawBezierShadow(CDC* pDC, POINT* pts, int n);
    virtual void FillBezier(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType);
    virtual void GradientFillRect(CDC* pDC, RECT rc, COLORREF c1, COLORREF c2, int nKind);
    virtual void DrawText(CDC* pDC, const CString& strText, RECT* pRect, UINT nFormat);
    virtual void DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom);
    virtual void DrawFocusOutline(CDC* pDC) { (void)pDC; }
    void ResetTrackPen();

    // --- handles ---
    virtual int GetResizeHandleCount() const { return 8; }
    virtual void GetResizeHandles(CArray<CPoint>& handles);
    virtual void GetSpotPoints(CArray<CPoint>& spots);
    virtual void UpdateRectFromPoints();

    // --- anchors ---
    virtual CPoint GetAnchor() { return GetAnchorPoint(AnchorMain); }
    virtual void SetAnchor(POINT pt) { SetAnchorPoint(AnchorMain, pt); OnAnchorSet(pt); }
    virtual BOOL MoveAnchor(int dx, int dy) { return MoveAnchorPoint(AnchorMain, dx, dy); }
    virtual BOOL TrackAnchor(int dx, int dy) { return TrackAnchorPoint(AnchorMain, dx, dy); }
    virtual void OnAnchorSet(POINT pt) { (void)pt; }
    virtual CPoint GetExtAnchor() { return GetAnchorPoint(AnchorExt); }
    virtual void SetExtAnchor(POINT pt) { SetAnchorPoint(AnchorExt, pt); OnExtAnchorSet(pt); }
    virtual BOOL MoveExtAnchor(int dx, int dy) { return MoveAnchorPoint(AnchorExt, dx, dy); }
    virtual BOOL TrackExtAnchor(int dx, int dy) { return TrackAnchorPoint(AnchorExt, dx, dy); }
    virtual void OnExtAnchorSet(POINT pt) { (void)pt; }
    virtual CPoint GetThirdAnchor() { return GetAnchorPoint(AnchorThird); }
    virtual void SetThirdAnchor(POINT pt) { SetAnchorPoint(AnchorThird, pt); OnThirdAnchorSet(pt); }
    virtual BOOL MoveThirdAnchor(int dx, int dy) { return MoveAnchorPoint(AnchorThird, dx, dy); }
    virtual BOOL TrackThirdAnchor(int dx, int dy) { return TrackAnchorPoint(AnchorThird, dx, dy); }
    virtual void OnThirdAnchorSet(POINT pt) { (void)pt; }
    virtual CPoint GetFiveAnchor() { return GetAnchorPoint(AnchorFive); }
    virtual void SetFiveAnchor(POINT pt) { SetAnchorPoint(AnchorFive, pt); OnFiveAnchorSet(pt); }
    virtual BOOL MoveFiveAnchor(int dx, int dy) { return MoveAnchorPoint(AnchorFive, dx, dy); }
    virtual BOOL TrackFiveAnchor(int dx, int dy) { return TrackAnchorPoint(AnchorFive, dx, dy); }
    virtual void OnFiveAnchorSet(POINT pt) { (void)pt; }
    virtual CPoint GetFourAnchor() { return GetAnchorPoint(AnchorFour); }
    virtual void SetFourAnchor(POINT pt) { SetAnchorPoint(AnchorFour, pt); OnFourAnchorSet(pt); }
    virtual BOOL MoveFourAnchor(int dx, int dy) { return MoveAnchorPoint(AnchorFour, dx, dy); }
    virtual BOOL TrackFourAnchor(int dx, int dy) { return TrackAnchorPoint(AnchorFour, dx, dy); }
    virtual void OnFourAnchorSet(POINT pt) { (void)pt; }
    CPoint GetAnchorTrackPoint(int nAnchor) const;
    // The points where the view marks the anchors the user may drag; the
    // default leaves the list as it is.
    virtual void GetAnchorPoints(CArray<CPoint>& points) { (void)points; }

    // --- track points ---
    // Until a tracking step moves them (or after ResetTrackPoints) the track
    // points are the current points, without a copy of their own.
    virtual void SetTrackPointCount(int n);
    int GetTrackPointCount() const { return static_cast<int>(TrackOrCurrentPoints().size()); }
    virtual void GetTrackPoints(CArray<CPoint>& points) const;
    // Makes the shape's own copy: the caller may write through it.
    virtual POINT* GetTrackPointData();
    virtual void SetTrackPoints(const CArray<CPoint>& points);
    virtual void SetTrackPoints(const POINT* pts, int n);
    // Only the first two values are used.
    virtual void TrackOffset(int dx, int dy, int n3, int n4);
    virtual BOOL TrackMovePoint(int nIndex, int dx, int dy);
    virtual void TrackOffset(POINT ptOffset);
    virtual CPoint GetTrackPoint(int nIndex) const;
    virtual void SetTrackPoint(int nIndex, POINT pt);
    virtual void ResetTrackPoints();
    virtual CRect GetTrackBoundRect() const;
    virtual void TrackResizeByHandle(RECT rc, int nHandle, POINT pt, int n1, int n2);
    virtual void OnTrackResize(const CRect& rcOld, const CRect& rcNew, int n1, int n2)
    {
        (void)rcOld; (void)rcNew; (void)n1; (void)n2;
    }

    // --- points ---
    // Sets the count, clearing every point (n < 0 is ignored).
    virtual void SetPointCount(int n);
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    virtual void GetPoints(CArray<CPoint>& points) const;
    virtual POINT* GetPointData() { return m_points.empty() ? nullptr : m_points.data(); }
    const POINT* GetBasePointData() const { return BasePoints().empty() ? nullptr : BasePoints().data(); }
    virtual void SetPoints(const CArray<CPoint>& points);
    virtual void SetPoints(const POINT* pts, int n);
    // (0, 0) for an index outside the points.
    virtual CPoint GetPoint(int nIndex);
    virtual void SetPoint(int nIndex, POINT pt);
    virtual BOOL AddPoint(POINT pt);
    virtual BOOL AddPointArray(const CArray<CPoint>& points);
    virtual BOOL AddPoints(const POINT* pts, int n);
    // FALSE unless 0 <= nIndex <= count.
    virtual BOOL InsertPoint(int nIndex, POINT pt);
    virtual BOOL InsertPointArray(int nIndex, const CArray<CPoint>& points);
    virtual BOOL InsertPoints(int nIndex, const POINT* pts, int n);
    virtual BOOL RemovePoint(int nIndex);
    virtual BOOL LoadPointsFromTextFile(LPCTSTR lpszPathName);
    // Folds the matrix into the base points and resets it.
    virtual void BakeMatrix();
    virtual CRect GetPointsBoundRect() const;

    // Direction of the first segment in tenths of a degree.
    int GetRotateAngle();

    // --- flags and cursor ---
    BOOL GetFillFlag() const { return m_bFill; }
    void SetFillFlag(BOOL b) { m_bFill = b; }
    BOOL GetLineFlag() const { return m_bLine; }
    void SetLineFlag(BOOL b) { m_bLine = b; }
    BOOL GetTextFlag() const { return m_bText; }
    void SetTextFlag(BOOL b) { m_bText = b; }
    BOOL GetShadowFlag() const { return m_bShadow; }
    void SetShadowFlag(BOOL b) { m_bShadow = b; }
    BOOL GetShowPorts() const { return m_bShowPorts; }
    void SetShowPorts(BOOL b) { m_bShowPorts = b; }
    BOOL IsPointEditing() const { return m_bPointEditing; }
    void SetPointEditing(BOOL b) { m_bPointEditing = b; }
    int GetTailValue() const { return m_nTailValue; }
    void SetTailValue(int n) { m_nTailValue = n; }
    CObject* GetAttachedObject() const { return m_pAttached; }
    HCURSOR GetCursor() const { return m_hCursor; }
    // Writes 1050 and loads that cursor.
    void SetCursorType(const int& nType);
    // Makes the shape's cursor the current one, when it has one.
    void ApplyCursor();

protected:
    // What tracking steps keep, made by the first: the matrix the step maps
    // the base points through, and the anchors' track copies.
    struct Tracking
    {
        CFOMatrix scratch;
        POINT anchors[AnchorCount];
    };

    CPoint GetAnchorPoint(int nAnchor);
    // The anchor's current point: its base point through the matrix, without
    // making a matrix where there is none.
    CPoint CurrentAnchor(int nAnchor) const;
    void SetAnchorPoint(int nAnchor, POINT pt);
    BOOL MoveAnchorPoint(int nAnchor, int dx, int dy);
    BOOL TrackAnchorPoint(int nAnchor, int dx, int dy);
    // The track points and anchor tracks through the scratch matrix.
    void TrackFromScratch();
    // Loads the cursor of this kind; FALSE for a kind outside 0-4.
    BOOL LoadCursorOfType(int nType);
    CPen* GetTrackPen();
    // The corners of rc, clockwise from the top left, into the first four
    // points (there must be four).
    void SetCornerPoints(const RECT& rc);
    // A box's outline: rc as the position and its corners as exactly four
    // points; base and track points stay as they are.
    void SetBoxOutline(const RECT& rc);
    // The base points: the current points themselves while there are no
    // own ones, which happens only while the matrix moves nothing.
    const std::vector<POINT>& BasePoints() const
    {
        const std::vector<POINT>& kept = KeptBasePoints();
        return kept.empty() ? m_points : kept;
    }
    // The base points as a copy of their own, for a change that must not
    // touch the current points (or a matrix that now moves them).
    std::vector<POINT>& OwnBasePoints();
    // Whether the matrix maps a point anywhere but onto itself.
    bool HasTransform() const { return m_pMatrix && !m_pMatrix->IsIdentity(); }
    const std::vector<POINT>& TrackOrCurrentPoints() const
    {
        const std::vector<POINT>& kept = KeptTrackPoints();
        return kept.empty() ? m_points : kept;
    }
    // Gives the track points a copy of their own (of the current points).
    void EnsureTrackPoints();
    Tracking& GetTracking();
    // The last tracking step's matrix, or null (the identity) before any.
    const CFOMatrix* Scratch() const { return TrackingState() ? &TrackingState()->scratch : nullptr; }
    // Fill routines share everything but how the figure is put in a path.
    void FillFigure(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType, int nFigure);
    void FillClippedArea(CDC* pDC, const RECT& figureBounds, COLORREF c1, COLORREF c2, int nFillType);
    void DrawShiftedShadow(CDC* pDC, POINT* pts, int n, int nFigure);
    // What PrepareDC selects after saving the device context: the record's
    // pen, brush and font, the background mode and the colours.
    void SelectDrawTools(CDC* pDC);
    // Gives the shape its own copy of a shared record, before a change.
    void OwnRecords();
    // After loading: a lone attribute record equal to one loaded lately is
    // replaced by that one, shared (ar forgets the one it read).
    void ShareLoadedRecord(CArchive& ar, CFOBaseProperties* pRecord);
    // Before loading a lone attribute record: when its stored bytes equal a
    // record loaded shapes took lately, takes that one, shared, and the
    // archive skips the bytes; false (nothing read) otherwise.
    bool ShareStoredRecord(CArchive& ar);
    // The fixed fields a shape stores before its records, as they lie in
    // the stream (int32 each, a RECT being four).
    struct StoredHead
    {
        BOOL bRotatable;
        RECT rc;
        BOOL bFill;
        BOOL bLine;
        BOOL bText;
        BOOL bShadow;
        int nRecords;
    };
    static_assert(sizeof(StoredHead) == 10 * sizeof(int), "the stored head is ten int32 values");
    // Loading: the head stored next, checked (damaged data throws).
    static void ReadStoredHead(CArchive& ar, StoredHead& head);
    // Loading: the nPoints points stored next, checked against the engine's
    // range (damaged data throws and leaves points as they were), into
    // points, and their bounds (left alone without points).
    static void ReadStoredPoints(CArchive& ar, int nPoints, std::vector<POINT>& points, RECT& bounds);
    // Loading: the matrix stored next, checked; the identity leaves the
    // shape without a matrix of its own.
    void ReadStoredMatrix(CArchive& ar);
    // The matrix that is not the identity's bytes: from p where the buffer
    // held it, else read from ar; checked, and null for an identity stored
    // otherwise. Kept out of line: the doubles it works with would have
    // every stroke's load save the registers they take.
    [[gnu::noinline]] static CFOMatrix* ReadOtherMatrix(CArchive& ar, const BYTE* p);

    // What a line stroke rarely or never uses, made on first use (see Rare).
    struct Rare
    {
        std::vector<POINT> basePoints;  // empty while they are m_points (see BasePoints)
        std::vector<POINT> trackPoints; // empty while they are m_points
        // The anchors' base points; the matrix maps them to the current ones.
        POINT anchors[AnchorCount] = {};
        std::unique_ptr<Tracking> tracking; // null until the first tracking step
        std::unique_ptr<CPen> trackPen;     // null until the track outline is drawn
        Rare(); // out of line, where the pen's class is known
        ~Rare();
    };
    // The own base points, empty while they are the current points: reading
    // makes no side record.
    const std::vector<POINT>& KeptBasePoints() const { return m_pRare ? m_pRare->basePoints : NoPoints(); }
    // The own track points, empty while they are the current points.
    const std::vector<POINT>& KeptTrackPoints() const { return m_pRare ? m_pRare->trackPoints : NoPoints(); }
    // The same arrays for writing: they make the side record.
    std::vector<POINT>& BaseStore() { return GetRare().basePoints; }
    std::vector<POINT>& TrackStore() { return GetRare().trackPoints; }
    // Back to sharing the current points; a side record left holding
    // nothing is freed.
    void DropBasePoints();
    void DropTrackPoints();
    // An anchor's base point ((0, 0) until one is set), and the same for writing.
    POINT BaseAnchor(int nAnchor) const { return m_pRare ? m_pRare->anchors[nAnchor] : POINT{0, 0}; }
    POINT& AnchorStore(int nAnchor) { return GetRare().anchors[nAnchor]; }
    // What tracking steps keep, or null before the first.
    Tracking* TrackingState() const { return m_pRare ? m_pRare->tracking.get() : nullptr; }

    // Read by drawing and hit tests, so kept near the position rectangle.
    std::vector<POINT> m_points;
    std::shared_ptr<const CFOCompProperties> m_pSharedRecord;
    CObject* m_pAttached;
    BOOL m_bRotatable;
    BOOL m_bShowPorts;
    BOOL m_bPointEditing;
    int m_nTailValue;
    int m_nTabOrder; // the shape's number while it shares its record
    // The number that ends the shape's name while it shares its record
    // (FONumberedName::kNone when the shared record's name is all of it).
    int m_nNameNumber;
    CWnd* m_pOwnerWnd;
    HCURSOR m_hCursor;
    BOOL m_bFill;
    BOOL m_bLine;
    BOOL m_bText;
    BOOL m_bShadow;
    CFOMatrix* m_pMatrix;
    CFOShapePage* m_pPage;

private:
    using RecordList = CList<CFOBaseProperties*, CFOBaseProperties*>;
    // The shape's own records, empty while a record is shared.
    RecordList& OwnList();
    const RecordList& KeptList() const { return m_pOwnRecords ? *m_pOwnRecords : NoRecords(); }
    static const RecordList& NoRecords();

    Rare& GetRare();
    static const std::vector<POINT>& NoPoints();
    // Frees the side record once it holds only what a shape without one
    // reads (callers hold no reference into it).
    void FreeRareIfEmpty();
    // A page holds strokes by the thousand, and nearly all of them never
    // move a point through a matrix, track or set an anchor: those live in
    // a record of their own, so that the shape object of a line stroke
    // fits the allocator's 256-byte class.
    std::unique_ptr<Rare> m_pRare;
    // Made by the first record of the shape's own: a loaded stroke that
    // shares its pen's record has none, and a list object in every shape
    // would take a stroke out of the allocator's 224-byte class.
    std::unique_ptr<RecordList> m_pOwnRecords;

    // One matrix step taken about (cx, cy) instead of the origin; the points,
    // track points and area then follow.
    template<class Step> void TransformAbout(double cx, double cy, Step&& step);
};
