/*
 * Carries one print job from the choice of printer to its last page. Prepare fills the dialog
 * record with the printer's blocks, asks the user unless the job is direct or a preview, and
 * leaves a printer device context that the job owns. Print needs that context, so Prepare must
 * have succeeded first; it then takes the pages from GetFromPage to GetToPage through the printer
 * source. PreparePage is used by the print preview too, so a change there alters both paper and
 * screen.
 */
#include "engine/view/FOPrintJob.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/view/FODrawView.h"
#include "framework/DC.h"

#include <algorithm>
#include <cstring>

namespace {
void FreeBlock(HGLOBAL& hBlock)
{
    if (hBlock)
        ::GlobalFree(hBlock);
    hBlock = nullptr;
}
} // namespace

CFOPrintJob::CFOPrintJob(BOOL bDirect, BOOL bPreview)
{
    std::memset(&m_pd, 0, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    m_info.m_bDirect = bDirect;
    m_info.m_bPreview = bPreview;
}

CFOPrintJob::~CFOPrintJob()
{
    // These two are never the same context, as Prepare clears m_pd.hDC once m_hDC has taken it
    // over.
    if (m_hDC)
        ::DeleteDC(m_hDC);
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    FreeBlock(m_pd.hDevNames);
    FreeBlock(m_pd.hDevMode);
}

void CFOPrintJob::SetPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    FreeBlock(m_pd.hDevNames);
    FreeBlock(m_pd.hDevMode);
    m_pd.hDevNames = CFODataModel::CopyGlobalHandle(hDevNames);
    m_pd.hDevMode = CFODataModel::CopyGlobalHandle(hDevMode);
}

BOOL CFOPrintJob::Prepare(HWND hWndOwner)
{
    m_bCancelled = FALSE;
    CFOPrinterSource* pSource = FOGetPrinterSource();
    if (!m_pd.hDevNames)
    {
        HGLOBAL hNames = nullptr;
        HGLOBAL hMode = nullptr;
        if (!pSource->GetDefaults(hNames, hMode))
            return FALSE;
        SetPrinter(hNames, hMode);
    }
    if (!m_info.m_bDirect && !m_info.m_bPreview)
    {
        m_pd.hwndOwner = hWndOwner;
        m_pd.Flags = PD_ALLPAGES | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
        // The dialog's page fields are 16 bits wide: a last page of 100000 is offered as 65535,
        // and a last page below the first is raised to the first.
        const UINT nMax = std::max(m_info.GetMinPage(), std::min<UINT>(m_info.GetMaxPage(), 0xFFFF));
        m_pd.nMinPage = static_cast<WORD>(m_info.GetMinPage());
        m_pd.nMaxPage = static_cast<WORD>(nMax);
        m_pd.nFromPage = m_pd.nMinPage;
        m_pd.nToPage = m_pd.nMaxPage;
        const int nAnswer = pSource->RunPrintDialog(m_pd);
        if (nAnswer != IDOK)
        {
            m_bCancelled = nAnswer == IDCANCEL;
            return FALSE;
        }
        // The printer chosen in the dialog becomes the application's.
        pSource->SelectPrinter(CFODataModel::CopyGlobalHandle(m_pd.hDevNames),
                               CFODataModel::CopyGlobalHandle(m_pd.hDevMode));
    }
    if (m_hDC)
        ::DeleteDC(m_hDC);
    // Direct and preview jobs get no context from the dialog, so theirs is created from the
    // blocks.
    m_hDC = m_pd.hDC ? m_pd.hDC : pSource->CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    m_pd.hDC = nullptr;
    return m_hDC != nullptr;
}

UINT CFOPrintJob::GetFromPage() const
{
    // Where the dialog has not run the flags are still zero, and the job's whole range is printed.
    if (m_pd.Flags & PD_PAGENUMS)
        return std::max<UINT>(m_info.GetMinPage(), m_pd.nFromPage);
    return m_info.GetMinPage();
}

UINT CFOPrintJob::GetToPage() const
{
    if (m_pd.Flags & PD_PAGENUMS)
        return std::min<UINT>(m_info.GetMaxPage(), m_pd.nToPage);
    return m_info.GetMaxPage();
}

void CFOPrintJob::PreparePage(CFODrawView& view, CDC& dc, CPrintInfo& info)
{
    view.OnPrepareDC(&dc, &info);
    // The view's mapping must be in place by now, since DPtoLP turns the sheet's pixel corners
    // into its units.
    CPoint sheet[2] = {CPoint(0, 0), CPoint(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES))};
    dc.DPtoLP(sheet, 2);
    info.m_rectDraw.SetRect(sheet[0], sheet[1]);
}

BOOL CFOPrintJob::Print(CFODrawView& view, const CString& strDocName)
{
    if (!m_hDC)
        return FALSE;
    CFOPrinterSource* pSource = FOGetPrinterSource();
    CDC dc;
    dc.Attach(m_hDC);
    dc.m_bPrinting = TRUE;
    DOCINFOW doc;
    std::memset(&doc, 0, sizeof(doc));
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = strDocName;
    BOOL bDone = pSource->StartDoc(m_hDC, doc) > 0;
    if (bDone)
    {
        const UINT nTo = GetToPage();
        // A view that clears m_bContinuePrinting ends the document early, but still with EndDoc.
        for (UINT nPage = GetFromPage(); nPage <= nTo && m_info.m_bContinuePrinting; ++nPage)
        {
            m_info.m_nCurPage = nPage;
            if (pSource->StartPage(m_hDC) <= 0)
            {
                bDone = FALSE;
                break;
            }
            // Without the restore after the page, its mapping would carry over to the next one.
            const int nSaved = dc.SaveDC();
            PreparePage(view, dc, m_info);
            view.OnPrint(&dc, &m_info);
            dc.RestoreDC(nSaved);
            if (pSource->EndPage(m_hDC) <= 0)
            {
                bDone = FALSE;
                break;
            }
        }
        if (bDone)
            bDone = pSource->EndDoc(m_hDC) > 0;
        else
            pSource->AbortDoc(m_hDC);
    }
    view.OnEndPrinting(&dc, &m_info);
    // The context stays the job's, whose destructor deletes it.
    dc.Detach();
    return bDone;
}
