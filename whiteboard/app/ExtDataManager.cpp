/*
 * Makes, copies and reads a document's pages and keeps the ink layer on the current page's ink.
 * NewPage and AddBoardPage both pass their page through MakeWhiteboard, so new pages and copies
 * get the same white look and canvas size. NewPage leaves adding to its caller, whereas
 * AddBoardPage appends the copy and marks the document modified.
 */
#include "whiteboard/app/ExtDataManager.h"

#include "engine/model/FOFormProperties.h"
#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "ink/InkInterfaces.h"
#include "whiteboard/app/AppLinks.h"

IMPLEMENT_SERIAL(CExtDataManager, CFOMultiPageModelManager, 0)

void CExtDataManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFOMultiPageModelManager::Serialize(ar);
        return;
    }
    // Only whiteboard pages belong here.
    LoadPages(ar, RUNTIME_CLASS(CExtDataModel));
}

CFOMultiPageModel* CExtDataManager::CreatePageModel()
{
    return NewPage();
}

void CExtDataManager::MakeWhiteboard(CExtDataModel* pPage)
{
    // Pages made where no tools controller works (a document read outside
    // the program) take the primary screen's size.
    SIZE size = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (IsWired(g_pToolsLink))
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

CString CExtDataManager::MakeUniqueCaption(const CString& strBase, BOOL bForceNumber)
{
    if (!strBase.IsEmpty() || !bForceNumber)
        return CFOMultiPageModelManager::MakeUniqueCaption(strBase, bForceNumber);
    const CString base = LangLoadString(IDS_FO_PAGE);
    CString candidate;
    // With three pages in the list the first number tried is 3; if a page already has that
    // caption, 4 is next.
    for (int n = GetPageCount();; ++n) {
        candidate.Format(L"%s%d", static_cast<LPCTSTR>(base), n);
        if (!CaptionExists(candidate))
            return candidate;
    }
}

CExtDataModel* CExtDataManager::AddBoardPage(CExtDataModel* pSource, const CString& strCaption)
{
    if (!pSource)
        return nullptr;
    const int nId = NewPageId();
    const CString caption = strCaption.IsEmpty() ? MakeUniqueCaption(CString(), TRUE) : strCaption;
    // Clone copies the ink bytes, not the ink object, so strokes drawn since the last save would
    // be missing from the copy without this.
    pSource->SaveInk();
    CExtDataModel* pCopy = dynamic_cast<CExtDataModel*>(pSource->Clone());
    if (!pCopy)
        return nullptr;
    pCopy->SetCaption(caption);
    pCopy->SetPageId(nId);
    pCopy->SetSelected(FALSE);
    pCopy->SetManager(this);
    // The copy takes the working monitor's size here, not the source's canvas size.
    MakeWhiteboard(pCopy);
    pCopy->SetShowPorts(FALSE);
    m_pages.AddTail(pCopy);
    SetModified(TRUE);
    return pCopy;
}

void CExtDataManager::SetCurrentModel(CFOMultiPageModel* pPage)
{
    CFOMultiPageModelManager::SetCurrentModel(pPage);
    CExtDataModel* pInkPage = dynamic_cast<CExtDataModel*>(pPage);
    if (!m_pInkOverlay || !pInkPage || !pInkPage->GetInk())
        return;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    m_pInkOverlay->get_Enabled(&enabled);
    // The overlay refuses a new ink object while it is enabled, so collecting is paused for the
    // switch and resumed only if it was on.
    m_pInkOverlay->put_Enabled(VARIANT_FALSE);
    m_pInkOverlay->putref_Ink(pInkPage->GetInk());
    if (enabled == VARIANT_TRUE)
        m_pInkOverlay->put_Enabled(VARIANT_TRUE);
}
