// The page view on paper: the page's geometry in print pages, the framework's
// print steps (preparing, each page with its header and footer, the end),
// and the print commands: print with the print dialog, print directly to
// the application's printer, and the print preview. Each command first asks
// whether there is a printer at all, so that without one it only says so
// and leaves the page as it was. The job being prepared lives in the view's
// CFOPrintLayout; the hooks a derived view overrides (the print page size,
// the preparation) are called through the view.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CDC;
class CFODrawView;
class CPrintInfo;
class CWnd;

class CFOViewPrinter
{
public:
    explicit CFOViewPrinter(CFODrawView& view) : m_view(view) {}
    CFOViewPrinter(const CFOViewPrinter&) = delete;
    CFOViewPrinter& operator=(const CFOViewPrinter&) = delete;

    // --- page geometry ---
    void ChangePageSetup(int nOrientation);
    void RecalcCanvasRect();
    void GetPageRectInUnits(CRect& rc);
    CSize GetPrintPageSize();
    int GetPrintPageCount();
    void GetPrintPageRect(CRect& rc, int nPage);
    void ApplyPageUnits();

    // --- the framework's print steps ---
    BOOL OnPreparePrinting(CPrintInfo* pInfo);
    void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    void OnEndPrinting();
    void PrepareHeaderFooterDC(CDC* pDC);
    void EndHeaderFooterDC(CDC* pDC);
    void PrintPageContents(CDC* pDC, CPrintInfo* pInfo);

    // --- print commands ---
    BOOL HasPrinter() const;
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    void PrintPages(BOOL bDirect);
    CWnd* OpenPrintPreview();

private:
    CFODrawView& m_view;
};
