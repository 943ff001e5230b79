/*
 * Maps the page view onto print pages and drives a print or preview job through the view. A print
 * command first checks for a printer, then lends its job to the view's m_print.pPreparing slot
 * while the view's OnPreparePrinting runs. That step counts the pages, gives the count to the
 * model and to the print info, and ends in DoPreparePrinting, which finds the job again through
 * the slot. Each page is then painted as one rectangle of the form, with the header and footer
 * drawn over it. Most steps do nothing without a model.
 */
#include "engine/view/FOViewPrinter.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/res/EngineRes.h"
#include "engine/view/FODrawView.h"
#include "engine/view/FOPrintJob.h"
#include "engine/view/FOPrintPreviewWnd.h"
#include "engine/view/FOViewportControl.h"
#include "framework/MessageBox.h"

#include <memory>

namespace {
// The job's pointer in the view while the view's print preparation runs.
class CPreparingJob
{
public:
    // Stores the job in the slot at once; the destructor empties it on every way out of the scope,
    // early returns included.
    CPreparingJob(CFOPrintJob*& pSlot, CFOPrintJob* pJob) : m_pSlot(pSlot) { m_pSlot = pJob; }
    // Sets null and not the slot's earlier value, so two of these must not be nested on one slot.
    ~CPreparingJob() { m_pSlot = nullptr; }
    // A copy would empty the slot when it died, while the first object still needs it.
    CPreparingJob(const CPreparingJob&) = delete;
    CPreparingJob& operator=(const CPreparingJob&) = delete;

private:
    // Refers to the view's own field, so the view must outlive this object.
    CFOPrintJob*& m_pSlot;
};

void ReportNoPrinter()
{
    AfxMessageBox(IDS_FO_NO_PRINTER_TO_PRINT, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

// --- page geometry ---

void CFOViewPrinter::ChangePageSetup(int nOrientation)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    // The order matters: the orientation goes into the model first, the page rectangle is worked
    // out from it, and the canvas and scroll layout follow once the model has its new page.
    pModel->SetPaperOrientation(nOrientation);
    pModel->UpdatePageRect();
    pModel->ApplyPrinterToApp();
    m_view.RecalcCanvasRect();
    m_view.UpdateScrollLayout();
}

void CFOViewPrinter::RecalcCanvasRect()
{
    CFODataModel* pModel = m_view.GetModel();
    if (pModel)
        pModel->UpdatePageRect();
}

void CFOViewPrinter::GetPageRectInUnits(CRect& rc)
{
    CFODataModel* pModel = m_view.GetModel();
    // Emptied before the model is looked up, so a caller without a model gets an empty rectangle
    // and not its old values.
    rc.SetRectEmpty();
    if (!pModel)
        return;
    // The paper size is taken as inches or millimetres according to the model's page units and
    // turned into pixels at the screen's resolution, not the printer's.
    const CSize size = CFOPrintLayout::PaperPixels(pModel->GetPageSetup().ptPaperSize,
                                                   pModel->GetPageUnits() == FO_PAGE_UNIT_INCH,
                                                   CFOViewportControl::ScreenPixelsPerInch());
    rc.SetRect(0, 0, size.cx, size.cy);
}

CSize CFOViewPrinter::GetPrintPageSize()
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return CSize(0, 0);
    // Only the width and height count here; the position of the printable rectangle is dropped.
    const CRect rc = pModel->CalcPrintablePageSize();
    return CSize(rc.Width(), rc.Height());
}

int CFOViewPrinter::GetPrintPageCount()
{
    // The page size is asked of the view, not of this class, so a derived view's own page size
    // changes the count here and the rectangles of GetPrintPageRect alike.
    return CFOPrintLayout::PageCount(m_view.GetPrintPageSize(), m_view.GetFormRect());
}

void CFOViewPrinter::GetPrintPageRect(CRect& rc, int nPage)
{
    rc = CFOPrintLayout::PageRect(m_view.GetPrintPageSize(), m_view.GetFormRect(), nPage);
}

void CFOViewPrinter::ApplyPageUnits()
{
    CFODataModel* pModel = m_view.GetModel();
    if (pModel)
        pModel->SetPageUnits(m_view.m_viewport.bMetricUnits ? FO_PAGE_UNIT_MM : FO_PAGE_UNIT_INCH);
}

// --- the framework's print steps ---

BOOL CFOViewPrinter::OnPreparePrinting(CPrintInfo* pInfo)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pInfo)
        return FALSE;
    // Counted through the view, so that an override of the count also sets the starting point for
    // the trimming below.
    int nCount = m_view.GetPrintPageCount();
    if (pModel->GetFormMode() && !pModel->GetDesignFrame())
    {
        // Only as far as the last print page that holds a shape.
        nCount = CFOPrintLayout::LastUsedPage(nCount, [&](int n) {
            // The page counts as used when a shape has a corner in it, so blank pages after the
            // last such page are not printed, while blank ones before it still are.
            CRect rcPage;
            m_view.GetPrintPageRect(rcPage, n);
            return pModel->HasShapeCornerInRect(rcPage) != FALSE;
        });
    }
    // The model and the print info get the same trimmed count, so page numbering and the print
    // range agree.
    pModel->SetPageCount(nCount);
    pInfo->SetMaxPage(static_cast<UINT>(nCount));
    m_view.ApplyPageUnits();
    if (!pModel->ValidatePrinter())
        pModel->SetModifiedFlag();
    // The application takes the model's printer before the job is prepared in the call below.
    pModel->ApplyPrinterToApp();
    return m_view.DoPreparePrinting(pInfo);
}

