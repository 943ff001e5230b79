// The view's page geometry on paper, print steps and print commands, routed
// to the printer part.
#include "engine/view/FODrawView.h"

// Routes page geometry and the printing steps to m_printer. In a print job MFC calls
// OnPreparePrinting first, OnPrint for each page and OnEndPrinting at the close, so the printer
// part carries any state between those calls. The menu commands at the end start a job or a
// preview.
void CFODrawView::ChangePageSetup(int nOrientation) { m_printer.ChangePageSetup(nOrientation); }
void CFODrawView::RecalcCanvasRect() { m_printer.RecalcCanvasRect(); }
void CFODrawView::GetPageRectInUnits(CRect& rc) { m_printer.GetPageRectInUnits(rc); }
CSize CFODrawView::GetPrintPageSize() { return m_printer.GetPrintPageSize(); }
int CFODrawView::GetPrintPageCount() { return m_printer.GetPrintPageCount(); }
void CFODrawView::GetPrintPageRect(CRect& rc, int nPage) { m_printer.GetPrintPageRect(rc, nPage); }
void CFODrawView::ApplyPageUnits() { m_printer.ApplyPageUnits(); }
BOOL CFODrawView::OnPreparePrinting(CPrintInfo* pInfo) { return m_printer.OnPreparePrinting(pInfo); }
void CFODrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { m_printer.OnPrint(pDC, pInfo); }
void CFODrawView::OnEndPrinting(CDC*, CPrintInfo*) { m_printer.OnEndPrinting(); }
void CFODrawView::PrepareHeaderFooterDC(CDC* pDC) { m_printer.PrepareHeaderFooterDC(pDC); }
void CFODrawView::EndHeaderFooterDC(CDC* pDC) { m_printer.EndHeaderFooterDC(pDC); }
void CFODrawView::PrintPageContents(CDC* pDC, CPrintInfo* pInfo) { m_printer.PrintPageContents(pDC, pInfo); }
BOOL CFODrawView::HasPrinter() const { return m_printer.HasPrinter(); }
// CView's function of this name is not virtual: this one hides it for calls made through this
// class, but a call through a CView pointer would still reach the base version.
BOOL CFODrawView::DoPreparePrinting(CPrintInfo* pInfo) { return m_printer.DoPreparePrinting(pInfo); }
void CFODrawView::PrintPages(BOOL bDirect) { m_printer.PrintPages(bDirect); }
CWnd* CFODrawView::OpenPrintPreview() { return m_printer.OpenPrintPreview(); }
// FALSE here and TRUE in OnFilePrintDirect are the only difference between the two print commands.
void CFODrawView::OnFilePrint() { PrintPages(FALSE); }
void CFODrawView::OnFilePrintDirect() { PrintPages(TRUE); }
void CFODrawView::OnFilePrintPreview() { OpenPrintPreview(); }
