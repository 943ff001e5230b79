// Dropping a gallery picture from the shapes-and-gallery bar on the page.
#include "whiteboard/app/SkelvinView.h"

#include "engine/shapes/FODrawShape.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/ImageBoxItem.h"

CFODrawShape* CSkelvinView::PlaceToolBoxItem(IDataObject* pData)
{
    CExtDataModel* pPage = GetExtPage();
    CImageBoxItem item;
    // Data that does not load as a gallery picture, or a page of another kind, is left to the
    // engine's own placing.
    if (!pPage || !FOLoadToolBoxItemFromData(&item, pData))
        return CFOMultiPageView::PlaceToolBoxItem(pData);
    CFODrawShape* pShape = pPage->CreateShapeFromGallery(item.m_nType, CRect(0, 0, 0, 0), CString(), item.m_strImageFile);
    // The new shape is tied to its page before the caller gets it; a failed creation is passed on
    // as null.
    if (pShape)
        pShape->SetModel(pPage);
    return pShape;
}