void CFOViewPrinter::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pDC || !pInfo)
        return;
    CRect rc;
    // Pages are laid out over the form rectangle, and m_nCurPage picks the one whose part of the
    // form is painted.
    m_view.GetPrintPageRect(rc, static_cast<int>(pInfo->m_nCurPage));
    m_view.PaintClippedRect(pDC, rc);
    // Comes after the shapes, so header and footer text lies on top of them.
    m_view.PrintPageContents(pDC, pInfo);
}

void CFOViewPrinter::OnEndPrinting()
{
    CFODataModel* pModel = m_view.GetModel();
    if (pModel)
        pModel->LoadDefaultPrinter();
}

void CFOViewPrinter::PrepareHeaderFooterDC(CDC* pDC)
{
    CFODataModel* pModel = m_view.GetModel();
    // The state is saved before the background mode, font and colour change; EndHeaderFooterDC
    // must follow to put them back.
    m_view.m_input.m_nSavedTrackDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (CFont* pFont = pModel->GetHeaderFooterFont(pDC))
        pDC->SelectObject(pFont);
    pDC->SetTextColor(pModel->GetHeaderFooterColor());
}

void CFOViewPrinter::EndHeaderFooterDC(CDC* pDC)
{
    CFODataModel* pModel = m_view.GetModel();
    // Restoring the last saved state takes the header font out of the DC, which has to happen
    // before the model releases that font.
    pDC->RestoreDC(-1);
    pModel->ReleaseHeaderFooterFont();
}

void CFOViewPrinter::PrintPageContents(CDC* pDC, CPrintInfo* pInfo)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pDC || !pInfo)
        return;
    // Set before any text is expanded, so that a page number in the header or footer is that of
    // the page being printed.
    pModel->SetPageNumber(static_cast<int>(pInfo->m_nCurPage));
    m_view.PrepareHeaderFooterDC(pDC);
    // Measured after PrepareHeaderFooterDC, so the line height is that of the header font and not
    // of the font the DC came with.
    const int nLine = pDC->GetTextExtent(CString(L"S")).cy;
    CPoint sheet[2] = { CPoint(0, 0),
                        CPoint(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)) };
    // The device corners become logical units here, the units in which the text is measured and
    // drawn.
    pDC->DPtoLP(sheet, 2);
    const int T = sheet[0].y, B = sheet[1].y;
    const CRect& draw = pInfo->m_rectDraw;

    // Index 0 is the header band and index 1 the footer band; the template chosen in the loop
    // depends on that order.
    CRect bands[2];
    CFOPrintLayout::Bands(draw, T, B, nLine, bands[0], bands[1]);
    for (int nBand = 0; nBand < 2; ++nBand)
    {
        const CRect& band = bands[nBand];
        for (int nPart = 0; nPart < 3; ++nPart)
        {
            const CString strTemplate = nBand == 0 ? pModel->GetHeaderText(nPart) : pModel->GetFooterText(nPart);
            const CString strText = pModel->ExpandHeaderFooterText(strTemplate);
            // Tested after expansion, so a template that expands to nothing is skipped as well.
            if (strText.IsEmpty())
                continue;
            UINT nFormat = 0;
            CRect rc = CFOPrintLayout::TextBox(band, nPart, pDC->GetTextExtent(strText).cx, nFormat);
            pDC->DrawText(strText, &rc, nFormat);
        }
    }
    m_view.EndHeaderFooterDC(pDC);
}

