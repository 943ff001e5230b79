/*
 * Sorts command-line arguments into the program's start-up request: a shell command, three
 * start-up switches and the first plain argument as file name, with state building up from call to
 * call.
 */
#include "framework/CommandLineInfo.h"

CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew), m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE)
{
}

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) {
        if (_wcsicmp(pszParam, L"Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (_wcsicmp(pszParam, L"Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        } else if (_wcsicmp(pszParam, L"dde") == 0) {
            // A later command flag replaces an earlier one, since this is a plain assignment.
            m_nShellCommand = FileDDE;
        } else if (_wcsicmp(pszParam, L"Regserver") == 0 || _wcsicmp(pszParam, L"Register") == 0) {
            m_nShellCommand = AppRegister;
        } else if (_wcsicmp(pszParam, L"Unregserver") == 0 || _wcsicmp(pszParam, L"Unregister") == 0) {
            m_nShellCommand = AppUnregister;
        }
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        // A command flag seen earlier stays: "/dde a.txt" keeps FileDDE, while "a.txt" alone turns
        // FileNew into FileOpen.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
}
