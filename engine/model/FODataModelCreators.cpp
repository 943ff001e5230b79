// The creators of shapes drawn from points (lines, pen and brush strokes,
// polygons, curves, dimension lines, ports, links, grids). Each makes the
// shape, gives it its points, names it and puts it on the page as one
// undoable step. The caller's type code (the tool's) chooses the name and
// caption; the shape's own type code comes from its class.
#include "engine/model/FODataModel.h"

#include "engine/controls/FOGridShape.h"
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FORecordVariants.h"
#include "engine/shapes/FOPortShape.h"
#include "foundation/Guarded.h"

#include <functional>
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
    BOOL bName = TRUE;
    int nEnds = NoEnds;
    BOOL bUpdateCursor = FALSE;
    // Work that must wait until the shape is named.
    std::function<void()> afterNaming;
};

void SetLineEnds(CFODrawShape* pShape, int nEnds)
{
    if (nEnds == NoEnds)
        return; // a shared record stays shared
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

void SetTexts(CFOCompProperties& record, const FORecordChange& change)
{
    record.SetCaption(change.caption);
    if (change.name)
        record.SetName(change.name);
}

// A new shape holding the creator's reference.
template<class T> T* NewHeld()
{
    T* p = new T;
    p->AddRef();
    return p;
}

const char* const kLinkClasses[] = {"CFOLinkShape", "CFOUpRightLinkShape", "CFOCornerLinkShape",
                                    "CFOBezierLinkShape"};
const int kFirstLinkType = 91;
const int kLastLinkType = 94;
}

// Names the new shape, sets its line ends, adds it as one undo step and
// drops the creator's reference.
static void FinishCreated(CFODataModel* pModel, CFODrawShape* pShape, int nType, const Finish& finish)
{
    pShape->UpdateRectFromPoints();
    if (pShape->ReadDefaultProperty())
    {
        // Unless the page numbers them, every stroke of a pen carries the
        // same caption and name: the strokes share one record with them.
        const CString strCaption = pModel->GetUniqueCaption(nType);
        const CString strName = finish.bName ? pModel->GetUniqueName(nType) : CString();
        FORecordChange change;
        change.nKind = FORecordChange::Texts;
        change.caption = strCaption;
        change.name = finish.bName ? static_cast<LPCWSTR>(strName) : nullptr;
        pShape->ChangeRecord(change, SetTexts);
    }
    if (finish.afterNaming)
        finish.afterNaming();
    SetLineEnds(pShape, finish.nEnds);
    // The refresh makes the line ends anew at their record's size: before
    // the page places them, so that a new arrow is drawn, hit and stored
    // where it will be after an undo and redo or a reload.
    if (finish.bUpdateCursor)
        pShape->UpdateCursor();
    pModel->AttachShape(pShape);
    pModel->AddShape(pShape);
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

// The creators of a shape made from nothing but its points.
template<class T>
static void CreateFromPoints(CFODataModel* pModel, LPCWSTR method, int nType, const CArray<CPoint>& points,
                             int nEnds, BOOL bUpdateCursor)
{
    T* pShape = NewHeld<T>();
    CreateAndAdd(pModel, method, pShape, [&] {
        pShape->SetPointArray(points);
        Finish finish;
        finish.nEnds = nEnds;
        finish.bUpdateCursor = bUpdateCursor;
        FinishCreated(pModel, pShape, nType, finish);
    });
}

void CFODataModel::CreateLine(int nType, const POINT* pts, int nCount, BOOL bEndArrow)
{
    CFOLineShape* pLine = NewHeld<CFOLineShape>();
    CreateAndAdd(this, L"CreateLine", pLine, [&] {
        pLine->SetPoints(pts, nCount);
        Finish finish;
        finish.nEnds = bEndArrow ? EndArrow : NoEnds;
        FinishCreated(this, pLine, nType, finish);
    });
}

void CFODataModel::CreatePolyline(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CreateFromPoints<CFOLineShape>(this, L"CreatePolyline", nType, points, bEndArrow ? EndArrow : NoEnds, TRUE);
}

void CFODataModel::CreateFreeLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CreateFromPoints<CFOFreeLineShape>(this, L"CreateFreeLine", nType, points, bEndArrow ? EndArrow : NoEnds, TRUE);
}