// --- print commands ---

BOOL CFOViewPrinter::HasPrinter() const
{
    CFODataModel* pModel = m_view.GetModel();
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    // A default printer is enough on its own; the model's printer is asked only when there is
    // none, and without a model the answer is then no.
    if (FOGetPrinterSource()->GetDefaults(hNames, hMode))
        return TRUE;
    return pModel && pModel->HasValidPrinter();
}

BOOL CFOViewPrinter::DoPreparePrinting(CPrintInfo* pInfo)
{
    CFODataModel* pModel = m_view.GetModel();
    // Called outside a print command (a derived view preparing its own
    // numbers): nothing to ask.
    if (!m_view.m_print.pPreparing || !pInfo || pInfo != &m_view.m_print.pPreparing->m_info)
        return TRUE;
    // The job gets the model's printer before Prepare, so that it starts from the document's own
    // settings.
    if (pModel)
        m_view.m_print.pPreparing->SetPrinter(pModel->GetDevNames(), pModel->GetDevMode());
    if (m_view.m_print.pPreparing->Prepare(m_view.GetSafeHwnd()))
        return TRUE;
    // A cancelled job ends quietly, since the user knows why nothing is printed; other failures
    // are reported as a missing printer.
    if (!m_view.m_print.pPreparing->IsCancelled())
        ReportNoPrinter();
    return FALSE;
}

void CFOViewPrinter::PrintPages(BOOL bDirect)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    if (!HasPrinter())
    {
        ReportNoPrinter();
        return;
    }
    CFOPrintJob job(bDirect, FALSE);
    BOOL bReady = FALSE;
    {
        // The inner scope empties the slot before printing starts, so a DoPreparePrinting call
        // made later no longer reaches this job.
        CPreparingJob preparing(m_view.m_print.pPreparing, &job);
        bReady = m_view.OnPreparePrinting(&job.m_info);
    }
    // No message here, because DoPreparePrinting has already shown one where it was needed.
    if (!bReady)
        return;
    CString strName = pModel->GetTitle();
    if (strName.IsEmpty())
        strName = L"Page";
    m_view.BeginWaitCursor();
    const BOOL bPrinted = job.Print(m_view, strName);
    m_view.EndWaitCursor();
    if (!bPrinted)
        AfxMessageBox(IDS_FO_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

CWnd* CFOViewPrinter::OpenPrintPreview()
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return nullptr;
    if (!HasPrinter())
    {
        ReportNoPrinter();
        return nullptr;
    }
    // On the heap, unlike the job in PrintPages, because the preview window takes it over and
    // keeps it after this call returns.
    std::unique_ptr<CFOPrintJob> pJob(new CFOPrintJob(FALSE, TRUE));
    BOOL bReady = FALSE;
    {
        CPreparingJob preparing(m_view.m_print.pPreparing, pJob.get());
        bReady = m_view.OnPreparePrinting(&pJob->m_info);
    }
    if (!bReady)
        return nullptr;
    // The window deletes itself when it closes.
    CFOPrintPreviewWnd* pPreview = new CFOPrintPreviewWnd(&m_view, std::move(pJob));
    // A window that did not open is deleted here, as the caller gets null and has nothing to
    // close.
    if (!pPreview->Open())
    {
        delete pPreview;
        return nullptr;
    }
    return pPreview;
}

