// Placing tool-box items: the shape a dropped item stands for, and the
// recorded port places of an item being placed.
#include "engine/view/FOToolBoxPlacer.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "engine/toolbox/FOToolBoxTransfer.h"

namespace {
// The side of the square a template's members are first gathered in.
const int kCompositeSide = 140;
}

void CFOToolBoxPlacer::ScalePorts(CArray<FOPortPosition>& ports, double sx, double sy)
{
    for (INT_PTR i = 0; i < ports.GetSize(); ++i)
    {
        ports[i].x *= sx;
        ports[i].y *= sy;
    }
}

CFODrawShape* CFOToolBoxPlacer::Place(CFODataModel* pModel, IDataObject* pData, const CString& strName)
{
    if (!pModel)
        return nullptr;
    CFOToolBoxItem item;
    if (!FOLoadToolBoxItemFromData(&item, pData))
        return nullptr;
    CFOCompositeShape* pTemplate = item.GetTemplate();
    CFODrawShape* pShape = nullptr;
    if (pTemplate->GetChildCount() == 0)
    {
        pShape = pModel->DoCreateShapeByType(item.m_nType, CRect(0, 0, 0, 0), strName);
    }
    else
    {
        const int h = kCompositeSide / 2;
        CFOCompositeShape* pComposite = pModel->CreateEmptyComposite(CRect(-h, -h, h, h));
        // The members leave the template, which goes with the item.
        CFOCompList members;
        members.AddTailList(&pTemplate->GetChildren());
        pTemplate->RemoveAllChildren();
        for (POSITION pos = members.GetHeadPosition(); pos;)
        {
            CFODrawShape* pMember = static_cast<CFODrawShape*>(members.GetNext(pos));
            if (CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(pMember))
                pComposite->AddPort(pPort); // which makes the composite its owner
            else
                pComposite->AddChild(pMember);
        }
        pComposite->UpdateComp();
        pComposite->CreatePort(0.5, 0.5);
        const int nType = pComposite->GetDefaultProperty() ? pComposite->GetDefaultProperty()->GetType() : 34;
        if (CFOCompProperties* pRecord = pComposite->GetDefaultProperty())
        {
            pRecord->SetName(pModel->GetUniqueName(nType));
            pRecord->SetCaption(pModel->GetUniqueCaption(nType));
        }
        CRect rc = pComposite->GetRect();
        rc.NormalizeRect();
        pComposite->Offset(-rc.left - rc.Width() / 2, -rc.top - rc.Height() / 2);
        pComposite->UpdateComp();
        pShape = pComposite;
    }
    if (pShape)
        pShape->SetModel(pModel);
    return pShape;
}
