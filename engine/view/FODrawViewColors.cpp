// The colours a colour picker starts from: the first selected shape's fill
// and font colours, or the page's when nothing is selected.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

BOOL CFODrawView::GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird)
{
    FO_VALUE value;
    if (CFODrawShape* pShape = GetFirstSelectedShape())
    {
        if (pShape->GetPropValue(value, P_ID_FILL_COLOR))
            crFirst = crSecond = value.m_crValue;
        if (pShape->GetPropValue(value, P_ID_TEXT_COLOR))
            crThird = value.m_crValue;
        return TRUE;
    }
    if (CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr)
    {
        if (pForm->GetPropValue(value, P_ID_FORM_PAGE_COLOR))
            crFirst = crSecond = value.m_crValue;
        if (pForm->GetPropValue(value, P_ID_FORM_TEXT_COLOR))
            crThird = value.m_crValue;
    }
    return TRUE;
}
