// The shape factory: a type code and a dragged rectangle become a new,
// named shape. Classes are made by their registered names, so a code starts
// working as soon as its shape class is linked into the engine; until then
// it makes nothing.
#include "engine/model/FODataModel.h"

#include "engine/controls/FOTabShape.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOWMFShape.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"

namespace {
// A click or a very small drag gets this box around the click instead: the
// reach to the left and right, above and below the first corner.
struct TinyBox
{
    int left, right, up, down;
};

// One row of the table: the class name is what FONewShapeByName is given, and the box matters only
// for a tiny drag.
struct FactoryEntry
{
    int nType;
    const char* className;
    TinyBox box;
};

// The boxes read left, right, up, down. With k40Line, a click at 100,100 gives (60,90,140,111),
// which is 80 wide and 21 high.
const TinyBox k70 = {70, 70, 70, 70};
const TinyBox k40Line = {40, 40, 10, 11};
const TinyBox k50Line = {50, 50, 10, 11};
const TinyBox k100 = {100, 100, 100, 100};

// Looked up by code, so the order of rows does not matter, but a repeated code would never reach
// its second row. Codes without a row, such as 25 to 29, make nothing. A class that loads a file
// also needs its code in IsPathCode and its own load branch in DoCreateShapeByType.
const FactoryEntry kFactory[] = {
    {1, "CFOStaticRectShape", k70},
    {2, "CFOStaticShape", {25, 25, 10, 11}},
    {3, "CFOEditBoxShape", k40Line},
    {4, "CFOFrameShape", k70},
    {5, "CFOButtonShape", k40Line},
    {6, "CFOCheckShape", k40Line},
    {7, "CFORadioShape", {40, 40, 10, 55}},
    {8, "CFOComboBoxShape", k40Line},
    {9, "CFOListBoxShape", k70},
    {10, "CFOHorzScrollBarShape", k50Line},
    {11, "CFOVertScrollBarShape", {10, 11, 50, 50}},
    {12, "CFOSpinEditShape", k40Line},
    {13, "CFOProgressCtrlShape", k50Line},
    {14, "CFOSliderShape", k50Line},
    {15, "CFOListCtrlShape", k70},
    {16, "CFOTabShape", k100},
    {17, "CFOCalendarShape", {100, 100, 90, 90}},
    {18, "CFOSeparatorShape", {100, 100, 10, 11}},
    {19, "CFORoundButtonShape", {40, 40, 20, 20}},
    {20, "CFOMarqueeShape", k50Line},
    {21, "CFOEditWithButtonShape", k40Line},
    {22, "CFOImageShape", k70},
    {23, "CFOEllipseShape", k70},
    {24, "CFOLineShape", k100},
    {30, "CFORectShape", k70},
    {32, "CFOHyLinkShape", {80, 80, 20, 20}},
    {33, "CFOWMFShape", k70},
    {35, "CFOEMFShape", k70},
    {37, "CFOFreeLineShape", k100},
    {40, "CFORoundRectShape", {150, 150, 120, 120}},
    {41, "CFODimLineShape", k100},
    {42, "CFOGridShape", {100, 100, 75, 75}},
    {43, "CFOPaintLineShape", k100},
    {51, "CFODiamondShape", k70},
    {52, "CFOTrapezoidShape", k70},
    {53, "CFOParallelogramShape", k70},
    {54, "CFOTriangleShape", k70},
    {55, "CFORightTriangleShape", k70},
    {56, "CFOHexagonShape", k70},
    {57, "CFOCrossShape", k70},
    {58, "CFOPentagonShape", k70},
    {59, "CFOCubeShape", k70},
    {60, "CFOBevelShape", k70},
    {61, "CFOCornerShape", k70},
    {62, "CFORightArrowShape", k70},
    {63, "CFOTopArrowShape", k70},
    {64, "CFOLeftRightArrowShape", k70},
    {65, "CFOUpDownArrowShape", k70},
    {66, "CFOQuadArrowShape", k70},
    {67, "CFOLeftRightUpArrowShape", k70},
    {68, "CFORectCalloutShape", k70},
    {69, "CFOFiveStarShape", k70},
    {70, "CFOCanShape", k70},
    {71, "CFORondCalloutShape", k70},
    {90, "CFOPortShape", k70},
};

// The pointer leads into the constant table, so nobody frees it; null means the code has no row.
const FactoryEntry* FindEntry(int nType)
{
    for (const FactoryEntry& entry : kFactory)
        if (entry.nType == nType)
            return &entry;
    return nullptr;
}

// These are the rows of CFOImageShape, CFOWMFShape and CFOEMFShape, the classes that
// DoCreateShapeByType loads from strPath.
bool IsPathCode(int nType)
{
    return nType == 22 || nType == 33 || nType == 35;
}
}

