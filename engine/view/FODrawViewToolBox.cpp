// Placing tool-box items: the shape a dropped item stands for, and the
// recorded port places of an item being placed.
#include "engine/view/FODrawView.h"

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

void CFODrawView::SetTrackScale(double sx, double sy)
{
    for (INT_PTR i = 0; i < m_tools.m_portRecords.GetSize(); ++i)
    {
        m_tools.m_portRecords[i].x *= sx;
        m_tools.m_portRecords[i].y *= sy;
    }
}

CFODrawShape* CFODrawView::PlaceToolBoxItem(IDataObject* pData)
{
    if (!m_pModel)
        return nullptr;
    CFOToolBoxItem item;
    if (!FOLoadToolBoxItemFromData(&item, pData))
        return nullptr;
    CFOCompositeShape* pTemplate = item.GetTemplate();
    CFODrawShape* pShape = nullptr;
    if (pTemplate->GetChildCount() == 0)
    {
        pShape = m_pModel->DoCreateShapeByType(item.m_nType, CRect(0, 0, 0, 0), m_tools.m_strPlaceItemName);
    }
    else
    {
        const int h = kCompositeSide / 2;
        CFOCompositeShape* pComposite = m_pModel->CreateEmptyComposite(CRect(-h, -h, h, h));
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
            pRecord->SetName(m_pModel->GetUniqueName(nType));
            pRecord->SetCaption(m_pModel->GetUniqueCaption(nType));
        }
        CRect rc = pComposite->GetRect();
        rc.NormalizeRect();
        pComposite->Offset(-rc.left - rc.Width() / 2, -rc.top - rc.Height() / 2);
        pComposite->UpdateComp();
        pShape = pComposite;
    }
    if (pShape)
        pShape->SetModel(m_pModel);
    return pShape;
}
