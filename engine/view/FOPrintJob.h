// One print job of the editing view: the print dialog's choices, the
// printer's device context and the page range, and the loop that prints the
// pages through the printer source (so that a program or a test can put its
// own printer in place).
#pragma once

#include "framework/PrintInfo.h"
#include "framework/String.h"

#include <commdlg.h>

class CDC;
class CFODrawView;

class CFOPrintJob
{
public:
    CFOPrintJob(BOOL bDirect, BOOL bPreview);
    // Deletes the printer's device context and frees the dialog's blocks.
    ~CFOPrintJob();
    CFOPrintJob(const CFOPrintJob&) = delete;
    CFOPrintJob& operator=(const CFOPrintJob&) = delete;

    // The printer the job starts from (copies of the blocks are taken);
    // the print dialog shows it.
    void SetPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode);
    // The print dialog (unless printing directly or previewing), then the
    // printer's device context. FALSE when the user cancelled or there is
    // no printer to print on (IsCancelled tells which).
    BOOL Prepare(HWND hWndOwner);
    BOOL IsCancelled() const { return m_bCancelled; }
    HDC GetPrinterDC() const { return m_hDC; }
    // The first and last page to print: the dialog's range when the user
    // gave one, else every page.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    // Sets the DC up for the job's current page as the view prints it: the
    // view's printing mapping and the drawing rectangle of the whole sheet.
    static void PreparePage(CFODrawView& view, CDC& dc, CPrintInfo& info);
    // Prints the pages in order, each between StartPage and EndPage, and
    // ends the printing; FALSE when the printer refused the job or a page.
    BOOL Print(CFODrawView& view, const CString& strDocName);

    CPrintInfo m_info;

private:
    PRINTDLGW m_pd;
    HDC m_hDC = nullptr;
    BOOL m_bCancelled = FALSE;
};