// Expects a normalized rectangle, since a negative width or height counts as empty and so as tiny.
// 10 by 19 is tiny; 10 by 20 and 11 by 5 are not; 40 by 0 is, being empty.
BOOL FOIsTinyDrag(const CRect& rcNormal)
{
    return rcNormal.IsRectEmpty() || (rcNormal.Width() <= 10 && rcNormal.Height() < 20);
}

// Returns a shape holding one reference that the caller must release, not yet attached or added to
// the page. Null is the answer for code 0, a file-based code without a path, a code or class that
// is not known, and a failed load.
CFODrawShape* CFODataModel::DoCreateShapeByType(int nType, const RECT& rcDrag, const CString& strPath)
{
    if (nType == 0)
        return nullptr;
    if (IsPathCode(nType) && strPath.IsEmpty())
        return nullptr;
    const FactoryEntry* pEntry = FindEntry(nType);
    if (!pEntry)
        return nullptr;

    CRect rc(rcDrag);
    rc.NormalizeRect();
    if (FOIsTinyDrag(rc))
    {
        const TinyBox& box = pEntry->box;
        // Built from the raw rcDrag, because normalizing may have swapped the first corner away. A
        // tiny drag from 200,200 up to 195,190 with code 1 gives (130,130,270,270), centred on
        // where it began.
        rc.SetRect(rcDrag.left - box.left, rcDrag.top - box.up, rcDrag.left + box.right, rcDrag.top + box.down);
        // Only this substitute box is pushed onto the canvas; a real drag keeps its place. Left
        // and top are tested last, so they win when the box is too large: on a canvas 100 wide, a
        // box from 30 to 170 shifts to -40 to 100 and then to 0 to 140.
        if (m_bKeepInside)
        {
            const CSize canvas = GetCanvasSize();
            if (rc.right > canvas.cx)
                rc.OffsetRect(canvas.cx - rc.right, 0);
            if (rc.bottom > canvas.cy)
                rc.OffsetRect(0, canvas.cy - rc.bottom);
            if (rc.left < 0)
                rc.OffsetRect(-rc.left, 0);
            if (rc.top < 0)
                rc.OffsetRect(0, -rc.top);
        }
    }

    CFODrawShape* pShape = FONewShapeByName(pEntry->className);
    if (!pShape)
        return nullptr;
    const BOOL bMade = Guarded(L"CFODataModel", L"DoCreateShapeByType", FALSE, [&] {
        pShape->Create(rc, CString());
        if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
        {
            // The type is read from the record after Create, so the shape's own code chooses
            // caption and name, not nType.
            pRecord->SetCaption(GetUniqueCaption(pRecord->GetType()));
            pRecord->SetName(GetUniqueName(pRecord->GetType()));
        }
        if (CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(pShape))
            pText->AutoSize(nullptr);
        if (CFOTabShape* pTab = dynamic_cast<CFOTabShape*>(pShape))
            pTab->AddStartPages();
        // Pictures and metafiles are made from their file: one that cannot
        // be loaded leaves no shape behind.
        if (CFOImageShape* pImage = dynamic_cast<CFOImageShape*>(pShape))
            return pImage->LoadImageFile(strPath, RGB(255, 255, 255));
        if (CFOWMFShape* pWmf = dynamic_cast<CFOWMFShape*>(pShape))
            return pWmf->LoadFile(strPath);
        if (CFOEMFShape* pEmf = dynamic_cast<CFOEMFShape*>(pShape))
            return pEmf->LoadFile(strPath);
        return TRUE;
    });
    // Covers both a file that would not load and a body that failed part way: releasing the
    // reference held here is what lets the half-made shape go.
    if (!bMade)
    {
        pShape->Release();
        return nullptr;
    }
    return pShape;
}

