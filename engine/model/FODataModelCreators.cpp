// The creators of shapes drawn from points (lines, pen and brush strokes,
// polygons, curves, dimension lines, ports, links, grids). Each makes the
// shape, gives it its points, names it and puts it on the page as one
// undoable step. The caller's type code (the tool's) chooses the name and
// caption; the shape's own type code comes from its class.
#include "engine/model/FODataModel.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "foundation/Guarded.h"

#include <memory>

namespace {
// The solid arrow of the line-end table.
const int kSolidArrow = 3;

enum Ends
{
    NoEnds = 0,
    EndArrow = 1,
    BothArrows = 2,
};

// What follows the points in every creator.
struct Finish
{
    BOOL bCaption = TRUE;
    BOOL bName = TRUE;
    BOOL bEmptyCaption = FALSE;
    int nEnds = NoEnds;
    BOOL bUpdateCursor = FALSE;
};

void SetLineEnds(CFODrawShape* pShape, int nEnds)
{
    CFOCompProperties* pRecord = pShape->GetDefaultProperty();
    if (nEnds == EndArrow || nEnds == BothArrows)
    {
        if (pRecord)
            pRecord->SetEndArrow(kSolidArrow);
        pShape->SetEndArrowType(kSolidArrow);
    }
    if (nEnds == BothArrows)
    {
        if (pRecord)
            pRecord->SetStartArrow(kSolidArrow);
        pShape->SetStartArrowType(kSolidArrow);
    }
}

// Shapes whose classes are not built into the engine yet are made by name
// and get their points the generic way: the shape's own point setter, the
// matrix folded in, the areas rebuilt.
void GivePoints(CFODrawShape* pShape, const POINT* pts, int n)
{
    pShape->SetPoints(pts, n);
    pShape->BakeMatrix();
    pShape->UpdateComp();
}

void GivePoints(CFODrawShape* pShape, const CArray<CPoint>& points)
{
    GivePoints(pShape, points.GetData(), static_cast<int>(points.GetSize()));
}
}

// Names the new shape, sets its line ends, adds it as one undo step and
// drops the creator's reference.
static void FinishCreated(CFODataModel* pModel, CFODrawShape* pShape, int nType, const Finish& finish)
{
    pShape->UpdateRectFromPoints();
    if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
    {
        if (finish.bEmptyCaption)
            pRecord->SetCaption(CString());
        else if (finish.bCaption)
            pRecord->SetCaption(pModel->GetUniqueCaption(nType));
        if (finish.bName)
            pRecord->SetName(pModel->GetUniqueName(nType));
    }
    SetLineEnds(pShape, finish.nEnds);
    pModel->AttachShape(pShape);
    pModel->AddShape(pShape);
    if (finish.bUpdateCursor)
        pShape->UpdateCursor();
}

// Runs the creator's body on the new shape (which holds the creator's
// reference), then drops that reference.
template<class Body>
static void CreateAndAdd(CFODataModel* pModel, LPCWSTR method, CFODrawShape* pShape, Body&& body)
{
    Guarded(L"CFODataModel", method, body);
    pShape->Release();
    pModel->SetModifiedFlag(TRUE);
}

// The same for a shape made by class name; nothing when the class is not
// linked in.
template<class Body>
static void CreateAndAdd(CFODataModel* pModel, LPCWSTR method, const char* className, Body&& body)
{
    if (CFODrawShape* pShape = FONewShapeByName(className))
        CreateAndAdd(pModel, method, pShape, [&] { body(pShape); });
}

void CFODataModel::CreateLine(int nType, const POINT* pts, int nCount, BOOL bEndArrow)
{
    CFOLineShape* pLine = new CFOLineShape;
    pLine->AddRef();
    CreateAndAdd(this, L"CreateLine", pLine, [&] {
        pLine->SetPoints(pts, nCount);
        Finish finish;
        finish.nEnds = bEndArrow ? EndArrow : NoEnds;
        FinishCreated(this, pLine, nType, finish);
    });
}

void CFODataModel::CreatePolyline(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CFOLineShape* pLine = new CFOLineShape;
    pLine->AddRef();
    CreateAndAdd(this, L"CreatePolyline", pLine, [&] {
        pLine->SetPointArray(points);
        Finish finish;
        finish.nEnds = bEndArrow ? EndArrow : NoEnds;
        finish.bUpdateCursor = TRUE;
        FinishCreated(this, pLine, nType, finish);
    });
}

void CFODataModel::CreateFreeLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CFOFreeLineShape* pStroke = new CFOFreeLineShape;
    pStroke->AddRef();
    CreateAndAdd(this, L"CreateFreeLine", pStroke, [&] {
        pStroke->SetPointArray(points);
        Finish finish;
        finish.nEnds = bEndArrow ? EndArrow : NoEnds;
        finish.bUpdateCursor = TRUE;
        FinishCreated(this, pStroke, nType, finish);
    });
}

