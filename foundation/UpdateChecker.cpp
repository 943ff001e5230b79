/*
 * Starts update checks on one shared checker, which is built on first use and lives until the
 * process ends.
 */
#include "foundation/UpdateChecker.h"

#include "foundation/UpdateVersion.h"

CAutoUpdate& TheUpdateChecker()
{
    static CAutoUpdate checker(nullptr);
    return checker;
}

void StartUpdateCheck(HWND owner, LPCWSTR section, LPCWSTR address)
{
    CAutoUpdate& checker = TheUpdateChecker();
    checker.m_hOwner = owner;
    checker.Check(TRUE, section, address, RunningVersionText());
}
