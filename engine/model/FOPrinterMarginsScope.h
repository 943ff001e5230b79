// While a document is read, its pages measure their printable area against
// the default printer's minimum margins, once when each page is made and
// again when its print settings are read; every measure opens a printer
// device context, which a real printer's driver answers slowly. A scope
// open on the thread remembers each unit's margins from the first measure,
// for that printer source, until it closes; the outermost scope of nested
// ones keeps them. Outside a scope every measure asks the printer again.
#pragma once

#include "framework/Geometry.h"

class CFOPrinterSource;

class CFOPrinterMarginsScope
{
public:
    CFOPrinterMarginsScope();
    ~CFOPrinterMarginsScope();
    CFOPrinterMarginsScope(const CFOPrinterMarginsScope&) = delete;
    CFOPrinterMarginsScope& operator=(const CFOPrinterMarginsScope&) = delete;

    // The margins remembered for the source and unit; FALSE when there are
    // none (or no scope is open on this thread).
    static BOOL Find(const CFOPrinterSource* pSource, int nUnit, CRect& rc);
    // Remembers them in the open scope, if any.
    static void Keep(const CFOPrinterSource* pSource, int nUnit, const CRect& rc);

private:
    struct Kept
    {
        const CFOPrinterSource* pSource;
        int nUnit;
        CRect rc;
    };
    // A few units at most: the engine's page units.
    static const int kMostKept = 4;
    Kept m_kept[kMostKept];
    int m_nKept;
    CFOPrinterMarginsScope* m_pOuter;
};
