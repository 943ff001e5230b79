#include "whiteboard/app/ExtDataManager.h"

#include "engine/model/FOFormProperties.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "whiteboard/app/AppLinks.h"

IMPLEMENT_SERIAL(CExtDataManager, CFOMultiPageModelManager, 0)

void CExtDataManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFOMultiPageModelManager::Serialize(ar);
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Only whiteboard pages belong here; a list that fails to read must not
    // leave half of itself behind for a later save to write.
    POSITION posLastBefore = m_pages.GetTailPosition();
    try {
        for (int i = 0; i < nCount; ++i) {
            CFOMultiPageModel* pPage =
                static_cast<CFOMultiPageModel*>(ar.ReadOwnedObject(RUNTIME_CLASS(CExtDataModel)));
            if (!pPage || m_pages.Find(pPage))
                AfxThrowArchiveException(CArchiveException::badIndex);
            pPage->SetManager(this);
            m_pages.AddTail(pPage);
        }
    } catch (...) {
        RemovePagesAfter(posLastBefore);
        throw;
    }
}

CFOMultiPageModel* CExtDataManager::CreatePageModel()
{
    return NewPage();
}

void CExtDataManager::MakeWhiteboard(CExtDataModel* pPage)
{
    SIZE size = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (g_pToolsLink)
        size = g_pToolsLink->GetWorkingMonitorSize();
    if (CFOFormProperties* pForm = pPage->GetFormProperties()) {
        pForm->SetMarginLines(FALSE);
        pForm->ResetBackBrush();
        pForm->SetPageColor(RGB(255, 255, 255));
    }
    pPage->SetCanvasRect(CRect(0, 0, size.cx, size.cy));
}

CExtDataModel* CExtDataManager::NewPage()
{
    CExtDataModel* pPage = new CExtDataModel;
    MakeWhiteboard(pPage);
    return pPage;
}

CExtDataModel* CExtDataManager::AddBoardPage(CExtDataModel* pSource, const CString& strCaption)
{
    if (!pSource)
        return nullptr;
    const int nId = NewPageId();
    const CString caption = strCaption.IsEmpty() ? MakeUniqueCaption(CString(), TRUE) : strCaption;
    CExtDataModel* pCopy = dynamic_cast<CExtDataModel*>(pSource->Clone());
    if (!pCopy)
        return nullptr;
    pCopy->SetCaption(caption);
    pCopy->SetPageId(nId);
    pCopy->SetSelected(FALSE);
    pCopy->SetManager(this);
    MakeWhiteboard(pCopy);
    pCopy->SetShowPorts(FALSE);
    m_pages.AddTail(pCopy);
    SetModified(TRUE);
    return pCopy;
}
