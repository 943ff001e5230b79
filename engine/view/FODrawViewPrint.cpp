// The view's print commands: print with the print dialog, print directly to
// the application's printer, and the print preview. Each first asks whether
// there is a printer at all, so that without one the command only says so
// and leaves the page as it was.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/res/EngineRes.h"
#include "engine/view/FOPrintJob.h"
#include "engine/view/FOPrintPreviewWnd.h"
#include "framework/MessageBox.h"

#include <memory>

namespace {
// The job's pointer in the view while the view's print preparation runs.
class CPreparingJob
{
public:
    CPreparingJob(CFOPrintJob*& pSlot, CFOPrintJob* pJob) : m_pSlot(pSlot) { m_pSlot = pJob; }
    ~CPreparingJob() { m_pSlot = nullptr; }
    CPreparingJob(const CPreparingJob&) = delete;
    CPreparingJob& operator=(const CPreparingJob&) = delete;

private:
    CFOPrintJob*& m_pSlot;
};

void ReportNoPrinter()
{
    AfxMessageBox(IDS_FO_NO_PRINTER_TO_PRINT, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

BOOL CFODrawView::HasPrinter() const
{
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    if (FOGetPrinterSource()->GetDefaults(hNames, hMode))
        return TRUE;
    return m_pModel && m_pModel->HasValidPrinter();
}

BOOL CFODrawView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // Called outside a print command (a derived view preparing its own
    // numbers): nothing to ask.
    if (!m_print.pPreparing || !pInfo || pInfo != &m_print.pPreparing->m_info)
        return TRUE;
    if (m_pModel)
        m_print.pPreparing->SetPrinter(m_pModel->GetDevNames(), m_pModel->GetDevMode());
    if (m_print.pPreparing->Prepare(GetSafeHwnd()))
        return TRUE;
    if (!m_print.pPreparing->IsCancelled())
        ReportNoPrinter();
    return FALSE;
}

void CFODrawView::PrintPages(BOOL bDirect)
{
    if (!m_pModel)
        return;
    if (!HasPrinter())
    {
        ReportNoPrinter();
        return;
    }
    CFOPrintJob job(bDirect, FALSE);
    BOOL bReady = FALSE;
    {
        CPreparingJob preparing(m_print.pPreparing, &job);
        bReady = OnPreparePrinting(&job.m_info);
    }
    if (!bReady)
        return;
    CString strName = m_pModel->GetTitle();
    if (strName.IsEmpty())
        strName = L"Page";
    BeginWaitCursor();
    const BOOL bPrinted = job.Print(*this, strName);
    EndWaitCursor();
    if (!bPrinted)
        AfxMessageBox(IDS_FO_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

CWnd* CFODrawView::OpenPrintPreview()
{
    if (!m_pModel)
        return nullptr;
    if (!HasPrinter())
    {
        ReportNoPrinter();
        return nullptr;
    }
    std::unique_ptr<CFOPrintJob> pJob(new CFOPrintJob(FALSE, TRUE));
    BOOL bReady = FALSE;
    {
        CPreparingJob preparing(m_print.pPreparing, pJob.get());
        bReady = OnPreparePrinting(&pJob->m_info);
    }
    if (!bReady)
        return nullptr;
    // The window deletes itself when it closes.
    CFOPrintPreviewWnd* pPreview = new CFOPrintPreviewWnd(this, std::move(pJob));
    if (!pPreview->Open())
    {
        delete pPreview;
        return nullptr;
    }
    return pPreview;
}

void CFODrawView::OnFilePrint()
{
    PrintPages(FALSE);
}

void CFODrawView::OnFilePrintDirect()
{
    PrintPages(TRUE);
}

void CFODrawView::OnFilePrintPreview()
{
    OpenPrintPreview();
}