void CFODataModel::CreateShape(int nType, const RECT& rcDrag, const CString& strPath)
{
    if (CFODrawShape* pShape = DoCreateShapeByType(nType, rcDrag, strPath))
    {
        AttachShape(pShape);
        AddShape(pShape);
        // Dropped only now, so the creator's reference keeps the shape alive through AttachShape
        // and AddShape.
        pShape->Release();
    }
    SetModifiedFlag(TRUE);
}

// The composite comes back with one reference for the caller to release, unnamed and not on the
// page. The ports are not made here; CreateCompositeInRect does that. Path and resource do not
// exclude each other: given both, the file's children are imported first, then the resource's.
CFOCompositeShape* CFODataModel::CreateComposite(int nType, const RECT& rc, const CArray<FOPortPosition>& ports,
                                                 const CString& strPath, UINT nResId)
{
    (void)ports;
    CFOCompositeShape* pComposite = new CFOCompositeShape;
    pComposite->AddRef();
    pComposite->Create(rc, CString());
    if (CFOCompProperties* pRecord = pComposite->GetDefaultProperty())
        pRecord->SetType(nType);
    if (!strPath.IsEmpty())
        pComposite->ImportChildrenFromFile(strPath, FALSE);
    if (nResId != 0)
        pComposite->ImportChildrenFromResource(nResId, L"CompsRes", FALSE);
    return pComposite;
}

// As with CreateComposite, the caller owns one reference. No type is set and no children are
// imported.
CFOCompositeShape* CFODataModel::CreateEmptyComposite(const RECT& rc)
{
    CFOCompositeShape* pComposite = new CFOCompositeShape;
    pComposite->AddRef();
    pComposite->Create(rc, CString());
    return pComposite;
}

void CFODataModel::CreateCompositeInRect(int nType, RECT& rcDrag, const CArray<FOPortPosition>& ports,
                                         const CString& strPath, UINT nResId)
{
    // The first corner as the caller gave it centres a tiny drag.
    const CPoint ptFirst(rcDrag.left, rcDrag.top);
    // The caller's rectangle is also an output: it comes back normalized, so (50,40,10,20) becomes
    // (10,20,50,40).
    CRect rc(rcDrag);
    rc.NormalizeRect();
    rcDrag = rc;

    CFOCompositeShape* pComposite = CreateComposite(nType, rc, ports, strPath, nResId);
    for (int i = 0; i < ports.GetSize(); ++i)
        pComposite->CreatePort(ports[i].x, ports[i].y);
    // Runs once the children and ports are in, because the tiny-drag case below takes its size
    // from GetRect.
    pComposite->UpdateRectFromPoints();
    if (CFOCompProperties* pRecord = pComposite->GetDefaultProperty())
    {
        pRecord->SetCaption(GetUniqueCaption(pRecord->GetType()));
        pRecord->SetName(GetUniqueName(pRecord->GetType()));
    }

    CRect rcTarget = rc;
    // A tiny drag keeps the composite's own size, centred on the first corner. An 81 by 40
    // composite clicked at 100,100 gets (60,80,141,120): the far edge is the near edge plus the
    // full size, so halving an odd width loses nothing.
    if (FOIsTinyDrag(rc))
    {
        const CRect rcOwn = pComposite->GetRect();
        // A size of at least 1 keeps the target from being empty when the composite has no extent
        // of its own.
        const int cx = rcOwn.Width() > 0 ? rcOwn.Width() : 1;
        const int cy = rcOwn.Height() > 0 ? rcOwn.Height() : 1;
        rcTarget.SetRect(ptFirst.x - cx / 2, ptFirst.y - cy / 2, ptFirst.x - cx / 2 + cx, ptFirst.y - cy / 2 + cy);
    }
    if (rcTarget.Width() == 0)
        rcTarget.right = rcTarget.left + 1;
    if (rcTarget.Height() == 0)
        rcTarget.bottom = rcTarget.top + 1;
    // Fitted before AttachShape and AddShape, so the page receives the composite at its final
    // place and size.
    pComposite->FitToRect(rcTarget);

    AttachShape(pComposite);
    AddShape(pComposite);
    pComposite->Release();
    SetModifiedFlag(TRUE);
}
