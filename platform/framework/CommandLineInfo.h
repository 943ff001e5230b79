// CCommandLineInfo: what the program's command line asks for, as the
// application's ParseCommandLine reads it: a file to open, or flags.
#pragma once

#include "framework/String.h"

class CCommandLineInfo
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1,
    } m_nShellCommand;

    CCommandLineInfo();
    virtual ~CCommandLineInfo() = default;

    // One argument: bFlag when it began with "/" or "-" (which is removed).
    // The first plain argument is the file; it makes the command Open.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    CString m_strFileName;
};
