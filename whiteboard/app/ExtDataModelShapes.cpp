// Shapes coming onto and leaving a whiteboard page: the page binds each
// shape to itself as it is added, keeps locked shapes when shapes are
// removed, and tells the views and the page navigator to repaint.
#include "whiteboard/app/ExtDataModel.h"

#include "engine/model/FOActiveView.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/model/FOObserver.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "foundation/Guarded.h"
#include "framework/View.h"

// InsertShape and InsertShapes do the binding, so the call in CreateLineShape has no effect on
// this page.
void CExtDataModel::AttachShape(CFODrawShape* pShape)
{
    (void)pShape;
}

BOOL CExtDataModel::InsertShape(CFODrawShape* pShape)
{
    // The shape knows its page before the engine takes it in; a null shape is left for the engine
    // to deal with.
    if (pShape)
        pShape->SetModel(this);
    return CFOMultiPageModel::InsertShape(pShape);
}

int CExtDataModel::InsertShapes(const CFOCompList& shapes, BOOL bKeepNames)
{
    Guarded(L"CExtDataModel", L"AddShapes", [&] {
        CWnd* pView = FOGetActiveView();
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
            if (CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos)))
            {
                // Page and window are both set before the engine's insertion, which receives the
                // caller's whole list, not a filtered one.
                pShape->SetModel(this);
                pShape->SetOwnerWnd(pView);
            }
    });
    const int nAdded = CFOMultiPageModel::InsertShapes(shapes, bKeepNames);
    NotifyShapesChanged();
    return nAdded;
}

int CExtDataModel::RemoveShapes(const CFOCompList& shapes)
{
    CFOCompList unlocked;
    Guarded(L"CExtDataModel", L"RemoveShapes", [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            const CFOCompProperties* pRecord = pShape ? pShape->ReadDefaultProperty() : nullptr;
            // A shape without a property record counts as unlocked. Of five shapes with two
            // locked, three go on to the engine.
            if (pShape && !(pRecord && pRecord->IsLocked()))
                unlocked.AddTail(pShape);
        }
    });
    const int nRemoved = CFOMultiPageModel::RemoveShapes(unlocked);
    // The repaint is requested even when every shape was locked and nothing left the page.
    NotifyShapesChanged();
    return nRemoved;
}

void CExtDataModel::NotifyShapesChanged()
{
    // The page's own observers hear first, then the manager's; a page without a manager tells only
    // its own.
    NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
    if (m_pManager)
        m_pManager->NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
}
