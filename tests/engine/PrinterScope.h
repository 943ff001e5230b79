// Puts a printer source in place for the life of the object, so that a test
// prints, previews and sets pages up on a printer of its own.
#pragma once

#include "engine/model/FOPrinterSource.h"

class CPrinterScope
{
public:
    explicit CPrinterScope(CFOPrinterSource* pSource) : m_pOld(FOSetPrinterSource(pSource)) {}
    ~CPrinterScope() { FOSetPrinterSource(m_pOld); }
    CPrinterScope(const CPrinterScope&) = delete;
    CPrinterScope& operator=(const CPrinterScope&) = delete;

private:
    CFOPrinterSource* m_pOld;
};
