// Where pages get their printer from: the application's default printer
// (DEVNAMES and DEVMODE), device contexts for a printer that such blocks
// describe, and a named printer's current driver settings. The system's
// printers stand behind the default source; a program or a test may put its
// own source in place, and without any printer every page still works on
// its fall-back paper.
#pragma once

#include "framework/Types.h"

#include <commdlg.h>

class CFOPrinterSource
{
public:
    CFOPrinterSource();
    // Frees the default printer blocks it holds.
    virtual ~CFOPrinterSource();
    CFOPrinterSource(const CFOPrinterSource&) = delete;
    CFOPrinterSource& operator=(const CFOPrinterSource&) = delete;

    // The application's default printer; the blocks stay the source's.
    // FALSE (both null) when there is none.
    virtual BOOL GetDefaults(HGLOBAL& hDevNames, HGLOBAL& hDevMode);
    // A device context for the printer the blocks describe, which the caller
    // deletes (DeleteDC); null when the blocks describe no usable printer.
    virtual HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
    // The edges of the paper the printer cannot reach, in device pixels
    // (left, top, right, bottom); none for a device that reports no paper.
    virtual void GetUnprintableEdges(HDC hDC, RECT& rcEdges);
    // The named printer's current settings as a new movable DEVMODE block
    // (the caller's); null when the printer cannot be opened.
    virtual HGLOBAL GetDriverSettings(LPCTSTR lpszDevice);
    // The source takes both blocks as the application's printer and frees
    // the ones it had.
    virtual void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode);

    // The print dialog: IDOK when the user chose to print (the choices are
    // in pd), IDCANCEL when they cancelled, 0 when the dialog failed (no
    // printer to choose).
    virtual int RunPrintDialog(PRINTDLGW& pd);
    // One print job on a printer device context: the document, then each
    // sheet between StartPage and EndPage. Each answers as the system's
    // call of the same name does (above zero on success).
    virtual int StartDoc(HDC hDC, const DOCINFOW& info);
    virtual int StartPage(HDC hDC);
    virtual int EndPage(HDC hDC);
    virtual int EndDoc(HDC hDC);
    virtual int AbortDoc(HDC hDC);

protected:
    // Asks the system once for its default printer.
    virtual void QueryDefaults();

    HGLOBAL m_hDevNames;
    HGLOBAL m_hDevMode;
    BOOL m_bQueried;
};

// The source every page uses; never null.
CFOPrinterSource* FOGetPrinterSource();
// Puts a source in place (the caller keeps it) and returns the previous one;
// null puts the system's source back.
CFOPrinterSource* FOSetPrinterSource(CFOPrinterSource* pSource);

// The three names of a DEVNAMES block, checked: every offset lies inside the
// block and every name ends inside it. FALSE for a block that does not hold
// them.
BOOL FOCheckDevNames(const void* pBlock, SIZE_T nSize);
