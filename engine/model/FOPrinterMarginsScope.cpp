/*
 * Keeps printer margins in the outermost scope of each thread, in a small array searched by source
 * and unit.
 */
#include "engine/model/FOPrinterMarginsScope.h"

namespace {
thread_local CFOPrinterMarginsScope* t_pOpen = nullptr;
}

CFOPrinterMarginsScope::CFOPrinterMarginsScope() : m_kept(), m_nKept(0), m_pOuter(t_pOpen)
{
    if (!m_pOuter)
        t_pOpen = this;
}

CFOPrinterMarginsScope::~CFOPrinterMarginsScope()
{
    // A nested scope never became t_pOpen, so its end changes nothing; for the outermost one
    // m_pOuter is null, which leaves no scope open.
    if (t_pOpen == this)
        t_pOpen = m_pOuter;
}

BOOL CFOPrinterMarginsScope::Find(const CFOPrinterSource* pSource, int nUnit, CRect& rc)
{
    const CFOPrinterMarginsScope* pScope = t_pOpen;
    if (!pScope)
        return FALSE;
    for (int i = 0; i < pScope->m_nKept; ++i)
        if (pScope->m_kept[i].pSource == pSource && pScope->m_kept[i].nUnit == nUnit)
        {
            rc = pScope->m_kept[i].rc;
            return TRUE;
        }
    return FALSE;
}

void CFOPrinterMarginsScope::Keep(const CFOPrinterSource* pSource, int nUnit, const CRect& rc)
{
    CFOPrinterMarginsScope* pScope = t_pOpen;
    // Once four are kept, further margins are dropped and simply not found later.
    if (!pScope || pScope->m_nKept == kMostKept)
        return;
    pScope->m_kept[pScope->m_nKept++] = {pSource, nUnit, rc};
}