void CFODataModel::CreatePaintLine(int nType, int nNibType, const CArray<CPoint>& points, int nNibSize)
{
    CFOPaintLineShape* pBrush = NewHeld<CFOPaintLineShape>();
    CreateAndAdd(this, L"CreatePaintLine", pBrush, [&] {
        pBrush->SetNibType(nNibType);
        // Only the outline and vertical nibs paint with the pen's width.
        if (nNibType != CFOPaintLineShape::NibOutline && nNibType != CFOPaintLineShape::NibVertical)
            if (CFOCompProperties* pRecord = pBrush->GetDefaultProperty())
                pRecord->SetPenWidth(1);
        pBrush->SetPointArray(points);
        Finish finish;
        finish.bUpdateCursor = TRUE;
        finish.afterNaming = [&] { pBrush->SetNibSize(nNibSize); };
        FinishCreated(this, pBrush, nType, finish);
    });
}

void CFODataModel::CreatePolygon(int nType, const CArray<CPoint>& points)
{
    CreateFromPoints<CFOPolygonShape>(this, L"CreatePolygon", nType, points, NoEnds, FALSE);
}

void CFODataModel::CreateBezierLine(int nType, const CArray<CPoint>& points, BOOL bEndArrow)
{
    CreateFromPoints<CFOBezierLineShape>(this, L"CreateBezierLine", nType, points, bEndArrow ? EndArrow : NoEnds,
                                         FALSE);
}

void CFODataModel::CreateClosedBezier(int nType, const CArray<CPoint>& points)
{
    CreateFromPoints<CFOCloseBezierShape>(this, L"CreateClosedBezier", nType, points, NoEnds, FALSE);
}

void CFODataModel::CreateDimLine(int nType, const POINT& ptStart, const POINT& ptEnd, int nExtension, BOOL bArrows)
{
    CFODimLineShape* pDim = NewHeld<CFODimLineShape>();
    CreateAndAdd(this, L"CreateDimLine", pDim, [&] {
        pDim->SetDimPoints(ptStart, ptEnd, nExtension);
        Finish finish;
        finish.nEnds = bArrows ? BothArrows : NoEnds;
        FinishCreated(this, pDim, nType, finish);
    });
}

void CFODataModel::CreatePort(int nType, int x, int y)
{
    CFOPortShape* pPort = NewHeld<CFOPortShape>();
    CreateAndAdd(this, L"CreatePort", pPort, [&] {
        pPort->Attach(x, y, nullptr);
        Finish finish;
        finish.bName = FALSE;
        FinishCreated(this, pPort, nType, finish);
    });
}

void CFODataModel::CreateGrid(int nType, const RECT& rc, int& nRows, int& nColumns, int& nRowHeader,
                              int& nColumnHeader, int& nGridLines)
{
    // A table needs at least one row and one column to have a cell.
    if (nRows < 1 || nColumns < 1)
        return;
    CRect rcGrid(rc);
    CRect rcNormal(rc);
    rcNormal.NormalizeRect();
    // A click, or a drag too small to lay cells out in, gets this box
    // around its first corner.
    if (FOIsTinyDrag(rcNormal))
        rcGrid.SetRect(rc.left - 100, rc.top - 75, rc.left + 100, rc.top + 75);
    else
        rcGrid = rcNormal;
    CFOGridShape* pGrid = NewHeld<CFOGridShape>();
    CreateAndAdd(this, L"CreateGrid", pGrid, [&] {
        pGrid->CreateGrid(rcGrid, nRows, nColumns, CString());
        Finish finish;
        finish.afterNaming = [&] {
            pGrid->m_bGridLines = nGridLines;
            pGrid->m_bHeaderColumn = nColumnHeader;
            pGrid->m_bHeaderRow = nRowHeader;
        };
        FinishCreated(this, pGrid, nType, finish);
    });
}

void CFODataModel::CreateLink(int nType, const CArray<CPoint>& points, CFOPortShape* pFrom, CFOPortShape* pTo,
                              int nArrows)
{
    if (nType < kFirstLinkType || nType > kLastLinkType)
        return;
    // The connector variants 92-94 are made by their class names.
    CFODrawShape* pShape = FONewShapeByName(kLinkClasses[nType - kFirstLinkType]);
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape);
    if (!pLink)
    {
        if (pShape)
            pShape->Release();
        return;
    }
    Guarded(L"CFODataModel", L"CreateLink", [&] {
        pLink->SetLinkPointArray(points, pFrom, pTo);
        pLink->UpdateRectFromPoints();
        if (CFOCompProperties* pRecord = pLink->GetDefaultProperty())
        {
            pRecord->SetCaption(CString());
            pRecord->SetName(GetUniqueName(nType));
        }
        SetLineEnds(pLink, nArrows);
        AttachShape(pLink);
        std::unique_ptr<CFOAddLinkAction> pAction(new CFOAddLinkAction(this, pLink));
        pAction->SetToPort(pTo);
        pAction->SetFromPort(pFrom);
        Do(std::move(pAction));
    });
    SetModifiedFlag(TRUE);
    pLink->Release();
}