void CFODataModel::CreatePaintLine(int nType, int nNibType, const CArray<CPoint>& points, int nNibSize)
{
    (void)nNibType;
    (void)nNibSize;
    CreateAndAdd(this, L"CreatePaintLine", "CFOPaintLineShape", [&](CFODrawShape* pShape) {
        GivePoints(pShape, points);
        Finish finish;
        finish.bUpdateCursor = TRUE;
        FinishCreated(this, pShape, nType, finish);
    });
}

void CFODataModel::CreatePolygon(int nType, const CArray<CPoint>& points)
{
    CreateAndAdd(this, L"CreatePolygon", "CFOPolygonShape", [&](CFODrawShape* pShape) {
        GivePoints(pShape, points);
        FinishCreated(this, pShape, nType, Finish());
    });
}

namespace {
// A Bézier curve takes 3k + 1 points.
int BezierCount(int n)
{
    return n < 1 ? 0 : (n - 1) / 3 * 3 + 1;
}
}

void CFODataModel::CreateBezierLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CreateAndAdd(this, L"CreateBezierLine", "CFOBezierLineShape", [&](CFODrawShape* pShape) {
        GivePoints(pShape, points.GetData(), BezierCount(static_cast<int>(points.GetSize())));
        Finish finish;
        finish.nEnds = bEndArrow ? EndArrow : NoEnds;
        FinishCreated(this, pShape, nType, finish);
    });
}

void CFODataModel::CreateClosedBezier(int nType, const CArray<CPoint>& points)
{
    CreateAndAdd(this, L"CreateClosedBezier", "CFOCloseBezierShape", [&](CFODrawShape* pShape) {
        GivePoints(pShape, points.GetData(), BezierCount(static_cast<int>(points.GetSize())));
        FinishCreated(this, pShape, nType, Finish());
    });
}

void CFODataModel::CreateDimLine(int nType, const POINT& ptStart, const POINT& ptEnd, int nExtension, BOOL bArrows)
{
    (void)nExtension;
    CreateAndAdd(this, L"CreateDimLine", "CFODimLineShape", [&](CFODrawShape* pShape) {
        const POINT pts[2] = {ptStart, ptEnd};
        GivePoints(pShape, pts, 2);
        Finish finish;
        finish.nEnds = bArrows ? BothArrows : NoEnds;
        FinishCreated(this, pShape, nType, finish);
    });
}

void CFODataModel::CreatePort(int nType, int x, int y)
{
    CreateAndAdd(this, L"CreatePort", "CFOPortShape", [&](CFODrawShape* pShape) {
        static_cast<CFOPortShape*>(pShape)->Attach(x, y, nullptr);
        Finish finish;
        finish.bName = FALSE;
        FinishCreated(this, pShape, nType, finish);
    });
}

void CFODataModel::CreateGrid(int nType, const RECT& rc, int& nRows, int& nColumns, int& nRowHeader,
                              int& nColumnHeader, int& nGridLines)
{
    // The grid (table) shape is not part of the engine yet, and its rows,
    // columns and header flags can only be given through its own class; no
    // grid is made until it is.
    (void)nType;
    (void)rc;
    (void)nRows;
    (void)nColumns;
    (void)nRowHeader;
    (void)nColumnHeader;
    (void)nGridLines;
}

void CFODataModel::CreateLink(int nType, const CArray<CPoint>& points, CFOPortShape* pFrom, CFOPortShape* pTo,
                              int nArrows)
{
    static const char* const kLinkClasses[] = {"CFOLinkShape", "CFOUpRightLinkShape", "CFOCornerLinkShape",
                                               "CFOBezierLinkShape"};
    if (nType < 91 || nType > 94)
        return;
    CFODrawShape* pShape = FONewShapeByName(kLinkClasses[nType - 91]);
    IFOLinkEnds* pLink = FOAsLink(pShape);
    if (!pLink)
    {
        if (pShape)
            pShape->Release();
        return;
    }
    Guarded(L"CFODataModel", L"CreateLink", [&] {
        GivePoints(pShape, points);
        if (pFrom)
            pLink->SetFromPort(pFrom);
        if (pTo)
            pLink->SetToPort(pTo);
        pLink->ClipToShapes();
        pShape->UpdateComp();
        pShape->UpdateRectFromPoints();
        if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
        {
            pRecord->SetCaption(CString());
            pRecord->SetName(GetUniqueName(nType));
        }
        SetLineEnds(pShape, nArrows);
        AttachShape(pShape);
        std::unique_ptr<CFOAddLinkAction> pAction(new CFOAddLinkAction(this, pShape));
        pAction->SetToPort(pTo);
        pAction->SetFromPort(pFrom);
        if (Do(pAction.get()))
            pAction.release();
    });
    SetModifiedFlag(TRUE);
    pShape->Release();
}
