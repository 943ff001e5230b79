/*
 * Builds the version texts the update check compares and decides whether a found version is
 * offered.
 */
#include "foundation/UpdateVersion.h"

#include "foundation/FSysVantor.h"

CString VersionTextOf(const CString& productVersion)
{
    CFSysVantor sys;
    CStringList pieces;
    sys.SplitString(productVersion, L", ", pieces);
    CString parts[3] = {L"0", L"0", L"0"};
    int i = 0;
    // Pieces after the third are ignored and missing ones keep "0": the two pieces 7 and 1 give
    // "V7.1.0".
    for (POSITION pos = pieces.GetHeadPosition(); pos && i < 3; ++i)
        parts[i] = pieces.GetNext(pos);
    CString text;
    text.Format(L"V%s.%s.%s", (LPCWSTR)parts[0], (LPCWSTR)parts[1], (LPCWSTR)parts[2]);
    return text;
}

CString RunningVersionText()
{
    CFSysVantor sys;
    CString productName, internalName, productVersion;
    sys.GetModuleVersionInfo(nullptr, ::GetModuleHandleW(nullptr), productName, internalName, productVersion);
    return VersionTextOf(productVersion);
}

BOOL ShouldOfferUpgrade(const CAutoUpdate& checker, BOOL manual, const CString& skippedVersion)
{
    if (!checker.m_nNewer || checker.m_strLatestVersion.IsEmpty())
        return FALSE;
    if (manual)
        return TRUE;
    // An automatic check stays quiet about the skipped version, compared without regard to case; a
    // later version is offered again.
    return checker.m_nNotify && checker.m_strLatestVersion.CompareNoCase(skippedVersion) != 0;
}
